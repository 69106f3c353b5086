/*
 * Checks what ServerTime reports before and after its first reading. A local server withholds the
 * time reply, so the test can look at the clock while the request is pending, then release the
 * reply and watch time advance from it.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "backend/BackendServer.h"
#include "foundation/time/ServerTime.h"
#include "platform/net/Endpoints.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

// A time endpoint that holds its reply until the test lets it go.
class HeldTimeHost {
 public:
  HeldTimeHost() {
    server_.Route("GET", "/system/time", [this](const backend::Request&, backend::Reply& res) {
      std::unique_lock l(m_);
      cv_.wait(l, [this] { return released_; });
      res.contentType = "text/plain";
      res.body = "1700000000000";
    });
    port_ = server_.Start();
  }
  // Releases first, so a handler still waiting can finish when the server is stopped.
  ~HeldTimeHost() {
    Release();
    server_.Stop();
  }
  // The flag is never reset, so later requests are answered without waiting.
  void Release() {
    std::lock_guard l(m_);
    released_ = true;
    cv_.notify_all();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/system/time"; }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool released_ = false;
  // Declared after the mutex, condition and flag, and so destroyed before them, because its
  // handler uses all three.
  backend::BackendServer server_{PET_FIXTURES_DIR "/backend"};
  int port_ = 0;
};

}  // namespace

class ClockBeforeReadingTest : public FoundationTest {};

TEST_F(ClockBeforeReadingTest, StaysAtTheMinimumDateUntilTheFirstReplyThenRunsFromIt) {
  HeldTimeHost host;
  net::Endpoints::Current().timeUrl = host.url();
  engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  Step(120);
  ASSERT_FALSE(ServerTime::HasFirstReading());
  EXPECT_EQ(ServerTime::Now(), DateTime::MinValue());

  host.Release();
  ASSERT_TRUE(StepUntilReal([] { return ServerTime::HasFirstReading(); }));
  // 1700000000000 milliseconds after the Unix epoch.
  const DateTime reply = DateTime::FromCivil(2023, 11, 14, 22, 13, 20);
  EXPECT_EQ(ServerTime::Now(), reply);
  // Sixty steps amount to one second.
  Step(60);
  EXPECT_NEAR((ServerTime::Now() - reply).TotalSeconds(), 1.0, 1e-3);
}
