#pragma once
// The game's small HTTP backend, served from files under one root folder:
//   GET/POST /system/time          current Unix milliseconds, with a "date" header
//   GET /configs_global/<object>   root/bucket/configs_global/<object>
//   GET /ads/settings.json         root/docs/ads_settings.json
//   GET /rater/config.json         root/docs/rater_config.json
//   GET /remote_config.json        root/docs/remote_config.json
// It runs on its own thread; the game embeds it on loopback, and it also runs
// as the pet_backend program.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace backend {

class BackendServer {
 public:
  using TimeSource = std::function<int64_t()>;  // ms since the Unix epoch

  explicit BackendServer(std::filesystem::path root);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds and starts serving on a thread of its own. Port 0 picks an
  // ephemeral port. Returns the bound port, or -1 when binding failed.
  int Start(std::string host = "127.0.0.1", int port = 0);
  void Stop();
  bool running() const;
  int port() const { return port_; }
  const std::filesystem::path& root() const { return root_; }
  std::string baseUrl() const;  // "http://host:port"

  // Default: the system clock.
  void SetTimeSource(TimeSource source);
  int64_t NowMs() const;

  // Extra routes (tests) are added here before Start.
  httplib::Server& server() { return *server_; }

 private:
  void AddRoutes();

  std::filesystem::path root_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string host_;
  int port_ = -1;
  mutable std::mutex timeMutex_;
  TimeSource time_;
};

// "Sun, 06 Nov 1994 08:49:37 GMT" for a time in ms since the Unix epoch.
std::string HttpDate(int64_t unixMs);

// Whether a request path names a file inside a folder: no "..", no
// backslash, no NUL, not absolute. The query must already be cut off.
bool IsSafeRelativePath(std::string_view relative);

}  // namespace backend
