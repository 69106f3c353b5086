#pragma once
// The one list of the remote files' addresses: the storage endpoint (a
// setting, net::Endpoints::Current().storageUrl; the embedded backend by
// default) + "/configs_global/" + the object name (+ the cache-busting query).
#include <cstddef>
#include <memory>
#include <string>

namespace net {
class WebRequest;
}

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

  // The download of a remote file, sent, with its cap and time limit: the
  // one Prefetch already started for that address when there is one (each
  // prefetched request is handed out once), else a new one.
  static std::shared_ptr<net::WebRequest> Fetch(const std::string& url);
  // Sends at once every file the start-up will wait for (the new-version
  // file, the league files, the season pass and the daily tasks), so their
  // round trips overlap instead of following one another. Prefetched
  // requests not taken are dropped with the engine.
  static void PrefetchStartupFiles();

  static constexpr const char* kFolder = "/configs_global/";
  static constexpr const char* kPrefix = "pet_1.0v1_";
  static constexpr const char* kNoCacheQuery = "?avoidTheCaches=1";

  // Body caps of the downloads (decoded bytes). Every file is far below its
  // cap, so a longer answer is a broken or hostile one and fails as a failed
  // request. The season pass (dazerediURL) is the largest file by far; the
  // others keep the client's default.
  static constexpr size_t kFileBodyCap = size_t{1} << 20;
  static constexpr size_t kDazerediBodyCap = size_t{8} << 20;
  // Each download also ends, as a failed one, once it has taken the client's
  // total limit (net::RequestLimits), however steadily a host trickles it;
  // the season pass, up to eight times larger, gets this many times as long.
  static constexpr double kDazerediTimeFactor = 4.0;
};
