/*
 * Runs HTTP transfers on libcurl in two forms that share their setup, their callbacks and their
 * translation of results. The frame-driven form hands an easy handle to one multi handle in Send;
 * the pump moves it along, classifies the outcome, detaches the handle and then finishes the
 * request, which publishes the results and calls the completion handler. The blocking form
 * performs its own easy handle on the calling thread and shares only the default limits, which a
 * mutex guards. A handle must leave the multi handle before it is cleaned up, and the transfer
 * record must outlive it, since libcurl holds pointers into that record.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/net/Connectivity.h"

namespace net {

namespace {

// Blocking requests may start on several threads at once, so call_once makes one of them
// initialise libcurl while the others wait.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts to unsigned char matter: std::tolower on a negative char, as bytes above 127 can be,
  // is undefined.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  // Text that is all whitespace leaves b equal to e and gives an empty string.
  return std::string(s.substr(b, e - b));
}

constexpr const char* kOffline = "Cannot connect to destination host";

// What one transfer collects, shared by the frame-driven and the blocking form.
struct Transfer {
  size_t maxBody = RequestLimits::kDefaultMaxBodyBytes;
  // Set by OnBody before it aborts, so that Classify can tell the cap from other write errors.
  bool tooLarge = false;
  // No-progress watch: the time of the last change of the byte counts.
  std::chrono::steady_clock::duration stallLimit{};
  std::chrono::steady_clock::time_point lastProgress;
  // Starts at -1, which no real count equals, so the first progress call counts as a change and
  // restarts the stall clock.
  curl_off_t lastBytes = -1;
  bool stalled = false;
  std::string body;
  HeaderList headers;
  std::string statusLine;
  char errbuf[CURL_ERROR_SIZE] = {};
  // Owned here because libcurl does not copy the list; it has to live until the transfer is over.
  curl_slist* requestHeaders = nullptr;

  ~Transfer() {
    if (requestHeaders) curl_slist_free_all(requestHeaders);
  }

  // Receives decoded bytes, so a small compressed answer that inflates past
  // the cap stops here, one chunk past it at most.
  static size_t OnBody(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t bytes = size * n;
    // The body never grows past maxBody, so the subtraction cannot wrap, whereas adding the sizes
    // first could. With a cap of 1000 and 900 bytes held, a chunk of 100 is kept and one of 101
    // aborts.
    if (bytes > t->maxBody - t->body.size()) {
      t->tooLarge = true;
      // Swapping with an empty string releases the memory at once; clear() would keep the
      // capacity.
      std::string().swap(t->body);
      return 0;  // anything but `bytes` aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
  }
  // Called at least once a second, also while nothing arrives (every pump
  // for the frame-driven form).
  static int OnProgress(void* self, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* t = static_cast<Transfer*>(self);
    auto now = std::chrono::steady_clock::now();
    // Tests for a difference, not for growth, because the counts can fall back when a redirect
    // starts a new response. Uploaded bytes count too, so a slow upload is not taken for a stall.
    if (dlnow + ulnow != t->lastBytes) {
      t->lastBytes = dlnow + ulnow;
      t->lastProgress = now;
      return 0;
    }
    // With a limit of 10 s and the last change at 3 s, a call at 12.9 s lets the transfer go on
    // and one at 13 s aborts it.
    if (now - t->lastProgress < t->stallLimit) return 0;
    t->stalled = true;
    return 1;  // aborts the transfer
  }
  static size_t OnHeader(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    // libcurl passes one header line at a time, not null-terminated and with its line ending,
    // which Trim removes. The blank line that ends the headers has no colon and is skipped.
    std::string_view line(data, size * n);
    if (line.starts_with("HTTP/")) {
      // A new response (after a redirect or "100 Continue"): start over.
      t->statusLine = Trim(line);
      t->headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      t->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    // Returning any other count would make libcurl abort the transfer.
    return size * n;
  }
};

void Configure(CURL* easy, Transfer& t, const std::string& method, const std::string& url, const std::string& body,
               const std::string& contentType, const HeaderList& headers, const RequestLimits& limits) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Addresses may come from downloaded documents: only ever speak HTTP(S).
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // One redirect more ends in a libcurl error, which Classify reports as a ConnectionError.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its time-outs, which is needed when blocking requests run
  // on several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only the encodings we mean to inflate (the body cap counts inflated bytes).
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  // libcurl keeps this pointer and those to t below, so t must neither move nor die before the
  // handle is cleaned up.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errbuf);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  t.maxBody = limits.maxBodyBytes;
  // At least 1 ms, because libcurl reads 0 as no limit: 0.0004 s would otherwise be cut to 0 and
  // switch the limit off.
  if (limits.totalSeconds > 0)
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(limits.totalSeconds * 1000.0)));
  if (limits.stallSeconds > 0) {
    // A host that accepts and then says nothing. libcurl's own low-speed
    // limit samples the speed once a second, which misjudges short limits,
    // so the byte counts are watched here instead.
    long ms = std::max(1L, static_cast<long>(limits.stallSeconds * 1000.0));
    // Covers the connecting phase; OnProgress then watches the bytes with the same limit.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    t.stallLimit = std::chrono::milliseconds(ms);
    t.lastProgress = std::chrono::steady_clock::now();
    // libcurl calls the progress function only when NOPROGRESS is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
  }

  if (method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size has to be set before COPYPOSTFIELDS, which copies that many bytes. Without it the
    // body would be measured as a C string and cut at its first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  } else {
    // Replaces only the verb. When there is a body, the post fields below make libcurl send it
    // under this verb.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (!body.empty()) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
  }
  bool hasContentType = false;
  for (auto& [name, value] : headers) {
    if (IEquals(name, "Content-Type")) hasContentType = true;
    t.requestHeaders = curl_slist_append(t.requestHeaders, (name + ": " + value).c_str());
  }
  // A Content-Type given by the caller wins over the default one, so the two are never sent
  // together.
  if (!contentType.empty() && !hasContentType && method != "GET")
    t.requestHeaders = curl_slist_append(t.requestHeaders, ("Content-Type: " + contentType).c_str());
  // No "Expect: 100-continue" round trip for bodies.
  t.requestHeaders = curl_slist_append(t.requestHeaders, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.requestHeaders);
}

struct Outcome {
  WebResult result;
  long status = 0;
  std::string error;
};

// Needs the easy handle still open and the transfer's text not yet moved out, so callers run it
// before cleanup and before Finish.
Outcome Classify(CURL* easy, CURLcode code, const Transfer& t) {
  Outcome o;
  // Stays 0 when no response line arrived. A transfer that fails later can still carry a status
  // such as 200.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &o.status);
  // The two flags come before the code: our own aborts reach libcurl as a write error or a
  // callback abort, which the switch would report with less precise text.
  if (t.tooLarge) {
    o.result = WebResult::DataProcessingError;
    o.error = kBodyTooLarge;
    return o;
  }
  if (t.stalled) {
    o.result = WebResult::ConnectionError;
    o.error = "Request timeout";
    return o;
  }
  switch (code) {
    case CURLE_OK:
      // The transfer itself worked, but the host refused: 399 still counts as Success, 404 as
      // ProtocolError with the status line as its text.
      if (o.status >= 400) {
        o.result = WebResult::ProtocolError;
        o.error = t.statusLine.empty() ? fmt::format("HTTP/1.1 {}", o.status) : t.statusLine;
      } else {
        o.result = WebResult::Success;
      }
      return o;
    case CURLE_OPERATION_TIMEDOUT:
      o.result = WebResult::ConnectionError;
      o.error = "Request timeout";
      return o;
    case CURLE_COULDNT_CONNECT:
      o.result = WebResult::ConnectionError;
      o.error = kOffline;
      return o;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      o.result = WebResult::ConnectionError;
      o.error = "Cannot resolve destination host";
      return o;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      o.result = WebResult::ConnectionError;
      o.error = "Unable to complete SSL connection";
      return o;
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_FILESIZE_EXCEEDED: o.result = WebResult::DataProcessingError; break;
    default: o.result = WebResult::ConnectionError; break;
  }
  // The buffer holds the detailed message for this transfer, but libcurl may leave it empty; then
  // the general text for the code is used.
  o.error = t.errbuf[0] ? Trim(t.errbuf) : std::string(curl_easy_strerror(code));
  return o;
}

struct ClientState {
  // Created by the first Install or Start that needs it and kept through Uninstall, so a later
  // Install uses the same one.
  CURLM* multi = nullptr;
  std::mutex limitsMutex;  // BlockingRequest reads the defaults from any thread
  RequestLimits defaultLimits;
  int hookId = 0;
  int shutdownHandler = 0;
  // These references keep a request alive while it runs, even if its caller let go of it; libcurl
  // itself holds only a raw pointer.
  std::vector<std::shared_ptr<WebRequest>> active;
  std::vector<std::shared_ptr<WebRequest>> failing;  // offline at Send: fail on the next pump
};

ClientState& State() {
  static ClientState s;
  return s;
}

}  // namespace

struct WebRequest::Impl {
  CURL* easy = nullptr;
  Transfer transfer;
  // The body runs before the members are destroyed, so the handle is closed while the error buffer
  // and header list it points to still exist.
  ~Impl() {
    if (easy) curl_easy_cleanup(easy);
  }
};

const char* WebResultName(WebResult r) {
  switch (r) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
  }
  // Reached only by a value outside the enum. Without a default case the compiler can warn when a
  // new result is not handled.
  return "Unknown";
}

std::string FindHeader(const HeaderList& headers, std::string_view name) {
  // Walks backwards so that the last occurrence is met first. A header present with an empty value
  // looks the same as an absent one.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it)
    if (IEquals(it->first, name)) return it->second;
  return {};
}

WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)), limits_(HttpClient::DefaultLimits()) {}

// Defined here, where Impl is complete; the unique_ptr could not delete it from the header.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // The constructor is private, out of reach of make_shared. Requests must be owned by a
  // shared_ptr, since Send and Wait call shared_from_this.
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url)));
  r->requestBody_ = std::move(body);
  if (!contentType.empty()) r->requestHeaders_.emplace_back("Content-Type", std::move(contentType));
  return r;
}

// Replaces instead of adding, whatever the case of the name: after Post with its default type,
// setting "content-type" to "text/plain" leaves one entry, still spelled "Content-Type", with the
// new value.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
  for (auto& h : requestHeaders_)
    if (IEquals(h.first, name)) {
      h.second = std::move(value);
      return;
    }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
}

namespace {
// Negative, infinite and NaN values all become 0, which means no limit.
double NonNegative(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }
}  // namespace

void WebRequest::SetTimeout(double seconds) { limits_.totalSeconds = NonNegative(seconds); }
void WebRequest::SetStallTimeout(double seconds) { limits_.stallSeconds = NonNegative(seconds); }
// A cap of 0 accepts only an empty body.
void WebRequest::SetMaxBodyBytes(size_t bytes) { limits_.maxBodyBytes = bytes; }

void WebRequest::Send() {
  if (sent_) return;
  sent_ = true;
  HttpClient::Start(shared_from_this());
}

engine::Until WebRequest::SendAndWait() {
  Send();
  return Wait();
}

engine::Until WebRequest::Wait() {
  auto self = shared_from_this();
  // The condition holds a shared_ptr, so the request outlives the wait even if the caller drops
  // its own.
  auto done = [self] { return self->isDone(); };
  return engine::Until{done};
}

void WebRequest::Abort() {
  if (done_) return;
  // Also blocks a later Send when the request is aborted before it was sent.
  sent_ = true;
  // Must come before Finish, which destroys the easy handle; the multi handle may not still
  // contain it then.
  HttpClient::Remove(*this);
  Finish(WebResult::ConnectionError, "Request aborted");
}

void WebRequest::Finish(WebResult result, std::string error) {
  // There is no Impl when the request was offline at Send or never sent. Otherwise whatever
  // arrived is kept, so a request that timed out can hold part of a body.
  if (impl_) {
    body_ = std::move(impl_->transfer.body);
    responseHeaders_ = std::move(impl_->transfer.headers);
    statusLine_ = std::move(impl_->transfer.statusLine);
  }
  impl_.reset();
  result_ = result;
  error_ = std::move(error);
  done_ = true;
  if (onComplete_) {
    // State is final by now, so the handler can read the results. Moving it out first makes it run
    // once at most and frees what it captured afterwards, including a reference to the request
    // itself.
    auto fn = std::move(onComplete_);
    fn(*this);
  }
}

void HttpClient::Install() {
  auto& s = State();
  if (s.hookId) return;
  GlobalInit();
  if (!s.multi) s.multi = curl_multi_init();
  auto& engine = engine::Engine::Get();
  s.hookId = engine.AddFrameHook(engine::FramePhase::FrameStart, [] { Pump(); });
  // The hook dies with the engine; forget it then so a new engine can install again.
  s.shutdownHandler = engine.onShutdown.Add([] { Uninstall(); });
}

void HttpClient::Uninstall() {
  auto& s = State();
  if (s.hookId && engine::Engine::Exists()) {
    engine::Engine::Get().RemoveFrameHook(s.hookId);
    engine::Engine::Get().onShutdown.Remove(s.shutdownHandler);
  }
  s.hookId = 0;
  s.shutdownHandler = 0;
  // Abort takes each request out of the client's lists, so the loops run over copies, which also
  // keep the requests alive meanwhile.
  auto active = s.active;
  auto failing = s.failing;
  for (auto& r : active) r->Abort();
  for (auto& r : failing) r->Abort();
  s.active.clear();
  s.failing.clear();
}

bool HttpClient::IsInstalled() { return State().hookId != 0; }

// Requests waiting to be failed count too, until the pump delivers them.
size_t HttpClient::ActiveCount() { return State().active.size() + State().failing.size(); }

RequestLimits HttpClient::DefaultLimits() {
  auto& s = State();
  std::lock_guard lock(s.limitsMutex);
  return s.defaultLimits;
}

void HttpClient::SetDefaultLimits(const RequestLimits& limits) {
  auto& s = State();
  std::lock_guard lock(s.limitsMutex);
  s.defaultLimits = limits;
}

void HttpClient::Start(const std::shared_ptr<WebRequest>& r) {
  auto& s = State();
  GlobalInit();
  if (!Connectivity::IsOnline()) {
    // Not finished here, so that the completion handler never runs inside the caller's Send.
    s.failing.push_back(r);
    return;
  }
  if (!s.multi) s.multi = curl_multi_init();
  r->impl_ = std::make_unique<WebRequest::Impl>();
  auto& impl = *r->impl_;
  impl.easy = curl_easy_init();
  Configure(impl.easy, impl.transfer, r->method_, r->url_, r->requestBody_, {}, r->requestHeaders_, r->limits_);
  // Lets Advance find the request from a finished handle. The pointer is raw; the entry in the
  // active list keeps it valid.
  curl_easy_setopt(impl.easy, CURLOPT_PRIVATE, r.get());
  if (curl_multi_add_handle(s.multi, impl.easy) != CURLM_OK) {
    s.failing.push_back(r);
    return;
  }
  s.active.push_back(r);
  // Connect and write the request now: waiting for the next frame's pump
  // would add a frame to every request, however quick the host. Completions
  // are still only delivered by the pump, never from inside Send.
  int running = 0;
  curl_multi_perform(s.multi, &running);
}

// Drops the client's own references, which may be the last ones, so the caller must hold another
// if it goes on using the request.
void HttpClient::Remove(WebRequest& r) {
  auto& s = State();
  if (r.impl_ && r.impl_->easy && s.multi) curl_multi_remove_handle(s.multi, r.impl_->easy);
  auto drop = [&](std::vector<std::shared_ptr<WebRequest>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &r; }), v.end());
  };
  drop(s.active);
  drop(s.failing);
}

// Moves every transfer as far as it can go now and finishes those that are
// done; true when one finished.
bool HttpClient::Advance() {
  auto& s = State();
  if (!s.multi || s.active.empty()) return false;
  int running = 0;
  curl_multi_perform(s.multi, &running);
  bool finished = false;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Copied out now because the message does not survive curl_multi_remove_handle, which Remove
    // calls.
    CURL* easy = msg->easy_handle;
    CURLcode code = msg->data.result;
    WebRequest* raw = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
    if (!raw || !raw->impl_) continue;
    // Keeps the request alive once Remove has dropped the list's reference, through Finish and its
    // handler.
    auto self = raw->shared_from_this();
    Outcome o = Classify(easy, code, raw->impl_->transfer);
    raw->status_ = o.status;
    Remove(*raw);
    raw->Finish(o.result, std::move(o.error));
    finished = true;
  }
  return finished;
}

void HttpClient::Pump() {
  auto& s = State();
  if (!s.failing.empty()) {
    // The handlers may send again while offline, which appends to the shared list. Working on a
    // moved-out list keeps the loop valid and leaves those for the next pump.
    auto failing = std::move(s.failing);
    s.failing.clear();
    for (auto& r : failing) r->Finish(WebResult::ConnectionError, kOffline);
  }
  // A finished transfer frees its connection for the others, and its caller
  // may have sent the next request from the completion: go round again rather
  // than leave that work for the next frame. Bounded, so a flood of instant
  // answers cannot hold the frame.
  for (int round = 0; round < kPumpRounds && Advance(); ++round) {
  }
}

HttpResponse BlockingRequest(std::string method, std::string url, std::string body, HeaderList headers,
                             double timeoutSeconds) {
  RequestLimits limits = HttpClient::DefaultLimits();
  // Replaces the default total limit even when the argument is 0, so a call without a time-out has
  // no total limit, only the stall limit.
  limits.totalSeconds = NonNegative(timeoutSeconds);
  return BlockingRequest(std::move(method), std::move(url), std::move(body), std::move(headers), limits);
}

HttpResponse BlockingRequest(std::string method, std::string url, std::string body, HeaderList headers,
                             const RequestLimits& limits) {
  HttpResponse out;
  if (!Connectivity::IsOnline()) {
    out.result = WebResult::ConnectionError;
    out.error = kOffline;
    return out;
  }
  GlobalInit();
  CURL* easy = curl_easy_init();
  if (!easy) {
    out.result = WebResult::ConnectionError;
    out.error = "Cannot start the request";
    return out;
  }
  // Lives on this stack frame until after curl_easy_cleanup, as the pointers given to libcurl
  // require.
  Transfer t;
  // A body is sent as JSON unless the headers name another Content-Type.
  Configure(easy, t, method, url, body, body.empty() ? std::string() : "application/json", headers, limits);
  CURLcode code = curl_easy_perform(easy);
  Outcome o = Classify(easy, code, t);
  curl_easy_cleanup(easy);
  out.result = o.result;
  out.status = o.status;
  out.error = std::move(o.error);
  out.body = std::move(t.body);
  out.headers = std::move(t.headers);
  return out;
}

}  // namespace net
