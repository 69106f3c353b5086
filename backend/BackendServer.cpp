/*
 * Answers HTTP requests on a host and port from a table of routes, with file-backed JSON and the
 * current time as built-in answers. Start binds the socket and runs a pool of I/O threads; Accept
 * admits peers under a per-address limit and gives each admitted one a Session on its own strand.
 * A Session reads a request, finds its route, runs the handler in place or on a worker thread for
 * other than Quick routes, then cuts ranges, compresses and writes the reply. Sessions refer back
 * to the shared Impl for limits, routes and counters, so Impl has to outlive them; Stop sees to
 * that by its order of teardown.
 */
#include "backend/BackendServer.h"

#include <zlib.h>

#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <thread>

#include "backend/StaticFiles.h"

namespace backend {

namespace fs = std::filesystem;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kJson = "application/json";
// The comparison is strict: a body of exactly 1024 bytes goes out plain, one of 1025 may be
// compressed.
constexpr size_t kGzipAbove = 1024;
// After refusing a request the peer may still be sending it; reading (and
// dropping) a little of it first lets the refusal reach the peer instead of
// being cut off by a reset.
constexpr size_t kDrainBytes = 1024 * 1024;
// Covers the whole drain, not one read, because the deadline is set once before the first read.
constexpr std::chrono::milliseconds kDrainTime{2000};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: tolower on a negative char value is undefined.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX pairs, so "%41b" gives "Ab"; a '+' stays a '+'. On a false return `out` holds only
// the part decoded so far and must not be used.
bool PercentDecode(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Both digits must exist: with "%4", i is 0 and 2 >= 2, so the cut-off escape is refused
    // before in[i + 2] is read.
    if (i + 2 >= in.size()) return false;
    int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// The text is put into the JSON without escaping, so callers pass plain words with no quote or
// backslash. Headers already on the reply stay there.
void ErrorReply(Reply& reply, int status, const char* text) {
  reply.status = status;
  reply.contentType = kJson;
  reply.body = std::string("{\"error\":\"") + text + "\"}";
}

void ServeFile(const FileRead& file, Reply& reply) {
  switch (file.status) {
    case FileStatus::Ok:
      reply.status = 200;
      reply.contentType = kJson;
      reply.body = file.content;
      break;
    case FileStatus::Forbidden: ErrorReply(reply, 403, "forbidden"); break;
    case FileStatus::NotFound: ErrorReply(reply, 404, "not found"); break;
  }
}

// One "bytes=" range against a body of `size` bytes. Several ranges are
// refused: one request must not make the reply many times the file.
enum class RangeKind { Whole, One, Refused };
// Sets first and last, both inclusive, only when it returns One. For a body of 1000 bytes,
// "bytes=-200" gives 800 to 999, "bytes=500-" gives 500 to 999 and "bytes=900-5000" gives 900 to
// 999. A malformed value counts as no range at all, while a well-formed one that selects nothing
// is refused.
RangeKind ParseRange(std::string_view value, size_t size, size_t& first, size_t& last) {
  value = Trim(value);
  if (value.size() < 6 || Lower(value.substr(0, 6)) != "bytes=") return RangeKind::Whole;
  std::string_view spec = Trim(value.substr(6));
  if (spec.find(',') != std::string_view::npos) return RangeKind::Refused;
  size_t dash = spec.find('-');
  if (dash == std::string_view::npos) return RangeKind::Whole;
  auto number = [](std::string_view t, uint64_t& v) {
    t = Trim(t);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be digits that fit in 64 bits; trailing characters or overflow make the
    // number invalid.
    return !t.empty() && ec == std::errc() && p == t.data() + t.size();
  };
  uint64_t a = 0, b = 0;
  std::string_view left = Trim(spec.substr(0, dash)), right = Trim(spec.substr(dash + 1));
  if (left.empty()) {  // the last b bytes
    if (!number(right, b)) return RangeKind::Whole;
    if (b == 0 || size == 0) return RangeKind::Refused;
    // A suffix longer than the body means the whole body: b = 5000 with size 1000 gives first = 0
    // instead of wrapping below zero.
    first = size - static_cast<size_t>(std::min<uint64_t>(b, size));
    last = size - 1;
    return RangeKind::One;
  }
  if (!number(left, a)) return RangeKind::Whole;
  if (right.empty()) {
    b = size == 0 ? 0 : size - 1;
  } else if (!number(right, b) || b < a) {
    return RangeKind::Whole;  // not a valid range: answered as if absent
  }
  // This also refuses each "N-" range on an empty body, so size - 1 below is not reached with size
  // 0.
  if (a >= size) return RangeKind::Refused;
  first = static_cast<size_t>(a);
  last = static_cast<size_t>(std::min<uint64_t>(b, size - 1));
  return RangeKind::One;
}

// For a prefix route, `path` is stored without its closing '*', so matching is a plain
// starts_with.
struct RouteEntry {
  std::string method;
  std::string path;
  bool prefix = false;
  Handler handler;
  RouteKind kind = RouteKind::Quick;
};

}  // namespace

// ---------------------------------------------------------------------------

std::string Request::header(std::string_view name) const {
  // Names are compared without regard to case and the first match wins. An absent header and an
  // empty one both give "".
  std::string wanted = Lower(name);
  for (const auto& [k, v] : headers)
    if (Lower(k) == wanted) return v;
  return "";
}

std::string HttpDate(int64_t unixMs) {
  // Rounds down for times before 1970 too: -1 ms becomes -1000 / 1000 = -1 second, where plain
  // division would give 0.
  std::time_t secs = static_cast<std::time_t>(unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  // The names are fixed here because strftime would follow the process locale, while an HTTP date
  // is in English.
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// Checks a path that is already percent-decoded; checking the raw text would miss an escaped ".."
// or slash. Empty parts are refused as well, so "a//b" and "a/" both fail.
bool IsSafeRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= is needed for a trailing slash: in "a/" the second part starts at 2, equal to the size,
  // and has to be seen as an empty part.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    std::string_view part =
        relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == ".." || part == "." || part.empty()) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// Reads the header's comma-separated codings with their q weights. An entry for gzip itself
// outranks "*", in either order: "gzip;q=0, *" gives false and "*;q=0.5" gives true. An empty
// header gives false.
bool AcceptsGzip(std::string_view acceptEncoding) {
  std::optional<bool> gzip, any;
  std::string_view rest = acceptEncoding;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    size_t semi = item.find(';');
    std::string coding = Lower(Trim(item.substr(0, semi)));
    double q = 1.0;
    std::string_view params = semi == std::string_view::npos ? std::string_view{} : item.substr(semi + 1);
    while (!params.empty()) {
      size_t next = params.find(';');
      std::string_view param = Trim(params.substr(0, next));
      params = next == std::string_view::npos ? std::string_view{} : params.substr(next + 1);
      if (param.size() >= 2 && (param[0] == 'q' || param[0] == 'Q') && param[1] == '=') {
        std::string text(Trim(param.substr(2)));
        char* end = nullptr;
        q = std::strtod(text.c_str(), &end);
        // A weight that is not a number counts as 0, so the coding is treated as not accepted.
        if (end == text.c_str()) q = 0;
      }
    }
    if (coding == "gzip" || coding == "x-gzip")
      gzip = q > 0;
    else if (coding == "*")
      any = q > 0;
  }
  if (gzip) return *gzip;
  return any.value_or(false);
}

// Loopback peers that the limits trust get plain bodies: there is no network transfer for the
// compression to shorten.
bool ShouldGzip(bool peerIsTrustedLoopback, size_t bodySize, std::string_view acceptEncoding) {
  return !peerIsTrustedLoopback && bodySize > kGzipAbove && AcceptsGzip(acceptEncoding);
}

// Returns an empty string on failure; Send then keeps the plain body.
std::string Gzip(std::string_view body) {
  z_stream zs{};
  // Window bits of 15 + 16 make zlib write a gzip header and trailer instead of its own zlib
  // wrapper.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the largest possible output for this stream, which is what lets one deflate
  // call with Z_FINISH complete the job.
  std::string out(deflateBound(&zs, static_cast<uLong>(body.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  zs.avail_in = static_cast<uInt>(body.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  // Read before deflateEnd, while the stream's state is still in use.
  size_t produced = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

// ---------------------------------------------------------------------------

struct BackendServer::Impl {
  ServerLimits limits;
  // Find hands out pointers into this vector and worker jobs hold on to them, and it has no lock,
  // so routes are to be added before Start.
  std::vector<RouteEntry> routes;
  std::unique_ptr<asio::io_context> ioc;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<asio::steady_timer> retry;
  std::vector<std::thread> threads;
  std::unique_ptr<asio::thread_pool> workers;
  // Jobs posted to the workers but not yet begun; a job that is running no longer counts.
  std::atomic<int> queuedBlocking{0};
  std::mutex countMutex;
  // Connections per peer address, guarded by countMutex. Trusted loopback peers are not entered.
  std::map<asio::ip::address, int> perAddress;
  // Live Session objects, trusted ones included.
  std::atomic<int> open{0};

  explicit Impl(ServerLimits l) : limits(l) {}
  void Accept();
  void OnAccepted(tcp::socket socket);
  // The route that answers a request; null when none does.
  const RouteEntry* Find(const Request& request) const;
  static void Run(const RouteEntry* route, const Request& request, Reply& reply);
  // Gives back one place taken in OnAccepted. The entry goes when it reaches zero, so the map does
  // not grow with each address ever seen.
  void Release(const asio::ip::address& address) {
    std::lock_guard l(countMutex);
    auto it = perAddress.find(address);
    if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
  }
};

namespace {

// One connection: read a request's headers, then its body, each against its
// own deadline and size limit; answer; read the next one if the peer keeps
// the connection. Every step runs on the connection's strand.
class Session : public std::enable_shared_from_this<Session> {
 public:
  // `counted` tells the destructor whether OnAccepted took a place for this address; the two must
  // agree or the count drifts.
  Session(tcp::socket socket, BackendServer::Impl& server, asio::ip::address address, bool trusted, bool counted)
      : stream_(std::move(socket)), server_(server), address_(address), trusted_(trusted), counted_(counted) {
    ++server_.open;
  }
  // Runs when the last pending handler lets go of its shared pointer, which is how a connection
  // ends: Close starts no further operation.
  ~Session() {
    if (counted_) server_.Release(address_);
    --server_.open;
  }

  void Run() {
    // Dispatching moves the first read onto the strand. shared_from_this needs an owner already,
    // so this cannot be done in the constructor.
    asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::ReadHeader, shared_from_this()));
  }

 private:
  const ServerLimits& limits() const { return server_.limits; }

  void ReadHeader() {
    // A parser serves one message, so each request gets a new one. buffer_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits().maxHeaderBytes));
    parser_->body_limit(limits().maxBodyBytes);
    stream_.expires_after(limits().headerTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
  }

  void OnHeader(beast::error_code ec, size_t) {
    if (ec) return Fail(ec);
    auto& req = parser_->get();
    // A peer that sent "Expect: 100-continue" may hold its body back until told to go on, so the
    // interim reply has to be written before the body is read.
    if (!parser_->is_done() && beast::iequals(req[http::field::expect], "100-continue")) {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      stream_.expires_after(limits().writeTimeout);
      asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                        [self = shared_from_this()](beast::error_code e, size_t) {
                          if (e) return self->Close();
                          self->ReadBody();
                        });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    // A request without a body is complete once its headers are parsed.
    if (parser_->is_done()) return Answer();
    stream_.expires_after(limits().bodyTimeout);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Fail(ec);
      self->Answer();
    });
  }

  // Chooses between a refusal the peer can still read and a plain close. Size limits get their own
  // status, other malformed HTTP gets 400, and errors from outside the HTTP parser, such as
  // time-outs, just close.
  void Fail(beast::error_code ec) {
    if (ec == http::error::header_limit) return Refuse(431, "request headers too large");
    if (ec == http::error::body_limit) return Refuse(413, "request body too large");
    // The peer left, went quiet past its deadline, or the server is stopping.
    if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
        ec.category() != http::make_error_code(http::error::bad_target).category())
      return Close();
    Refuse(400, "bad request");
  }

  void Refuse(int status, const char* text) {
    Reply reply;
    ErrorReply(reply, status, text);
    // The request's version is known only after its headers are parsed; until then the reply uses
    // 11, which is HTTP/1.1.
    unsigned version = parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
    Send(reply, version, false, "", true);
  }

  void Answer() {
    auto& req = parser_->get();
    // Shared, because a worker may use the request after this function has returned.
    auto request = std::make_shared<Request>();
    request->method = std::string(req.method_string());
    request->target = std::string(req.target());
    request->loopback = address_.is_loopback();
    request->peer = address_.to_string();
    std::string_view rawPath = request->target;
    // The query is cut off before decoding, so an escaped "%3F" stays part of the path. `target`
    // keeps the query for handlers.
    rawPath = rawPath.substr(0, rawPath.find('?'));
    bool ok = PercentDecode(rawPath, request->path);
    for (const auto& field : req)
      request->headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    request->body = std::move(req.body());
    // The body has been read in full by now, so this goes through Finish and the connection can be
    // kept, unlike the errors sent by Refuse.
    if (!ok) {
      Reply reply;
      ErrorReply(reply, 400, "bad request");
      return Finish(reply);
    }
    const RouteEntry* route = server_.Find(*request);
    if (!route || route->kind == RouteKind::Quick) {
      Reply reply;
      BackendServer::Impl::Run(route, *request, reply);
      return Finish(reply);
    }
    // The connection waits (its read deadline off) while a worker answers.
    if (server_.queuedBlocking.fetch_add(1) >= server_.limits.maxQueuedBlocking || !server_.workers) {
      // The count was raised before the test, so a refused request takes its own place back.
      // fetch_add returns the old value: with a limit of 8, a request gets in while 0 to 7 are
      // waiting.
      --server_.queuedBlocking;
      Reply reply;
      ErrorReply(reply, 503, "busy");
      reply.SetHeader("Retry-After", "1");
      return Finish(reply);
    }
    // Without this the deadline left from reading the request would still be set while the handler
    // works.
    stream_.expires_never();
    // The job holds the session alive through `self`, even if the handler takes long.
    asio::post(*server_.workers, [self = shared_from_this(), route, request] {
      --self->server_.queuedBlocking;
      auto reply = std::make_shared<Reply>();
      BackendServer::Impl::Run(route, *request, *reply);
      // The stream may be touched only on its strand, so the worker hands the reply back instead
      // of sending it.
      asio::post(self->stream_.get_executor(), [self, reply] { self->Finish(*reply); });
    });
  }

  // Sends a request's answer: ranges cut, compressed when the peer allows.
  void Finish(Reply& reply) {
    // The parser still holds this request's method, version and headers; it is replaced only when
    // the next read starts.
    auto& req = parser_->get();
    bool head = req.method() == http::verb::head;
    bool keep = req.keep_alive();
    std::string acceptEncoding(req[http::field::accept_encoding]);
    std::string range(req[http::field::range]);
    // Ranges apply to successful GET and HEAD replies only; an error's body is sent whole.
    if ((req.method() == http::verb::get || head) && reply.status == 200 && !range.empty()) {
      size_t first = 0, last = 0;
      switch (ParseRange(range, reply.body.size(), first, last)) {
        case RangeKind::Whole: break;
        case RangeKind::One:
          reply.status = 206;
          // The total after the slash is the full size, so this header is made before the body is
          // cut.
          reply.SetHeader("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                               std::to_string(reply.body.size()));
          reply.body = reply.body.substr(first, last - first + 1);
          break;
        case RangeKind::Refused: {
          // Taken before ErrorReply replaces the body, since the peer is told the size of the file
          // and not of the error text.
          std::string size = std::to_string(reply.body.size());
          ErrorReply(reply, 416, "range not satisfiable");
          reply.SetHeader("Content-Range", "bytes */" + size);
          break;
        }
      }
    }
    // Only a 200 may be compressed. A 206 goes out as it is, because its Content-Range counts
    // bytes of the plain body.
    Send(reply, req.version(), keep, reply.status == 200 ? acceptEncoding : std::string(), false, head);
  }

  // Sends one reply and decides what follows: a refusal drains, a kept connection reads the next
  // request, and others close. It moves the body out of `reply`, which is spent afterwards.
  void Send(Reply& reply, unsigned version, bool keepAlive, const std::string& acceptEncoding, bool refusal,
            bool head = false) {
    // Held in a member because async_write only refers to the response, which must live until the
    // handler runs.
    res_ = std::make_unique<http::response<http::string_body>>(static_cast<http::status>(reply.status), version);
    auto& res = *res_;
    res.set(http::field::content_type, reply.contentType);
    for (auto& [name, value] : reply.headers) res.set(name, value);
    // Tells caches that the reply depends on Accept-Encoding, also when this peer gets the plain
    // form.
    if (!trusted_ && reply.body.size() > kGzipAbove) res.set(http::field::vary, "Accept-Encoding");
    if (!acceptEncoding.empty() && ShouldGzip(trusted_, reply.body.size(), acceptEncoding)) {
      if (std::string packed = Gzip(reply.body); !packed.empty()) {
        reply.body = std::move(packed);
        res.set(http::field::content_encoding, "gzip");
      }
    }
    res.body() = std::move(reply.body);
    res.keep_alive(keepAlive);
    // Sets Content-Length from the final body, so it has to follow compression and come before the
    // HEAD body is cleared.
    res.prepare_payload();
    if (head) res.body().clear();  // the length stays that of the GET reply
    stream_.expires_after(limits().writeTimeout);
    http::async_write(stream_, res, [self = shared_from_this(), keepAlive, refusal](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      if (refusal) return self->Drain();
      if (!keepAlive) return self->Close();
      self->ReadHeader();
    });
  }

  void Drain() {
    beast::error_code ec;
    // Closing only the sending side marks the end of the reply for the peer while its remaining
    // bytes can still be read.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    drain_.resize(16 * 1024);
    stream_.expires_after(kDrainTime);
    DrainMore();
  }
  void DrainMore() {
    stream_.async_read_some(asio::buffer(drain_), [self = shared_from_this()](beast::error_code ec, size_t n) {
      self->drained_ += n;
      // Ends on end of stream, the deadline, an error or 1 MiB, which is 64 full reads of 16 KiB.
      if (ec || self->drained_ >= kDrainBytes) return self->Close();
      self->DrainMore();
    });
  }

  void Close() {
    beast::error_code ec;
    // Errors are ignored: the peer may already have gone, and the stream is closed next in either
    // case.
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

  beast::tcp_stream stream_;
  BackendServer::Impl& server_;
  asio::ip::address address_;
  bool trusted_;
  bool counted_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::unique_ptr<http::response<http::string_body>> res_;
  std::vector<char> drain_;
  // Not reset between requests, since draining is the last thing a connection does.
  size_t drained_ = 0;
};

}  // namespace

void BackendServer::Impl::Accept() {
  // Gives each socket its own strand, so the handlers of one connection do not overlap although
  // several threads run the context. One accept is pending at a time; the handler starts the next.
  acceptor->async_accept(asio::make_strand(*ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
    if (ec) {
      // Out of descriptors or a peer gone before the accept: try again soon
      // instead of spinning.
      retry->expires_after(std::chrono::milliseconds(50));
      retry->async_wait([this](beast::error_code e) {
        if (!e) Accept();
      });
      return;
    }
    OnAccepted(std::move(socket));
    Accept();
  });
}

// Applies the per-address limit before a Session exists; a peer over the limit is closed without a
// reply.
void BackendServer::Impl::OnAccepted(tcp::socket socket) {
  beast::error_code ec;
  tcp::endpoint peer = socket.remote_endpoint(ec);
  if (ec) return;
  asio::ip::address address = peer.address();
  // A v4 peer on a v6 socket shows up as a mapped v6 address. Turning it back makes both forms
  // share one count and lets the loopback test work.
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  bool trusted = limits.trustLoopback && address.is_loopback();
  if (!trusted) {
    std::lock_guard l(countMutex);
    int& count = perAddress[address];
    if (count >= limits.maxConnectionsPerAddress) {
      // The lookup above creates missing entries at 0. Reaching here with 0 means the limit is 0
      // or less, and the new entry is removed again.
      if (count == 0) perAddress.erase(address);
      socket.close(ec);
      return;
    }
    ++count;
  }
  socket.set_option(tcp::no_delay(true), ec);
  // The session keeps itself alive through its handlers, so no list of connections is held here.
  std::make_shared<Session>(std::move(socket), *this, address, trusted, !trusted)->Run();
}

// Matches the decoded path without the query. HEAD uses the GET route, and Finish makes sure the
// body is left out. A known path with another method finds nothing and so gets 404.
const RouteEntry* BackendServer::Impl::Find(const Request& request) const {
  std::string_view method = request.method;
  if (method == "HEAD") method = "GET";
  // The newest route first: extra routes stand in for the built-in ones.
  for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
    const RouteEntry& route = *it;
    if (route.method != method) continue;
    if (route.prefix ? request.path.starts_with(route.path) : request.path == route.path) return &route;
  }
  return nullptr;
}

void BackendServer::Impl::Run(const RouteEntry* route, const Request& request, Reply& reply) {
  if (!route) return ErrorReply(reply, 404, "not found");
  try {
    route->handler(request, reply);
  } catch (const std::exception&) {
    // Drops what the handler had set before it threw, so none of its headers go out with the
    // error.
    reply = Reply{};
    ErrorReply(reply, 500, "internal error");
  }
}

// ---------------------------------------------------------------------------

BackendServer::BackendServer(fs::path root, ServerLimits limits)
    : root_(std::move(root)), impl_(std::make_unique<Impl>(limits)) {
  // The built-in routes go in first; Find searches from the back, so a route added later with the
  // same path replaces them.
  AddRoutes();
}

// Stops first, while impl_ still exists, because the destructors of the connections use its
// counters.
BackendServer::~BackendServer() { Stop(); }

void BackendServer::SetTimeSource(TimeSource source) {
  std::lock_guard l(timeMutex_);
  time_ = std::move(source);
}

int64_t BackendServer::NowMs() const {
  {
    std::lock_guard l(timeMutex_);
    // The source is called with the lock held, so a SetTimeSource on another thread waits until
    // the call returns.
    if (time_) return time_();
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void BackendServer::Route(std::string method, std::string path, Handler handler, RouteKind kind) {
  RouteEntry entry{std::move(method), std::move(path), false, std::move(handler), kind};
  if (!entry.path.empty() && entry.path.back() == '*') {
    entry.path.pop_back();
    entry.prefix = true;
  }
  impl_->routes.push_back(std::move(entry));
}

void BackendServer::AddRoutes() {
  auto time = [this](const Request&, Reply& reply) {
    int64_t now = NowMs();
    // The date header comes from the same reading as the body, so the two agree when a time source
    // is set.
    reply.SetHeader("date", HttpDate(now));
    reply.body = "{\"time\":" + std::to_string(now) + "}";
  };
  Route("GET", "/system/time", time);
  Route("POST", "/system/time", time);

  Route("GET", "/configs_global/*", [this](const Request& request, Reply& reply) {
    std::string_view relative = std::string_view(request.path).substr(std::string_view("/configs_global/").size());
    // Find matched the path after decoding, so escaped dots and slashes are already plain
    // characters here.
    if (!IsSafeRelativePath(relative)) return ErrorReply(reply, 403, "forbidden");
    // The parts are views into request.path, which outlives this call. "a/b.json" gives bucket,
    // configs_global, a, b.json.
    std::vector<std::string_view> parts{"bucket", "configs_global"};
    for (size_t start = 0;;) {
      size_t end = relative.find('/', start);
      parts.push_back(relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    ServeFile(ReadBeneath(root_, parts), reply);
  });

  auto doc = [this](std::string name) {
    return [this, name](const Request&, Reply& reply) { ServeFile(ReadBeneath(root_, {"docs", name}), reply); };
  };
  Route("GET", "/ads/settings.json", doc("ads_settings.json"));
  Route("GET", "/rater/config.json", doc("rater_config.json"));
  Route("GET", "/remote_config.json", doc("remote_config.json"));
}

// Returns the bound port, or -1 with the reason in lastError_. The context and acceptor stay local
// until listening succeeds, so a failure leaves the server as it was. If it is already running,
// the new host and port are ignored.
int BackendServer::Start(std::string host, int port) {
  if (running()) return port_;
  lastError_.clear();
  auto ioc = std::make_unique<asio::io_context>(std::max(1, impl_->limits.threads));
  beast::error_code ec;
  asio::ip::address address = asio::ip::make_address(host, ec);
  // Not a literal address, so the name is looked up, blocking the caller; the first result is the
  // one used.
  if (ec) {
    tcp::resolver resolver(*ioc);
    auto found = resolver.resolve(host, std::to_string(port), ec);
    if (ec || found.empty()) {
      lastError_ = "cannot resolve " + host + (ec ? ": " + ec.message() : "");
      return -1;
    }
    address = found.begin()->endpoint().address();
  }
  auto acceptor = std::make_unique<tcp::acceptor>(*ioc);
  tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  // SO_REUSEADDR only lets a restart bind past connections in TIME_WAIT; no
  // SO_REUSEPORT, so a port another process listens on is never shared.
  acceptor->open(endpoint.protocol(), ec);
  if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor->bind(endpoint, ec);
  if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    lastError_ = ec.message();
    return -1;
  }
  host_ = std::move(host);
  // Read back from the socket, since port 0 lets the system choose one.
  port_ = acceptor->local_endpoint().port();
  impl_->ioc = std::move(ioc);
  impl_->acceptor = std::move(acceptor);
  impl_->retry = std::make_unique<asio::steady_timer>(*impl_->ioc);
  impl_->workers = std::make_unique<asio::thread_pool>(static_cast<size_t>(std::max(1, impl_->limits.workerThreads)));
  // The first accept is queued before the threads start; run() returns at once when the context
  // has no work.
  impl_->Accept();
  for (int i = 0; i < std::max(1, impl_->limits.threads); ++i)
    impl_->threads.emplace_back([io = impl_->ioc.get()] { io->run(); });
  return port_;
}

// Joins the I/O and worker threads, so it must be called from outside them. A second call finds no
// context and returns.
void BackendServer::Stop() {
  if (!impl_->ioc) return;
  impl_->ioc->stop();
  for (auto& t : impl_->threads) t.join();
  impl_->threads.clear();
  // A worker may still be answering: it finishes (its reply is dropped) and
  // lets go of its connection while the connection's context still exists.
  impl_->workers->stop();
  // Waits for handlers that are already running, so a slow handler delays Stop.
  impl_->workers->join();
  // Destroys jobs that had not begun, releasing the sessions they hold while Impl and the context
  // are still there.
  impl_->workers.reset();
  // Those jobs did not lower the count themselves, so it is cleared for the next Start.
  impl_->queuedBlocking = 0;
  // The timer and acceptor refer to the context and must go before it.
  impl_->retry.reset();
  impl_->acceptor.reset();
  // Destroying the context destroys every pending operation and with them
  // the connections: idle and half-sent requests are dropped, not waited for.
  impl_->ioc.reset();
}

int BackendServer::connections() const { return impl_->open.load(); }

int BackendServer::waitingForWorkers() const { return impl_->queuedBlocking.load(); }

bool BackendServer::running() const { return impl_->ioc && !impl_->ioc->stopped(); }

std::string BackendServer::baseUrl() const {
  // A ':' in the host means an IPv6 literal, which a URL needs in brackets to tell its colons from
  // the one before the port.
  std::string host = host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_;
  return "http://" + host + ":" + std::to_string(port_);
}

}  // namespace backend
