#include "foundation/StorageCloud.h"

#include "platform/net/Endpoints.h"

namespace {
std::string Address(const char* object, bool noCache) {
  std::string url = net::Endpoints::Current().storageUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += StorageCloud::kFolder;
  url += StorageCloud::kPrefix;
  url += object;
  if (noCache) url += StorageCloud::kNoCacheQuery;
  return url;
}
}  // namespace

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
