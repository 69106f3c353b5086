/*
 * Builds the remote files' addresses and sends their downloads. PrefetchStartupFiles parks sent
 * requests in a map keyed by full address, and Fetch takes a parked one out or sends a new one.
 * Both go through Send, which sets the limits before the request leaves.
 */
#include "foundation/StorageCloud.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"

namespace {
// With a base of "base/" and "dailytasks.txt" this gives
// "base/configs_global/pet_1.0v1_dailytasks.txt?avoidTheCaches=1". Trailing slashes are stripped
// because kFolder brings its own.
std::string Address(const char* object, bool noCache) {
  // Read on each call, so after a change of endpoint, requests parked under the old address no
  // longer match.
  std::string url = net::Endpoints::Current().storageUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += StorageCloud::kFolder;
  url += StorageCloud::kPrefix;
  url += object;
  if (noCache) url += StorageCloud::kNoCacheQuery;
  return url;
}

std::map<std::string, std::shared_ptr<net::WebRequest>>& Prefetched() {
  static std::map<std::string, std::shared_ptr<net::WebRequest>> requests;
  return requests;
}
// A second game in one process starts with none of the first one's requests.
[[maybe_unused]] const bool kForgetWithEngine = [] {
  engine::Engine::OnDestroyed([] { Prefetched().clear(); });
  return true;
}();

std::shared_ptr<net::WebRequest> Send(const std::string& url) {
  auto request = net::WebRequest::Get(url);
  // The file is recognised by its whole address, query included; it gets 8 MiB and four times the
  // total time, other files 1 MiB.
  if (url == StorageCloud::dazerediURL()) {
    request->SetMaxBodyBytes(StorageCloud::kDazerediBodyCap);
    request->SetTimeout(request->limits().totalSeconds * StorageCloud::kDazerediTimeFactor);
  } else {
    request->SetMaxBodyBytes(StorageCloud::kFileBodyCap);
  }
  request->Send();
  return request;
}
}  // namespace

std::shared_ptr<net::WebRequest> StorageCloud::Fetch(const std::string& url) {
  auto& waiting = Prefetched();
  if (auto it = waiting.find(url); it != waiting.end()) {
    // Moved out before the erase, which destroys the map's entry; a second Fetch of the same
    // address therefore sends anew.
    auto request = std::move(it->second);
    waiting.erase(it);
    return request;
  }
  return Send(url);
}

void StorageCloud::PrefetchStartupFiles() {
  const std::string urls[] = {newAppVersionURL(), league_configURL(), league_battleURL(), league_matchURL(),
                              league_orbURL(),    league_riseURL(),   league_subwayURL(), dazerediURL(),
                              dailytasksURL()};
  // Addresses still waiting are skipped, so a repeated call resends only those already taken.
  auto& waiting = Prefetched();
  for (const std::string& url : urls)
    if (!waiting.count(url)) waiting.emplace(url, Send(url));
}

std::string StorageCloud::limitedcontentURL() { return Address("content_lock.json", false); }
std::string StorageCloud::dailytasksURL() { return Address("dailytasks.txt", true); }
std::string StorageCloud::dazerediURL() { return Address("dazeredi.txt", true); }
std::string StorageCloud::league_configURL() { return Address("league_config.txt", true); }
std::string StorageCloud::league_battleURL() { return Address("league_battle.txt", true); }
std::string StorageCloud::league_matchURL() { return Address("league_match.txt", true); }
std::string StorageCloud::league_orbURL() { return Address("league_orb.txt", true); }
std::string StorageCloud::league_riseURL() { return Address("league_rise.txt", true); }
std::string StorageCloud::league_subwayURL() { return Address("league_subway.txt", true); }
std::string StorageCloud::newAppVersionURL() { return Address("new_app_version_popup_config.txt", false); }
