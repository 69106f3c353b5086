/*
 * Runs ServerTime against a real loopback HTTP server and checks which replies set its clock and
 * how the clock moves afterwards. Each test first points the global time URL at a host or at a
 * closed port, then creates the component and waits for a first reading. A usable reply gives the
 * server's time, and a failed or implausible one falls back to the device clock. The later tests
 * use the closed port just to get past that reading, then write serverTime themselves.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "backend/BackendServer.h"
#include "foundation/ServerTime.h"
#include "platform/engine/Time.h"
#include "platform/net/Endpoints.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

// A time endpoint whose next reply the test chooses.
class TimeHost {
 public:
  TimeHost() {
    // The handler captures this object and reads its members, so the host must stay in place while
    // the server runs.
    server_.Route("GET", "/system/time", [this](const backend::Request&, backend::Reply& res) {
      // The same lock as in Reply, so a request never sees the status of one case with the body of
      // another.
      std::lock_guard l(m_);
      res.status = status_;
      res.contentType = "text/plain";
      res.body = body_;
    });
    port_ = server_.Start();
  }
  void Reply(int status, std::string body) {
    std::lock_guard l(m_);
    status_ = status;
    body_ = std::move(body);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/system/time"; }

 private:
  backend::BackendServer server_{PET_FIXTURES_DIR "/backend"};
  int port_ = 0;
  std::mutex m_;
  int status_ = 200;
  std::string body_;
};

// A loopback port with nobody listening.
int ClosedPort() {
  // Binding to port 0 lets the system pick a free port, and getsockname then reads back which one
  // it was.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);  // bound, never listening, now closed: connections are refused
  return ntohs(addr.sin_port);
}

DateTime Device(const engine::SteppedWallClock& wall) {
  return DateTime::FromUnixMilliseconds(engine::ToUnixMs(const_cast<engine::SteppedWallClock&>(wall).UtcNow()));
}

}  // namespace

class ServerTimeTest : public FoundationTest {};

TEST_F(ServerTimeTest, RepliesAndTheClockTheyLeave) {
  TimeHost host;
  const DateTime reply2023 = DateTime::FromCivil(2023, 11, 14, 22, 13, 20);
  struct Case {
    const char* what;
    int status;
    std::string body;
    // The URL then points at a closed port instead of the host, so status and body play no part.
    bool refused;
    bool takesReply;  // else the device clock
  };
  // A reply counts only with status 200 and a plausible time in its digits. The 404 page holds the
  // very number the first case accepts, yet is ignored; 99999999999999 ms lies beyond the year
  // 5000 and is ignored too.
  const Case cases[] = {
      {"digits in a JSON body", 200, R"({"now":1700000000000,"zone":"UTC"})", false, true},
      {"no digits", 200, "no time here", false, false},
      {"empty body", 200, "", false, false},
      {"error page", 502, "<html><h1>502 Bad Gateway</h1></html>", false, false},
      {"not found, digits in the page", 404, "1700000000000 not found", false, false},
      {"connection refused", 0, "", true, false},
      {"far future", 200, "99999999999999", false, false},
      {"before 2020", 200, "12 then 99", false, false},
  };
  for (const Case& c : cases) {
    host.Reply(c.status, c.body);
    net::Endpoints::Current().timeUrl =
        c.refused ? "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/system/time" : host.url();
    auto* object = engine::SceneObject::Create("ServerTime");
    object->AddComponent<ServerTime>();
    // Read before any frame has run: until the first reading the clock answers the minimum value.
    EXPECT_EQ(ServerTime::Now(), DateTime::MinValue()) << c.what;
    ASSERT_TRUE(StepUntilReal([] { return ServerTime::HasFirstReading(); })) << c.what;
    DateTime expected = c.takesReply ? reply2023 : Device(*wall);
    // Time goes on between the reading and this check, so the comparison allows two seconds either
    // way.
    TimeSpan off = ServerTime::Now() - expected;
    EXPECT_LT(std::llabs(off.ticks), TimeSpan::FromSeconds(2).ticks)
        << c.what << ": clock at " << ServerTime::Now().ToString() << ", expected " << expected.ToString();
    // Must go before the next round, because a second ServerTime beside a living one removes
    // itself.
    engine::DestroyImmediate(object);
  }
}

TEST_F(ServerTimeTest, AdvancesByRealTimeAlsoWhilePausedAndInTheBackground) {
  net::Endpoints::Current().timeUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/system/time";
  auto* clock = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  ASSERT_TRUE(StepUntilReal([] { return ServerTime::HasFirstReading(); }));
  const DateTime start = DateTime::FromCivil(2024, 1, 1);
  // Replaces the fallback reading with a round value, so elapsed time can be measured exactly.
  clock->serverTime = start;
  engine::Time::SetTimeScale(0);
  // Sixty frames of 1/60 s make one second, which counts although the time scale is 0.
  Step(60);
  EXPECT_NEAR((ServerTime::Now() - start).TotalSeconds(), 1.0, 1e-3);
  // Ten minutes in the background: no frames, the monotonic clock goes on.
  this->clock->Advance(600);  // the fixture's frame clock
  // The next frame takes in the whole gap: 1 s from before, 600 s away and its own 1/60 s.
  Step(1);
  EXPECT_NEAR((ServerTime::Now() - start).TotalSeconds(), 601.0 + 1.0 / 60.0, 1e-3);
}

TEST_F(ServerTimeTest, SecondClockRemovesItselfAndLocalNowUsesTheDeviceZone) {
  net::Endpoints::Current().timeUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/system/time";
  auto* first = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  auto* copy = engine::SceneObject::Create("ServerTime2");
  copy->AddComponent<ServerTime>();
  // The reference turns empty when the object is destroyed, which the raw pointer could not show.
  engine::Ref<engine::SceneObject> copyRef(copy);
  Step(1);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(ServerTime::Instance(), first);
  first->serverTime = DateTime::FromCivil(2024, 1, 1, 10);
  // 120 minutes turn 10:00 into 12:00 local time.
  wall->SetLocalOffset(std::chrono::minutes(120));
  EXPECT_EQ(ServerTime::LocalNow(), DateTime::FromCivil(2024, 1, 1, 12));
  // The argument is in milliseconds, not seconds.
  EXPECT_EQ(ServerTime::UnixTimeStampToDateTime(1700000000000.0), DateTime::FromCivil(2023, 11, 14, 22, 13, 20));
}
