#pragma once
// The game's small HTTP backend, served from files under one root folder:
//   GET/POST /system/time          current Unix milliseconds, with a "date" header
//   GET /configs_global/<object>   root/bucket/configs_global/<object>
//   GET /ads/settings.json         root/docs/ads_settings.json
//   GET /rater/config.json         root/docs/rater_config.json
//   GET /remote_config.json        root/docs/remote_config.json
// Asynchronous on a few threads of its own: a connection costs a socket and a
// buffer, never a thread, so idle or slow peers cannot hold up anyone else.
// The game embeds it on loopback, and it also runs as the pet_backend program.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string target;  // as sent: path and query
  std::string path;    // the target's path, percent-decoded
  std::string body;
  bool loopback = false;  // the peer is on this machine
  std::string peer;       // the peer's address ("127.0.0.1", "2001:db8::1")
  std::vector<std::pair<std::string, std::string>> headers;
  // The first header of that name (any case), "" when absent.
  std::string header(std::string_view name) const;
};

struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  void SetHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
};

// Runs on one of the server's threads: keep it quick, a handler that blocks
// holds that thread. A handler that may wait (on a database) is added as a
// blocking route and runs on the workers instead.
using Handler = std::function<void(const Request&, Reply&)>;

enum class RouteKind {
  Quick,     // on the connection threads
  Blocking,  // on the worker threads: the time and file answers never wait behind it
};

struct ServerLimits {
  size_t maxHeaderBytes = 16 * 1024;  // request line and every header line together
  size_t maxBodyBytes = 64 * 1024;    // the largest request body (only the time POST has one, empty)
  // From the end of the last reply (or the accept) to the end of the next
  // request's headers: also how long an idle kept-alive connection may wait.
  std::chrono::milliseconds headerTimeout{10000};
  std::chrono::milliseconds bodyTimeout{10000};
  std::chrono::milliseconds writeTimeout{30000};
  // Connections open at once from one remote address.
  int maxConnectionsPerAddress = 16;
  // Loopback peers are the embedded game and the tests: never refused for
  // their number of connections, and answered uncompressed (compressing
  // costs more than it saves on the same machine). Tests turn this off to
  // see what a remote peer gets.
  bool trustLoopback = true;
  int threads = 4;
  // Threads for blocking routes, and how many of their requests may wait for
  // one; past that a blocking route answers 503 at once.
  int workerThreads = 4;
  int maxQueuedBlocking = 64;
};

class BackendServer {
 public:
  using TimeSource = std::function<int64_t()>;  // ms since the Unix epoch

  explicit BackendServer(std::filesystem::path root, ServerLimits limits = {});
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds and starts serving. Port 0 picks an ephemeral port. Returns the
  // bound port, or -1 when binding failed (lastError() says why). A port that
  // another socket listens on is never shared.
  int Start(std::string host = "127.0.0.1", int port = 0);
  // Closes every connection at once: nothing waits for idle peers.
  void Stop();
  bool running() const;
  int port() const { return port_; }
  const std::filesystem::path& root() const { return root_; }
  std::string baseUrl() const;  // "http://host:port"
  const std::string& lastError() const { return lastError_; }
  // Connections open right now (accepted and not yet closed).
  int connections() const;
  // Requests of blocking routes waiting for a worker right now.
  int waitingForWorkers() const;

  // Default: the system clock.
  void SetTimeSource(TimeSource source);
  int64_t NowMs() const;

  // Extra routes (tests), added before Start. A path ending in '*' matches
  // every path that starts with the text before it. HEAD requests use the
  // GET route. A route added later wins over the built-in ones.
  void Route(std::string method, std::string path, Handler handler, RouteKind kind = RouteKind::Quick);

  struct Impl;

 private:
  void AddRoutes();

  std::filesystem::path root_;
  std::unique_ptr<Impl> impl_;
  std::string host_;
  int port_ = -1;
  std::string lastError_;
  mutable std::mutex timeMutex_;
  TimeSource time_;
};

// "Sun, 06 Nov 1994 08:49:37 GMT" for a time in ms since the Unix epoch.
std::string HttpDate(int64_t unixMs);

// Whether a request path names a file inside a folder: no "..", no
// backslash, no NUL, not absolute. The query must already be cut off.
bool IsSafeRelativePath(std::string_view relative);

// Whether an Accept-Encoding value lets gzip through (a q of 0 refuses it).
bool AcceptsGzip(std::string_view acceptEncoding);
// Whether a reply body goes out gzipped: only to a peer off this machine
// (or any peer when loopback is not trusted), only above 1 KB, only when
// the request accepts gzip.
bool ShouldGzip(bool peerIsTrustedLoopback, size_t bodySize, std::string_view acceptEncoding);
// The body as a gzip stream; empty when compression failed.
std::string Gzip(std::string_view body);

}  // namespace backend
