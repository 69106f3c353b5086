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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace net {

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
  double timeout_ = 0;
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
  // One step of every running request; the hook calls it once a frame.
  static void Pump();
  // Number of requests in flight.
  static size_t ActiveCount();

 private:
  friend class WebRequest;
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
// 0 = none) runs out. Usable from any thread.
HttpResponse BlockingRequest(std::string method, std::string url, std::string body = {},
                             HeaderList headers = {}, double timeoutSeconds = 0);

}  // namespace net
