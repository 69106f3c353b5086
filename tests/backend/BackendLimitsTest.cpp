// The backend against hostile or careless peers: oversized requests, many
// ranges, idle and slow connections, and a bucket changing under it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "backend/BackendServer.h"
#include "tests/support/RawHttp.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::RawReply;

namespace {

// A root of its own: bucket/configs_global with a small and a large object,
// a secret beside the root that no request may ever read.
struct Root {
  fs::path dir;
  fs::path bucket;
  fs::path secret;
  std::string large;
  Root() {
    dir = fs::temp_directory_path() / ("pet-limits-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    bucket = dir / "root" / "bucket" / "configs_global";
    fs::create_directories(bucket);
    fs::create_directories(dir / "outside");
    secret = dir / "outside" / "secret.txt";
    std::ofstream(secret) << "SECRET";
    std::ofstream(bucket / "small.json") << "0123456789";
    for (int i = 0; large.size() < 6000; ++i) large += "{\"line\":" + std::to_string(i) + "}\n";
    std::ofstream(bucket / "large.txt") << large;
  }
  ~Root() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path root() const { return dir / "root"; }
};

// Sends `request` from a thread of its own (it may be far larger than what
// the server reads) while this thread waits for the reply; returns the reply
// and how much had been sent when it arrived.
struct Flood {
  RawReply reply;
  size_t sentBeforeReply = 0;
  size_t sentInAll = 0;
};
Flood SendWhileReading(int port, const std::string& head, size_t bodyBytes) {
  Flood out;
  int fd = testsupport::ConnectLoopback(port);
  if (fd < 0) return out;
  std::atomic<size_t> sent{0};
  std::thread sender([&] {
    if (!testsupport::SendAll(fd, head)) return;
    sent += head.size();
    std::string chunk(64 * 1024, 'x');
    for (size_t left = bodyBytes; left > 0;) {
      size_t n = std::min(left, chunk.size());
      if (!testsupport::SendAll(fd, std::string_view(chunk).substr(0, n))) return;
      sent += n;
      left -= n;
    }
  });
  out.reply = testsupport::ReadReply(fd);
  out.sentBeforeReply = sent;
  ::shutdown(fd, SHUT_RDWR);  // the sender's next write fails: it stops
  sender.join();
  out.sentInAll = sent;
  ::close(fd);
  return out;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

std::string Gunzip(const std::string& packed) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) return {};
  std::string out;
  char buf[16384];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  zs.avail_in = static_cast<uInt>(packed.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof buf - zs.avail_out);
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END ? out : std::string("<bad gzip>");
}

template <typename F>
bool WaitFor(F done, std::chrono::milliseconds bound = 10s) {
  auto until = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(BackendLimits, ManyRangesAreRefusedAndOneRangeIsServed) {
  Root r;
  backend::BackendServer server(r.root());
  int port = server.Start();
  ASSERT_GT(port, 0);
  std::string many = "Range: bytes=0-";
  while (many.size() < 8000) many += ",0-";
  many += "\r\n";
  struct Case {
    std::string range;
    int status;
    std::string body;  // "" = not checked
  } cases[] = {
      {many, 416, ""},
      {"Range: bytes=0-0,2-3\r\n", 416, ""},
      {"Range: bytes=2-4\r\n", 206, "234"},
      {"Range: bytes=7-\r\n", 206, "789"},
      {"Range: bytes=-2\r\n", 206, "89"},
      {"Range: bytes=5-999\r\n", 206, "56789"},
      {"Range: bytes=10-\r\n", 416, ""},
      {"Range: bytes=4-2\r\n", 200, "0123456789"},
      {"Range: pages=1\r\n", 200, "0123456789"},
  };
  for (const Case& c : cases) {
    RawReply reply = testsupport::RawGet(port, "/configs_global/small.json", c.range);
    std::string what = c.range.substr(0, 40);
    ASSERT_TRUE(reply.ok) << what;
    EXPECT_EQ(reply.status, c.status) << what;
    if (!c.body.empty()) {
      EXPECT_EQ(reply.body, c.body) << what;
    }
    EXPECT_LT(reply.body.size(), 100u) << what;
  }
  RawReply one = testsupport::RawGet(port, "/configs_global/small.json", "Range: bytes=2-4\r\n");
  EXPECT_EQ(one.headers["content-range"], "bytes 2-4/10");
}

TEST(BackendLimits, TenThousandHeaderLinesAreRefusedWithBoundedMemory) {
  Root r;
  backend::BackendServer server(r.root());
  int port = server.Start();
  ASSERT_GT(port, 0);
  // 10,000 lines of 4 KB: 40 MB that a server keeping every line would hold.
  std::string head = "GET /system/time HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  std::string value(4096, 'v');
  for (int i = 0; i < 10000; ++i) head += "X-Fill-" + std::to_string(i) + ": " + value + "\r\n";
  head += "\r\n";
  long before = PeakRssKb();
  Flood f = SendWhileReading(port, head, 0);
  long grown = PeakRssKb() - before;
  ASSERT_TRUE(f.reply.ok);
  EXPECT_EQ(f.reply.status, 431);
  // The request itself was built before measuring; what the server may keep
  // is its header limit and a little drained input, far below the 40 MB.
  EXPECT_LT(grown, 16 * 1024) << "peak RSS grew by " << grown << " KB";

  RawReply after = testsupport::RawGet(port, "/system/time");
  EXPECT_EQ(after.status, 200) << "the server still answers";
}

TEST(BackendLimits, OversizedBodiesAreRefusedBeforeTheyArrive) {
  Root r;
  backend::BackendServer server(r.root());
  int port = server.Start();
  ASSERT_GT(port, 0);
  const size_t kHundredMb = 100u * 1024 * 1024;
  Flood declared = SendWhileReading(
      port,
      "POST /system/time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(kHundredMb) + "\r\n\r\n",
      kHundredMb);
  ASSERT_TRUE(declared.reply.ok);
  EXPECT_EQ(declared.reply.status, 413);
  // Answered from the headers: only what the sockets' buffers took was sent.
  EXPECT_LT(declared.sentBeforeReply, kHundredMb / 4);
  EXPECT_LT(declared.sentInAll, kHundredMb);

  // A chunked body gives no length up front: refused once it passes the limit.
  std::string chunkedHead = "POST /system/time HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  std::string chunked = chunkedHead;
  for (int i = 0; i < 4; ++i) chunked += chunk;  // 256 KB, past the 64 KB limit
  Flood streamed = SendWhileReading(port, chunked, 0);
  ASSERT_TRUE(streamed.reply.ok);
  EXPECT_EQ(streamed.reply.status, 413);

  // An empty POST (the privacy library's) is still answered.
  int fd = testsupport::ConnectLoopback(port);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(testsupport::SendAll(fd, "POST /system/time HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n"));
  RawReply ok = testsupport::ReadReply(fd);
  ::close(fd);
  EXPECT_EQ(ok.status, 200);
  EXPECT_FALSE(ok.headers["date"].empty());

  // A client that waits for "100 Continue" before its body is told to go on.
  fd = testsupport::ConnectLoopback(port);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(testsupport::SendAll(
      fd, "POST /system/time HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n"));
  RawReply goOn = testsupport::ReadReply(fd);
  EXPECT_EQ(goOn.status, 100);
  ASSERT_TRUE(testsupport::SendAll(fd, "{}"));
  EXPECT_EQ(testsupport::ReadReply(fd).status, 200);
  ::close(fd);
}

TEST(BackendLimits, IdleAndSlowConnectionsDoNotHoldUpATimeRequest) {
  Root r;
  backend::BackendServer server(r.root());
  int port = server.Start();
  ASSERT_GT(port, 0);
  std::vector<int> idle, slow;
  for (int i = 0; i < 200; ++i) {
    int fd = testsupport::ConnectLoopback(port);
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
  }
  for (int i = 0; i < 20; ++i) {
    int fd = testsupport::ConnectLoopback(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(testsupport::SendAll(fd, "GET /system/time HTTP/1.1\r\nHost: a\r\nX-Slow: "));
    slow.push_back(fd);
  }
  // The slow clients keep sending, a byte at a time, as long as the test runs.
  std::atomic<bool> stop{false};
  std::thread dribbler([&] {
    while (!stop) {
      for (int fd : slow) testsupport::SendAll(fd, "a");
      std::this_thread::sleep_for(20ms);
    }
  });
  ASSERT_TRUE(WaitFor([&] { return server.connections() >= 220; })) << server.connections() << " accepted";

  // The point of this test is the time it takes: a server that gives each
  // connection a thread, or waits out idle peers, answers after seconds or
  // never. An asynchronous one answers within a millisecond or so; the bound
  // is 2 s so that sanitizer builds under a loaded CI cannot fail it, while a
  // server held up by these peers (the old one took 30 s) still does.
  int fd = testsupport::ConnectLoopback(port);
  ASSERT_GE(fd, 0);
  std::chrono::steady_clock::duration slowest{};
  for (int i = 0; i < 5; ++i) {
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(testsupport::SendAll(fd, "GET /system/time HTTP/1.1\r\nHost: a\r\n\r\n"));
    RawReply reply = testsupport::ReadReply(fd, 5s);
    slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(reply.ok);
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("\"time\":"), std::string::npos);
  }
  ::close(fd);
  EXPECT_LT(slowest, 2s);
  std::printf("slowest time reply beside 220 held connections: %.2f ms\n",
              std::chrono::duration<double, std::milli>(slowest).count());
  // Loopback peers are never refused for their number: all are still held.
  EXPECT_GE(server.connections(), 220);

  stop = true;
  dribbler.join();
  server.Stop();  // with 220 connections open: closes them, waits for none
  for (int fd2 : idle) ::close(fd2);
  for (int fd2 : slow) ::close(fd2);
}

TEST(BackendLimits, RemotePeersAreLimitedPerAddress) {
  Root r;
  backend::ServerLimits limits;
  limits.trustLoopback = false;  // the test's loopback peer counts as remote
  limits.maxConnectionsPerAddress = 3;
  backend::BackendServer server(r.root(), limits);
  int port = server.Start();
  ASSERT_GT(port, 0);
  std::vector<int> held;
  for (int i = 0; i < 3; ++i) held.push_back(testsupport::ConnectLoopback(port));
  ASSERT_TRUE(WaitFor([&] { return server.connections() == 3; }));
  int extra = testsupport::ConnectLoopback(port);
  ASSERT_GE(extra, 0);
  EXPECT_TRUE(testsupport::ClosedByPeer(extra, 10s)) << "a fourth connection from the same address";
  ::close(extra);
  // The held ones still work.
  ASSERT_TRUE(testsupport::SendAll(held[0], "GET /system/time HTTP/1.1\r\nHost: a\r\n\r\n"));
  EXPECT_EQ(testsupport::ReadReply(held[0]).status, 200);
  // Once one goes, another may come.
  ::close(held[0]);
  held.erase(held.begin());
  ASSERT_TRUE(WaitFor([&] { return server.connections() == 2; }));
  RawReply later = testsupport::RawGet(port, "/system/time");
  EXPECT_EQ(later.status, 200);
  for (int fd : held) ::close(fd);
}

TEST(BackendLimits, QuietOrSlowPeersAreClosedAtTheirDeadline) {
  Root r;
  backend::ServerLimits limits;
  limits.headerTimeout = 300ms;
  limits.bodyTimeout = 300ms;
  backend::BackendServer server(r.root(), limits);
  int port = server.Start();
  ASSERT_GT(port, 0);
  int idle = testsupport::ConnectLoopback(port);
  int slow = testsupport::ConnectLoopback(port);
  int stalled = testsupport::ConnectLoopback(port);
  ASSERT_TRUE(testsupport::SendAll(slow, "GET /system/time HTTP/1.1\r\nHost: a\r\nX-Slow: "));
  ASSERT_TRUE(testsupport::SendAll(stalled, "POST /system/time HTTP/1.1\r\nHost: a\r\nContent-Length: 10\r\n\r\nab"));
  // The slow one keeps sending: the deadline is for the whole header, not
  // for each byte.
  std::atomic<bool> stop{false};
  std::thread dribbler([&] {
    while (!stop && testsupport::SendAll(slow, "a")) std::this_thread::sleep_for(20ms);
  });
  EXPECT_TRUE(testsupport::ClosedByPeer(idle, 20s));
  EXPECT_TRUE(testsupport::ClosedByPeer(stalled, 20s));
  EXPECT_TRUE(testsupport::ClosedByPeer(slow, 20s));
  stop = true;
  dribbler.join();
  for (int fd : {idle, slow, stalled}) ::close(fd);
  EXPECT_TRUE(WaitFor([&] { return server.connections() == 0; }));
}

TEST(BackendLimits, GzipOnlyForRemotePeersThatAskForIt) {
  Root r;
  backend::ServerLimits remote;
  remote.trustLoopback = false;
  backend::BackendServer local(r.root());
  backend::BackendServer far(r.root(), remote);
  int localPort = local.Start(), farPort = far.Start();
  ASSERT_GT(localPort, 0);
  ASSERT_GT(farPort, 0);
  struct Case {
    bool remote;
    const char* object;
    const char* acceptEncoding;
    bool gzip;
  } cases[] = {
      {false, "large.txt", "deflate, gzip, br, zstd", false},  // the game's own client on loopback
      {true, "large.txt", "deflate, gzip, br, zstd", true},
      {true, "large.txt", "br", false},
      {true, "large.txt", "gzip;q=0, br", false},
      {true, "large.txt", "*", true},
      {true, "large.txt", "", false},
      {true, "small.json", "gzip", false},  // 10 bytes: not worth it
  };
  for (const Case& c : cases) {
    std::string header = *c.acceptEncoding ? std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n" : "";
    RawReply reply =
        testsupport::RawGet(c.remote ? farPort : localPort, std::string("/configs_global/") + c.object, header);
    std::string what = std::string(c.remote ? "remote " : "loopback ") + c.object + " [" + c.acceptEncoding + "]";
    ASSERT_EQ(reply.status, 200) << what;
    EXPECT_EQ(reply.headers.count("content-encoding") ? reply.headers["content-encoding"] : "", c.gzip ? "gzip" : "")
        << what;
    std::string body = c.gzip ? Gunzip(reply.body) : reply.body;
    EXPECT_EQ(body, std::string(c.object) == "large.txt" ? r.large : "0123456789") << what;
    if (c.gzip) {
      EXPECT_LT(reply.body.size(), r.large.size() / 2) << what;
    }
  }
}

TEST(BackendLimits, AcceptEncodingTable) {
  struct Case {
    const char* value;
    bool gzip;
  } cases[] = {
      {"gzip", true},
      {"GZIP", true},
      {"x-gzip", true},
      {"gzip;q=0", false},
      {"gzip; q=0.0", false},
      {"br", false},
      {"*", true},
      {"*;q=0", false},
      {"br, gzip;q=0.5", true},
      {"", false},
      {"deflate, gzip;q=0, *", false},
      {"identity", false},
  };
  for (const Case& c : cases) EXPECT_EQ(backend::AcceptsGzip(c.value), c.gzip) << c.value;
  EXPECT_FALSE(backend::ShouldGzip(true, 100000, "gzip")) << "trusted loopback";
  EXPECT_FALSE(backend::ShouldGzip(false, 1024, "gzip")) << "1 KB or less";
  EXPECT_TRUE(backend::ShouldGzip(false, 1025, "gzip"));
}

TEST(BackendLimits, BucketEntrySwappedForALinkNeverServesWhatLiesOutside) {
  Root r;
  // Fixed shapes first: a folder that is a link, and a FIFO (must not hang).
  fs::create_directory_symlink(r.dir / "outside", r.bucket / "linked");
  ASSERT_EQ(::mkfifo((r.bucket / "fifo").c_str(), 0600), 0);
  backend::BackendServer server(r.root());
  int port = server.Start();
  ASSERT_GT(port, 0);
  EXPECT_EQ(testsupport::RawGet(port, "/configs_global/linked/secret.txt").status, 403);
  EXPECT_EQ(testsupport::RawGet(port, "/configs_global/fifo").status, 404);

  // One entry flips between a regular file and a link out of the root while
  // requests for it run.
  const fs::path entry = r.bucket / "entry.json";
  std::ofstream(entry) << "A";
  std::atomic<bool> stop{false};
  std::atomic<int> flips{0};
  std::thread swapper([&] {
    const fs::path asLink = r.bucket / ".link", asFile = r.bucket / ".file";
    while (!stop) {
      std::error_code ec;
      fs::remove(asLink, ec);
      fs::create_symlink(r.secret, asLink, ec);
      fs::rename(asLink, entry, ec);
      std::ofstream(asFile) << "A";
      fs::rename(asFile, entry, ec);
      ++flips;
    }
  });
  int fd = testsupport::ConnectLoopback(port);
  ASSERT_GE(fd, 0);
  int served = 0, refused = 0, other = 0;
  for (int i = 0; i < 3000; ++i) {
    ASSERT_TRUE(testsupport::SendAll(fd, "GET /configs_global/entry.json HTTP/1.1\r\nHost: a\r\n\r\n"));
    RawReply reply = testsupport::ReadReply(fd);
    ASSERT_TRUE(reply.ok) << i;
    ASSERT_EQ(reply.body.find("SECRET"), std::string::npos) << "request " << i << " read the outside file";
    if (reply.status == 200) {
      EXPECT_EQ(reply.body, "A");
      ++served;
    } else if (reply.status == 403) {
      ++refused;
    } else {
      ++other;  // 404 in the instant between two renames is fine too
    }
  }
  stop = true;
  swapper.join();
  ::close(fd);
  EXPECT_GT(flips.load(), 0);
  // Each flip ends on the file: once the swapping stops, it is served.
  RawReply last = testsupport::RawGet(port, "/configs_global/entry.json");
  EXPECT_EQ(last.status, 200);
  EXPECT_EQ(last.body, "A");
  std::printf("served %d, refused %d, other %d over %d flips\n", served, refused, other, flips.load());
}

}  // namespace
