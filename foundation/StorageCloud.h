#pragma once
// The one list of the remote files' addresses: the storage endpoint (a
// setting, net::Endpoints::Current().storageUrl; the embedded backend by
// default) + "/configs_global/" + the object name (+ the cache-busting query).
#include <cstddef>
#include <string>

class StorageCloud {
 public:
  static std::string limitedcontentURL();
  static std::string dailytasksURL();
  static std::string dazerediURL();
  static std::string league_configURL();
  static std::string league_battleURL();
  static std::string league_matchURL();
  static std::string league_orbURL();
  static std::string league_riseURL();
  static std::string league_subwayURL();
  static std::string newAppVersionURL();

  static constexpr const char* kFolder = "/configs_global/";
  static constexpr const char* kPrefix = "pet_1.0v1_";
  static constexpr const char* kNoCacheQuery = "?avoidTheCaches=1";

  // Body caps of the downloads (decoded bytes). Every file is far below its
  // cap, so a longer answer is a broken or hostile one and fails as a failed
  // request. The season pass (dazerediURL) is the largest file by far; the
  // others keep the client's default.
  static constexpr size_t kFileBodyCap = size_t{1} << 20;
  static constexpr size_t kDazerediBodyCap = size_t{8} << 20;
};
