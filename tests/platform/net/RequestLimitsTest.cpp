// A request must end: a host that accepts and never answers fails it after
// the stall time, and an answer larger than the body cap (however well it
// compresses) fails it with memory bounded by the cap.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "tests/support/SilentHost.h"
#include "tests/support/SteppedEngineTest.h"

using namespace net;

namespace {

using testsupport::SilentHost;

// zlib (deflate) or gzip framing of `text`.
std::string Compress(const std::string& text, bool gzip) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A gzip stream of 1 GB of spaces, compressed only as fast as it is read, so
// the test pays for what the client takes, not for the whole gigabyte.
struct SpacesBomb {
  static constexpr size_t kInflated = size_t{1} << 30;
  z_stream z{};
  size_t fed = 0;
  SpacesBomb() { deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY); }
  ~SpacesBomb() { deflateEnd(&z); }
  bool ended = false;
  // The next piece of the stream; empty once it has ended.
  std::string Next() {
    static const std::string spaces(1 << 18, ' ');
    std::string out;
    char buf[16384];
    while (out.empty() && !ended) {
      size_t n = std::min(spaces.size(), kInflated - fed);
      fed += n;
      int flush = fed == kInflated ? Z_FINISH : Z_NO_FLUSH;
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(spaces.data()));
      z.avail_in = static_cast<uInt>(n);
      do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        if (deflate(&z, flush) == Z_STREAM_END) ended = true;
        out.append(buf, sizeof buf - z.avail_out);
      } while (z.avail_out == 0 || (flush == Z_FINISH && !ended));
    }
    return out;
  }
};

long PeakRssKb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

struct RequestLimitsTest : testsupport::SteppedEngineTest {
  httplib::Server server;
  std::thread thread;
  std::string base;
  std::mutex m;
  std::string acceptEncoding;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    HttpClient::Install();
    server.Get("/plain/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    // Compressed by hand: the content type keeps the server from compressing on its own.
    server.Get("/encoded/(gzip|deflate)", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard l(m);
        acceptEncoding = req.get_header_value("Accept-Encoding");
      }
      std::string coding = req.matches[1];
      res.set_header("Content-Encoding", coding);
      res.set_content(Compress("hello, inflated", coding == "gzip"), "application/octet-stream");
    });
    server.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      auto bomb = std::make_shared<SpacesBomb>();
      res.set_chunked_content_provider("application/octet-stream", [bomb](size_t, httplib::DataSink& sink) {
        std::string piece = bomb->Next();
        if (piece.empty()) {
          sink.done();
          return true;
        }
        return sink.write(piece.data(), piece.size());
      });
    });
    // Small pieces with short gaps: slow, but never stalled for long.
    server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 64 * 12) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        std::string piece(64, 't');
        return sink.write(piece.data(), piece.size());
      });
    });
    // One request per connection: a kept-alive idle connection would hold stop() back.
    server.set_keep_alive_max_count(1);
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    base = "http://127.0.0.1:" + std::to_string(port);
  }
  void TearDown() override {
    SteppedEngineTest::TearDown();
    HttpClient::SetDefaultLimits(RequestLimits{});
    server.stop();
    if (thread.joinable()) thread.join();
  }
  // Frames with a little real time each, until done or a generous bound.
  bool RunUntilDone(const std::shared_ptr<WebRequest>& r, double maxSeconds = 30) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r->isDone();
  }
};

TEST_F(RequestLimitsTest, DefaultsAreTenSecondsOfSilenceThirtyInAllAndOneMegabyte) {
  auto r = WebRequest::Get(base + "/plain/1");
  EXPECT_EQ(r->limits().stallSeconds, 10.0);
  EXPECT_EQ(r->limits().maxBodyBytes, size_t{1} << 20);
  EXPECT_EQ(r->limits().totalSeconds, 30.0);
}

