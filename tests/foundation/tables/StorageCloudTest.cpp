/*
 * Checks that each StorageCloud getter builds its address from the configured storage root, a
 * common prefix and the file name.
 */
#include <gtest/gtest.h>

#include "foundation/StorageCloud.h"
#include "platform/net/Endpoints.h"

namespace {

TEST(StorageCloud, AddressesOfEveryRemoteFile) {
  net::Endpoints& endpoints = net::Endpoints::Current();
  // Endpoints are shared by the process, so a copy is kept and put back at the end.
  const net::Endpoints saved = endpoints;
  endpoints.storageUrl = "https://storage.example/pet-bucket/";  // a trailing slash is not doubled
  const std::string base = "https://storage.example/pet-bucket/configs_global/pet_1.0v1_";
  // Pairs a getter with the tail expected after the common base. The first two files carry no
  // cache-avoiding query, and the other eight do.
  struct Case {
    std::string (*getter)();
    const char* address;
  } cases[] = {
      {&StorageCloud::limitedcontentURL, "content_lock.json"},
      {&StorageCloud::newAppVersionURL, "new_app_version_popup_config.txt"},
      {&StorageCloud::dailytasksURL, "dailytasks.txt?avoidTheCaches=1"},
      {&StorageCloud::dazerediURL, "dazeredi.txt?avoidTheCaches=1"},
      {&StorageCloud::league_configURL, "league_config.txt?avoidTheCaches=1"},
      {&StorageCloud::league_battleURL, "league_battle.txt?avoidTheCaches=1"},
      {&StorageCloud::league_matchURL, "league_match.txt?avoidTheCaches=1"},
      {&StorageCloud::league_orbURL, "league_orb.txt?avoidTheCaches=1"},
      {&StorageCloud::league_riseURL, "league_rise.txt?avoidTheCaches=1"},
      {&StorageCloud::league_subwayURL, "league_subway.txt?avoidTheCaches=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.getter(), base + c.address);
  endpoints = saved;
}

}  // namespace
