/*
 * Checks the server clock before and after its first reading, using a real local HTTP server whose
 * reply is held back. The test steps frames on its own thread while the server waits on another,
 * and releases the reply when it is ready.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/time/ServerTime.h"
#include "platform/net/Endpoints.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

// A time endpoint that holds its reply until the test lets it go.
class HeldTimeHost {
 public:
  HeldTimeHost() {
    server_.Get("/system/time", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock l(m_);
      cv_.wait(l, [this] { return released_; });
      res.set_content("1700000000000", "text/plain");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The release comes first: a handler still waiting would keep the server from finishing, and the
  // join would hang if a test ended early.
  ~HeldTimeHost() {
    Release();
    server_.stop();
    thread_.join();
  }
  void Release() {
    std::lock_guard l(m_);
    released_ = true;
    cv_.notify_all();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/system/time"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex m_;
  std::condition_variable cv_;
  bool released_ = false;
};

}  // namespace

class ClockBeforeReadingTest : public FoundationTest {};

TEST_F(ClockBeforeReadingTest, StaysAtTheMinimumDateUntilTheFirstReplyThenRunsFromIt) {
  HeldTimeHost host;
  // The address is set before the component exists, so its first request already goes to the held
  // host.
  net::Endpoints::Current().timeUrl = host.url();
  engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  Step(120);
  ASSERT_FALSE(ServerTime::HasFirstReading());
  EXPECT_EQ(ServerTime::Now(), DateTime::MinValue());

  host.Release();
  // The condition is tested before each frame, so no frame runs between seeing the reading and the
  // exact comparison below.
  ASSERT_TRUE(StepUntilReal([] { return ServerTime::HasFirstReading(); }));
  // The reply is in milliseconds: 1700000000 s after the Unix epoch is 22:13:20 UTC on 14 November
  // 2023.
  const DateTime reply = DateTime::FromCivil(2023, 11, 14, 22, 13, 20);
  EXPECT_EQ(ServerTime::Now(), reply);
  Step(60);
  EXPECT_NEAR((ServerTime::Now() - reply).TotalSeconds(), 1.0, 1e-3);
}