TEST_F(RequestLimitsTest, HostThatAcceptsAndNeverAnswersFailsAfterTheStallTime) {
  SilentHost silent;
  auto r = WebRequest::Get(silent.url("/never"));
  r->SetStallTimeout(0.3);
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_EQ(r->error(), "Request timeout");
  EXPECT_TRUE(r->text().empty());
  EXPECT_EQ(HttpClient::ActiveCount(), 0u);

  // The shortened default reaches new requests and the blocking form alike.
  RequestLimits quick;
  quick.stallSeconds = 0.3;
  HttpClient::SetDefaultLimits(quick);
  EXPECT_EQ(WebRequest::Get(silent.url("/never"))->limits().stallSeconds, 0.3);
  HttpResponse blocked = BlockingRequest("GET", silent.url("/never"));
  EXPECT_EQ(blocked.result, WebResult::ConnectionError);
  EXPECT_EQ(blocked.error, "Request timeout");
}

TEST_F(RequestLimitsTest, ASlowButMovingAnswerStillArrives) {
  auto r = WebRequest::Get(base + "/trickle");
  // The whole answer takes 3 s; a gap never comes near the limit, even on a
  // loaded machine.
  r->SetStallTimeout(2);
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(r->text(), std::string(64 * 12, 't'));
}

// The same answer, never stalled, ends at the total limit: no steady trickle
// holds a caller longer than that.
TEST_F(RequestLimitsTest, ATrickledAnswerFailsAtTheTotalLimit) {
  auto r = WebRequest::Get(base + "/trickle");
  r->SetStallTimeout(2);
  r->SetTimeout(0.8);
  const auto start = std::chrono::steady_clock::now();
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_EQ(r->error(), "Request timeout");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(RequestLimitsTest, BodiesUpToTheCapArriveAndLongerOnesFail) {
  const size_t mb = size_t{1} << 20;
  struct Case {
    size_t served;
    size_t cap;  // 0: the default
    bool arrives;
  };
  const Case cases[] = {
      {mb, 0, true},
      {mb + 1, 0, false},
      {2 * mb, 8 * mb, true},
      {9 * mb, 8 * mb, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.served << " bytes served, cap " << c.cap);
    auto r = WebRequest::Get(base + "/plain/" + std::to_string(c.served));
    if (c.cap) r->SetMaxBodyBytes(c.cap);
    r->Send();
    ASSERT_TRUE(RunUntilDone(r)) << c.served;
    if (c.arrives) {
      EXPECT_EQ(r->result(), WebResult::Success) << c.served;
      EXPECT_EQ(r->text().size(), c.served);
    } else {
      EXPECT_EQ(r->result(), WebResult::DataProcessingError) << c.served;
      EXPECT_EQ(r->error(), kBodyTooLarge);
      EXPECT_TRUE(r->text().empty()) << "nothing of an oversized body is kept";
    }
  }
  HttpResponse blocked = BlockingRequest("GET", base + "/plain/" + std::to_string(mb + 1));
  EXPECT_EQ(blocked.result, WebResult::DataProcessingError);
  EXPECT_EQ(blocked.error, kBodyTooLarge);
  EXPECT_TRUE(blocked.body.empty());
}

TEST_F(RequestLimitsTest, GzipAndDeflateAreInflatedAndOnlyThoseAreAskedFor) {
  for (const char* coding : {"gzip", "deflate"}) {
    auto r = WebRequest::Get(base + "/encoded/" + coding);
    r->Send();
    ASSERT_TRUE(RunUntilDone(r)) << coding;
    EXPECT_EQ(r->result(), WebResult::Success) << coding << ": " << r->error();
    EXPECT_EQ(r->text(), "hello, inflated") << coding;
    std::lock_guard l(m);
    EXPECT_EQ(acceptEncoding, "gzip, deflate");
  }
}

TEST_F(RequestLimitsTest, DecompressionBombFailsWithMemoryBoundedByTheCap) {
  const long before = PeakRssKb();
  auto r = WebRequest::Get(base + "/bomb");
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::DataProcessingError);
  EXPECT_EQ(r->error(), kBodyTooLarge);
  EXPECT_TRUE(r->text().empty());
  // The inflated gigabyte would show here; the cap keeps it near one megabyte.
  EXPECT_LT(PeakRssKb() - before, 128 * 1024) << "kB of peak memory grown";
}

}  // namespace
