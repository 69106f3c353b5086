/*
 * Builds the table of service URLs from defaults and environment overrides, and moves loopback
 * ones to another port. Each override also sets a bit in userSet; the "Default" methods skip URLs
 * with their bit set, while AnyLocal and RewriteLocalPort look at all five. These methods run each
 * URL through ParseUrl and test ok before using its parts, and the rewriting ones put the text
 * together again with WithPort.
 */
#include "platform/net/Endpoints.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace net {

namespace {

void Override(std::string& field, const char* variable, unsigned bit, unsigned& userSet) {
  // An empty variable counts as unset: the default stays and its bit stays clear.
  if (const char* v = std::getenv(variable); v && *v) {
    field = v;
    userSet |= bit;
  }
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values, which bytes above 0x7F give
  // where char is signed.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string WithPort(const UrlParts& u, int port) {
  // ParseUrl strips the brackets of an IPv6 host, so they go back here: "::1" with port 3001 gives
  // "[::1]:3001". Without them the host's own colons would run into the port.
  std::string host = u.host.find(':') != std::string::npos ? "[" + u.host + "]" : u.host;
  return u.scheme + "://" + host + ":" + std::to_string(port) + u.rest;
}

}  // namespace

// ok turns true only at the end, so an early return can leave some parts filled in; callers must
// check ok first.
UrlParts ParseUrl(std::string_view url) {
  UrlParts u;
  auto sep = url.find("://");
  if (sep == std::string_view::npos) return u;
  u.scheme = Lower(url.substr(0, sep));
  if (u.scheme != "http" && u.scheme != "https") return u;
  std::string_view rest = url.substr(sep + 3);
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  u.rest = end == std::string_view::npos ? "" : std::string(rest.substr(end));
  // User info goes before the port is looked for, or the colon in "user:pw@localhost:3000" would
  // be taken for the port's.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view portText;
  if (authority.starts_with('[')) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return u;
    u.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (after.starts_with(':'))
      portText = after.substr(1);
    else if (!after.empty())
      return u;
  } else {
    auto colon = authority.find(':');
    u.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
  }
  if (u.host.empty()) return u;
  u.host = Lower(u.host);
  if (portText.empty()) {
    u.port = u.scheme == "https" ? 443 : 80;
  } else {
    // The whole text must be digits: "3000x" stops at the x and is refused, as is a port outside 1
    // to 65535.
    auto [p, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), u.port);
    if (ec != std::errc() || p != portText.data() + portText.size() || u.port <= 0 || u.port > 65535) return u;
  }
  u.ok = true;
  return u;
}

bool IsLoopbackHost(std::string_view host) {
  std::string h = Lower(host);
  return h == "localhost" || h == "127.0.0.1" || h == "::1";
}

Endpoints Endpoints::FromEnvironment() {
  Endpoints e;
  Override(e.timeUrl, "PET_TIME_URL", kTime, e.userSet);
  Override(e.storageUrl, "PET_STORAGE_URL", kStorage, e.userSet);
  Override(e.adsSettingsUrl, "PET_ADS_SETTINGS_URL", kAdsSettings, e.userSet);
  Override(e.raterUrl, "PET_RATER_URL", kRater, e.userSet);
  Override(e.remoteConfigUrl, "PET_REMOTE_CONFIG_URL", kRemoteConfig, e.userSet);
  return e;
}

bool Endpoints::AnyLocal() const {
  for (const std::string* url : {&timeUrl, &storageUrl, &adsSettingsUrl, &raterUrl, &remoteConfigUrl}) {
    UrlParts u = ParseUrl(*url);
    if (u.ok && IsLoopbackHost(u.host)) return true;
  }
  return false;
}

void Endpoints::RewriteLocalPort(int from, int to) {
  for (std::string* url : {&timeUrl, &storageUrl, &adsSettingsUrl, &raterUrl, &remoteConfigUrl}) {
    UrlParts u = ParseUrl(*url);
    if (u.ok && IsLoopbackHost(u.host) && u.port == from) *url = WithPort(u, to);
  }
}

bool Endpoints::AnyDefaultLocal() const { return DefaultLocalPort() != 0; }

int Endpoints::DefaultLocalPort() const {
  const std::pair<const std::string*, unsigned> fields[] = {{&timeUrl, kTime},
                                                            {&storageUrl, kStorage},
                                                            {&adsSettingsUrl, kAdsSettings},
                                                            {&raterUrl, kRater},
                                                            {&remoteConfigUrl, kRemoteConfig}};
  for (auto [url, bit] : fields) {
    if (userSet & bit) continue;
    UrlParts u = ParseUrl(*url);
    if (u.ok && IsLoopbackHost(u.host)) return u.port;
  }
  // 0 cannot clash with a real port, since ParseUrl accepts none below 1; AnyDefaultLocal relies
  // on this.
  return 0;
}

void Endpoints::RewriteDefaultLocalPort(int from, int to) {
  const std::pair<std::string*, unsigned> fields[] = {{&timeUrl, kTime},
                                                      {&storageUrl, kStorage},
                                                      {&adsSettingsUrl, kAdsSettings},
                                                      {&raterUrl, kRater},
                                                      {&remoteConfigUrl, kRemoteConfig}};
  for (auto [url, bit] : fields) {
    if (userSet & bit) continue;
    UrlParts u = ParseUrl(*url);
    if (u.ok && IsLoopbackHost(u.host) && u.port == from) *url = WithPort(u, to);
  }
}

Endpoints& Endpoints::Current() {
  // The environment is read once, on the first call; the reference is mutable, so a rewrite
  // through it shows to every later reader.
  static Endpoints current = FromEnvironment();
  return current;
}

}  // namespace net
