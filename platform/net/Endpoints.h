#pragma once
// The hosts the game talks to. Defaults point at the embedded backend on
// loopback port 3000; each can be overridden from the environment:
//   PET_TIME_URL, PET_STORAGE_URL, PET_ADS_SETTINGS_URL, PET_RATER_URL,
//   PET_REMOTE_CONFIG_URL.
#include <string>
#include <string_view>

namespace net {

struct Endpoints {
  std::string timeUrl = "http://127.0.0.1:3000/system/time";
  std::string storageUrl = "http://127.0.0.1:3000";  // + "/configs_global/" + object
  std::string adsSettingsUrl = "http://127.0.0.1:3000/ads/settings.json";
  std::string raterUrl = "http://127.0.0.1:3000/rater/config.json";
  std::string remoteConfigUrl = "http://127.0.0.1:3000/remote_config.json";

  // The defaults with the environment's overrides applied.
  static Endpoints FromEnvironment();

  // Whether any endpoint names a loopback host (127.0.0.1, localhost, [::1]).
  bool AnyLocal() const;
  // Every loopback URL whose port is `from` is rewritten to port `to`.
  void RewriteLocalPort(int from, int to);

  // The process-wide record the game reads (FromEnvironment on first use).
  static Endpoints& Current();
};

// Parts of an http(s) URL. ok is false when the text is not one.
struct UrlParts {
  bool ok = false;
  std::string scheme, host;
  int port = 0;      // explicit or the scheme's default
  std::string rest;  // path, query and fragment, "" or starting with '/'
};
UrlParts ParseUrl(std::string_view url);
bool IsLoopbackHost(std::string_view host);

}  // namespace net
