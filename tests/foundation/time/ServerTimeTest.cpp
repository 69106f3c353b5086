/*
 * Runs ServerTime against a loopback HTTP server and checks which replies move its clock, which
 * are refused, and what is logged for a refusal. A test sets the reply and the endpoint URL,
 * creates the component, then steps frames until a static flag or a log line shows that the
 * request has finished. The fixture's stepped wall clock plays the device, so the tests can
 * measure the gap between device and game time. ServerTime keeps static state that outlives a
 * single check, so the object from one case has to be destroyed before the next is created.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "backend/BackendServer.h"
#include "foundation/time/ServerTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/net/Endpoints.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

// A time endpoint whose next reply the test chooses.
class TimeHost {
 public:
  // The route is registered before Start, so no request can arrive while it is still unknown. The
  // handler holds this; the mutex member makes the class impossible to copy or move, so that
  // pointer keeps its target.
  TimeHost() {
    server_.Route("GET", "/system/time", [this](const backend::Request&, backend::Reply& res) {
      std::lock_guard l(m_);
      res.status = status_;
      res.contentType = "text/plain";
      res.body = body_;
    });
    port_ = server_.Start();
  }
  // Status and body change under the lock the handler takes, so a request sees a matching pair and
  // not the new status with the old body.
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
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below writes the chosen number back
  // into addr.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // getsockname reads this as the buffer size and then overwrites it, so it must be set before the
  // call.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);  // bound, never listening, now closed: connections are refused
  // The port is stored in network byte order. Without the swap, port 8080 (0x1F90) would read as
  // 36895 (0x901F) on a little-endian machine.
  return ntohs(addr.sin_port);
}

// The cast lets callers pass a const clock although UtcNow is called on a non-const one. The
// reading passes through whole milliseconds, the unit the server replies use.
DateTime Device(const engine::SteppedWallClock& wall) {
  return DateTime::FromUnixMilliseconds(engine::ToUnixMs(const_cast<engine::SteppedWallClock&>(wall).UtcNow()));
}

}  // namespace

class ServerTimeTest : public FoundationTest {
 protected:
  // The "[ServerTime] " lines written so far.
  static std::vector<engine::LogLine> ClockLines(const engine::LogCapture& log) {
    // Copies every matching line since the capture began, not just new ones, so a caller waiting
    // for another line has to compare counts.
    std::vector<engine::LogLine> out;
    for (auto& line : log.Lines())
      if (line.text.starts_with(ServerTime::TAG)) out.push_back(line);
    return out;
  }
  std::string RefusedUrl() const { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/system/time"; }
};

// The fixture's device clock reads 2024-05-06; a correct server may be days
// ahead of it.
TEST_F(ServerTimeTest, RepliesTheClockTakesOrRefusesAndWhatItLogs) {
  TimeHost host;
  // Read once, because the replies and their expected times are absolute. The stepped frames move
  // the device clock on, so the fallback check further down reads it afresh.
  const DateTime device = Device(*wall);
  auto ms = [](DateTime t) { return std::to_string(t.ToUnixMilliseconds()); };
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::optional<DateTime> takes;  // else the device clock stands in
    std::string warning;            // the one "[ServerTime] " line, or none
  };
  // The upper bound is inclusive: 4102444800000 ms is 2100-01-01 00:00 and is taken, one
  // millisecond more is refused. The JSON case lies months before the device's date, so the server
  // may also set the clock back. The 404 page holds digits that would be taken with status 200,
  // which shows that the status decides first.
  const Case cases[] = {
      {"device a day behind", 200, ms(device + TimeSpan::FromHours(25)), device + TimeSpan::FromHours(25), ""},
      {"device three days behind", 200, ms(device + TimeSpan::FromDays(3)), device + TimeSpan::FromDays(3), ""},
      {"digits in a JSON body", 200, R"({"now":1700000000000,"zone":"UTC"})",
       DateTime::FromCivil(2023, 11, 14, 22, 13, 20), ""},
      {"the latest instant", 200, "4102444800000", DateTime::FromCivil(2100, 1, 1), ""},
      {"no digits", 200, "no time here", std::nullopt, "Time reply refused: no digits"},
      {"empty body", 200, "", std::nullopt, "Time reply refused: no digits"},
      {"error page", 502, "<html><h1>502 Bad Gateway</h1></html>", std::nullopt, "Time reply refused: status 502"},
      {"not found, digits in the page", 404, "1700000000000 not found", std::nullopt, "Time reply refused: status 404"},
      {"connection refused", 0, "", std::nullopt, "Time request failed: Cannot connect to destination host"},
      {"far future", 200, "99999999999999", std::nullopt, "Time reply refused: out of range"},
      {"past the latest instant", 200, "4102444800001", std::nullopt, "Time reply refused: out of range"},
      {"before 2020", 200, "12 then 99", std::nullopt, "Time reply refused: out of range"},
      // 15 digits whose ticks pass the 64-bit range.
      {"tick overflow", 200, "860201606885478", std::nullopt, "Time reply refused: out of range"},
      {"forty digits", 200, std::string(40, '9'), std::nullopt, "Time reply refused: out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture per case keeps an earlier case's warning out of this one's count.
    engine::LogCapture log;
    host.Reply(c.status, c.body);
    // Status 0 is this table's mark for a refused connection. The URL must be set before the
    // component exists, because the component sends its first request without being asked.
    net::Endpoints::Current().timeUrl = c.status == 0 ? RefusedUrl() : host.url();
    auto* object = engine::SceneObject::Create("ServerTime");
    object->AddComponent<ServerTime>();
    // Until a reading arrives, Now() reports MinValue rather than the device time. This also holds
    // from the second case on, so it checks that the previous clock's static state is gone.
    EXPECT_EQ(ServerTime::Now(), DateTime::MinValue()) << c.what;
    ASSERT_TRUE(StepUntilReal([] { return ServerTime::HasFirstReading(); })) << c.what;
    // The first reading may come from either source; this flag tells a server time from the device
    // clock standing in.
    EXPECT_EQ(ServerTime::HasServerReading(), c.takes.has_value()) << c.what;
    if (c.takes) {
      // Frames stepped while waiting move the clock on from the reply.
      EXPECT_GE(ServerTime::Now(), *c.takes) << c.what;
      EXPECT_LT(ServerTime::Now(), *c.takes + TimeSpan::FromMinutes(10)) << c.what;
    } else {
      // Compares with the device time of this moment, since both clocks have moved while waiting.
      // The absolute difference in ticks allows a second either way.
      EXPECT_LT(std::llabs((ServerTime::Now() - Device(*wall)).ticks), TimeSpan::FromSeconds(1).ticks)
          << c.what << ": clock at " << ServerTime::Now().ToString();
    }
    auto lines = ClockLines(log);
    if (c.warning.empty()) {
      EXPECT_TRUE(lines.empty()) << c.what;
    } else {
      // Stops the test on a wrong count, because lines[0] is read next.
      ASSERT_EQ(lines.size(), 1u) << c.what;
      EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
      EXPECT_EQ(lines[0].text, ServerTime::TAG + c.warning) << c.what;
    }
    // Destroyed at once, not at the end of the frame: a clock still alive would make the next one
    // remove itself.
    engine::DestroyImmediate(object);
  }
}

TEST_F(ServerTimeTest, AfterAGoodReplyBadOnesLeaveTheRunningClockAlone) {
  TimeHost host;
  net::Endpoints::Current().timeUrl = host.url();
  // Three hours is far beyond the one-second tolerance, so a fall back to the device clock would
  // show up as a gap near zero.
  const TimeSpan ahead = TimeSpan::FromHours(3);
  host.Reply(200, std::to_string((Device(*wall) + ahead).ToUnixMilliseconds()));
  auto* clock = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  ASSERT_TRUE(StepUntilReal([] { return ServerTime::HasServerReading(); }));
  // The device moves with the frames, so the gap to it stays what the server said.
  auto gap = [&] { return (ServerTime::Now() - Device(*wall)).TotalSeconds(); };
  EXPECT_NEAR(gap(), ahead.TotalSeconds(), 1.0);

  // Starts after the good reply, so the count below covers the bad ones alone.
  engine::LogCapture log;
  struct Bad {
    int status;
    std::string body;
  };
  const Bad bad[] = {{502, "bad gateway"}, {200, "no time"}, {200, "1"}, {0, ""}};
  // A refused reply leaves the clock as it was, so a growing log is the one sign that the request
  // has been handled.
  size_t seen = 0;
  for (const Bad& b : bad) {
    host.Reply(b.status, b.body);
    net::Endpoints::Current().timeUrl = b.status == 0 ? RefusedUrl() : host.url();
    clock->GetServerTime();
    ASSERT_TRUE(StepUntilReal([&] { return ClockLines(log).size() > seen; })) << b.status << " " << b.body;
    seen = ClockLines(log).size();
    EXPECT_NEAR(gap(), ahead.TotalSeconds(), 1.0) << "no jump to the device clock after " << b.body;
  }
  EXPECT_EQ(seen, std::size(bad)) << "one line per refused reply";

  // Regaining focus may move the clock either way to the server's value.
  net::Endpoints::Current().timeUrl = host.url();
  // The gap goes from +3 h to -3 h, so a negative value can only come from the new reply.
  host.Reply(200, std::to_string((Device(*wall) - ahead).ToUnixMilliseconds()));
  clock->OnApplicationFocus(true);
  ASSERT_TRUE(StepUntilReal([&] { return gap() < 0; }));
  EXPECT_NEAR(gap(), -ahead.TotalSeconds(), 1.0);
}

TEST_F(ServerTimeTest, TimeConversionsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(ServerTime::UnixTimeStampToDateTime(1700000000000.0), DateTime::FromCivil(2023, 11, 14, 22, 13, 20));
  // Neither 1e300 nor -1e300 fits a 64-bit integer, and converting such a double directly is
  // undefined in C++. The result has to be clamped to the end of the range; NaN belongs to neither
  // end and becomes the Unix epoch.
  EXPECT_EQ(ServerTime::UnixTimeStampToDateTime(1e300), DateTime::MaxValue());
  EXPECT_EQ(ServerTime::UnixTimeStampToDateTime(-1e300), DateTime::MinValue());
  EXPECT_EQ(ServerTime::UnixTimeStampToDateTime(std::nan("")), DateTime::FromUnixMilliseconds(0));
  // With 10,000 ticks per millisecond and the epoch at tick 621355968000000000, this value gives
  // 9223372036854780000, just past the 64-bit maximum of 9223372036854775807. The plain conversion
  // saturates, while the Try form returns an empty optional.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(860201606885478), DateTime::MaxValue());
  EXPECT_FALSE(DateTime::TryFromUnixMilliseconds(860201606885478));
  EXPECT_EQ(DateTime::TryFromUnixMilliseconds(0), DateTime::FromCivil(1970, 1, 1));
  EXPECT_EQ(DateTime::FromCivil(2024, 1, 1) + TimeSpan::FromDays(1e300), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromCivil(2024, 1, 1) - TimeSpan::FromDays(1e300), DateTime::MinValue());
  EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).ticks, DateTime::MaxValue().ticks);
}

TEST_F(ServerTimeTest, AdvancesByRealTimeAlsoWhilePausedAndInTheBackground) {
  net::Endpoints::Current().timeUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/system/time";
  auto* clock = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  // Waits for the failed request to finish first; a reading that came later would overwrite the
  // serverTime set below.
  ASSERT_TRUE(StepUntilReal([] { return ServerTime::HasFirstReading(); }));
  const DateTime start = DateTime::FromCivil(2024, 1, 1);
  clock->serverTime = start;
  // Scaled time stands still from here, yet 60 frames of 1/60 s must still add one second.
  engine::Time::SetTimeScale(0);
  Step(60);
  EXPECT_NEAR((ServerTime::Now() - start).TotalSeconds(), 1.0, 1e-3);
  // Ten minutes in the background: no frames, the monotonic clock goes on.
  this->clock->Advance(600);  // the fixture's frame clock
  Step(1);
  // 1 s from the first 60 frames, 600 s in the background and one more frame of 1/60 s. That last
  // frame is needed for the clock to pick up the jump.
  EXPECT_NEAR((ServerTime::Now() - start).TotalSeconds(), 601.0 + 1.0 / 60.0, 1e-3);
}

TEST_F(ServerTimeTest, SecondClockRemovesItselfAndLocalNowUsesTheDeviceZone) {
  net::Endpoints::Current().timeUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/system/time";
  auto* first = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  auto* copy = engine::SceneObject::Create("ServerTime2");
  copy->AddComponent<ServerTime>();
  // The raw pointer dangles once the object is destroyed; the Ref turns false instead and can
  // still be tested.
  engine::Ref<engine::SceneObject> copyRef(copy);
  Step(1);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(ServerTime::Instance(), first);
  first->serverTime = DateTime::FromCivil(2024, 1, 1, 10);
  wall->SetLocalOffset(std::chrono::minutes(120));
  // 10:00 UTC plus the 120-minute offset is 12:00.
  EXPECT_EQ(ServerTime::LocalNow(), DateTime::FromCivil(2024, 1, 1, 12));
  // The conversion stays in UTC even with the offset set; otherwise this would read 00:13:20 on
  // the next day.
  EXPECT_EQ(ServerTime::UnixTimeStampToDateTime(1700000000000.0), DateTime::FromCivil(2023, 11, 14, 22, 13, 20));
}
