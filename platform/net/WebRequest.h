#pragma once
// HTTP requests driven once a frame on libcurl's multi interface.
//
//   auto req = net::WebRequest::Get(url);
//   co_await req->SendAndWait();           // inside a routine
//   if (req->result() == net::WebResult::Success) Use(req->text());
//
// Requests live on the main thread: create, send, read and abort them there.
// The pump (HttpClient::Install) advances every request in the FrameStart
// phase. For a caller that must block, or a background thread, use
// BlockingRequest below.
//
// Every request carries three limits, so that no host can hold a caller for
// ever or fill the memory: a stall limit (connecting, or nothing received,
// for that long fails the request with "Request timeout"), a total limit
// (the same failure once the whole request has taken that long, however
// steadily a host trickles its answer) and a cap on the decoded body (a
// larger answer fails the request with kBodyTooLarge and no body). All have
// defaults and can be set per request.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace net {

// The limits of one request.
struct RequestLimits {
  static constexpr double kDefaultStallSeconds = 10.0;
  static constexpr size_t kDefaultMaxBodyBytes = 1u << 20;  // 1 MB
  // A default-sized body still arrives at about 35 KB/s.
  static constexpr double kDefaultTotalSeconds = 30.0;

  // Connecting, or receiving nothing, for this long fails the request; 0 = no limit.
  double stallSeconds = kDefaultStallSeconds;
  // Most decoded body bytes kept; a longer body fails the request.
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
  // The whole request, stalled or not; 0 = no limit.
  double totalSeconds = kDefaultTotalSeconds;
};

// Error text of a request whose body passed its cap.
inline constexpr const char* kBodyTooLarge = "Response body too large";

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* WebResultName(WebResult r);

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Case-insensitive lookup in a header list; the last occurrence wins. "" when absent.
std::string FindHeader(const HeaderList& headers, std::string_view name);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType = "application/json");
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Before Send.
  void SetRequestHeader(std::string name, std::string value);
  void SetTimeout(double seconds);  // whole request; 0 = none
  // Connecting, or receiving nothing, for this long fails the request; 0 = none.
  void SetStallTimeout(double seconds);
  void SetMaxBodyBytes(size_t bytes);
  const RequestLimits& limits() const { return limits_; }
  // Called on the main thread, from the pump, once the request is done
  // (finished, failed or aborted).
  void SetOnComplete(std::function<void(WebRequest&)> fn) { onComplete_ = std::move(fn); }

  // Starts the request; it advances in the pump. Sending twice does nothing.
  void Send();
  // Send, then an awaitable that resumes the routine once the request is done.
  engine::Until SendAndWait();
  // An awaitable that resumes once the request is done.
  engine::Until Wait();
  // Stops the request: done, ConnectionError, error "Request aborted".
  void Abort();

  bool isDone() const { return done_; }
  WebResult result() const { return result_; }
  long responseCode() const { return status_; }
  const std::string& text() const { return body_; }
  const std::string& error() const { return error_; }
  const HeaderList& responseHeaders() const { return responseHeaders_; }
  std::string GetResponseHeader(std::string_view name) const { return FindHeader(responseHeaders_, name); }
  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }

  struct Impl;

 private:
  WebRequest(std::string method, std::string url);
  friend class HttpClient;
  void Finish(WebResult result, std::string error);

  std::string method_;
  std::string url_;
  std::string requestBody_;
  HeaderList requestHeaders_;
  RequestLimits limits_;
  bool sent_ = false;
  bool done_ = false;
  WebResult result_ = WebResult::InProgress;
  long status_ = 0;
  std::string statusLine_;
  std::string body_;
  std::string error_;
  HeaderList responseHeaders_;
  std::function<void(WebRequest&)> onComplete_;
  std::unique_ptr<Impl> impl_;
};

// The per-frame pump of every WebRequest.
class HttpClient {
 public:
  // Registers the pump as a FrameStart hook of the current engine (after
  // Engine::Create). Installing twice does nothing.
  static void Install();
  // Removes the hook and aborts the requests still running.
  static void Uninstall();
  static bool IsInstalled();
  // Advances every running request and delivers those done (again while
  // some finish, a few rounds at most); the hook calls it once a frame.
  static void Pump();
  // Number of requests in flight.
  static size_t ActiveCount();
  // The limits a new request starts with (RequestLimits' defaults unless a
  // test shortened them); requests already created keep theirs.
  static RequestLimits DefaultLimits();
  static void SetDefaultLimits(const RequestLimits& limits);

 private:
  friend class WebRequest;
  static constexpr int kPumpRounds = 8;
  static bool Advance();
  static void Start(const std::shared_ptr<WebRequest>& r);
  static void Remove(WebRequest& r);
};

struct HttpResponse {
  WebResult result = WebResult::InProgress;
  long status = 0;
  std::string body;
  HeaderList headers;
  std::string error;
  std::string header(std::string_view name) const { return FindHeader(headers, name); }
};

// Blocks the calling thread until the reply arrives or the time-out (seconds,
// 0 = none) runs out. Usable from any thread. The stall limit and the body
// cap are the defaults.
HttpResponse BlockingRequest(std::string method, std::string url, std::string body = {}, HeaderList headers = {},
                             double timeoutSeconds = 0);
HttpResponse BlockingRequest(std::string method, std::string url, std::string body, HeaderList headers,
                             const RequestLimits& limits);

}  // namespace net
