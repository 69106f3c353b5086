#pragma once
// The hosts the game talks to. Defaults point at the embedded backend on
// loopback port 3000; each can be overridden from the environment:
//   PET_TIME_URL, PET_STORAGE_URL, PET_ADS_SETTINGS_URL, PET_RATER_URL,
//   PET_REMOTE_CONFIG_URL.
// An address the user set is theirs: it is used as given, and the embedded
// backend never starts for it nor moves it to itself.
#include <string>
#include <string_view>

namespace net {

struct Endpoints {
  std::string timeUrl = "http://127.0.0.1:3000/system/time";
  std::string storageUrl = "http://127.0.0.1:3000";  // + "/configs_global/" + object
  std::string adsSettingsUrl = "http://127.0.0.1:3000/ads/settings.json";
  std::string raterUrl = "http://127.0.0.1:3000/rater/config.json";
  std::string remoteConfigUrl = "http://127.0.0.1:3000/remote_config.json";

  // Which URLs the user set (FromEnvironment marks those it overrode).
  enum Field : unsigned { kTime = 1, kStorage = 2, kAdsSettings = 4, kRater = 8, kRemoteConfig = 16 };
  unsigned userSet = 0;

  // The defaults with the environment's overrides applied.
  static Endpoints FromEnvironment();

  // Whether any endpoint names a loopback host (127.0.0.1, localhost, [::1]).
  bool AnyLocal() const;
  // Every loopback URL whose port is `from` is rewritten to port `to`.
  void RewriteLocalPort(int from, int to);
  // The same for the URLs the user did not set: the embedded backend's own.
  bool AnyDefaultLocal() const;
  void RewriteDefaultLocalPort(int from, int to);
  // The port of the first loopback URL the user did not set (3000 by default),
  // 0 when there is none.
  int DefaultLocalPort() const;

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
