/*
 * Drives web requests against an in-process backend over loopback, with the engine stepped by
 * hand. A sent request completes as frames run, so the cases alternate Step() with short real
 * sleeps, while blocking requests need no frames and can run on another thread. The /slow route
 * holds its reply back so that abort, timeout and uninstall find a request still running.
 * Connectivity and HttpClient are process-wide, which is why the fixture sets them up and restores
 * the online state around each case.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "backend/BackendServer.h"
#include "platform/engine/Engine.h"
#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "tests/support/SteppedEngineTest.h"

using namespace net;
using engine::Engine;

namespace {

constexpr int64_t kServed = 1700000000000;  // 2023-11-14 22:13:20 UTC

// A stepped engine with the HTTP pump, and the backend on an ephemeral port
// serving the test fixture, its clock fixed.
struct WebFixture : testsupport::SteppedEngineTest {
  backend::BackendServer server{PET_FIXTURES_DIR "/backend"};
  // Atomic because the test thread sets it while the /slow handler polls it on a server thread.
  std::atomic<bool> release{false};
  std::string base;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    HttpClient::Install();
    server.SetTimeSource([] { return kServed; });
    // Holds the reply until the test lets go (or five seconds pass).
    server.Route("GET", "/slow", [this](const backend::Request&, backend::Reply& res) {
      for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.contentType = "text/plain";
      res.body = "late";
    });
    int port = server.Start();
    ASSERT_GT(port, 0);
    base = "http://127.0.0.1:" + std::to_string(port);
  }
  void TearDown() override {
    // Comes first so that a handler still looping in /slow returns at its next 10 ms check and
    // does not run on while the server stops.
    release = true;
    // The online state is static and would otherwise carry over from a case that left early while
    // offline.
    Connectivity::SetOnline(true);
    SteppedEngineTest::TearDown();
    server.Stop();
  }
  // Frames (with a little real time each, the transfer is real I/O) until done.
  bool RunUntilDone(const std::shared_ptr<WebRequest>& r, int maxFrames = 3000) {
    // The frame cap turns a hang into a false result. With at least 1 ms of sleep per unfinished
    // frame, 3000 frames allow about three seconds or more.
    for (int i = 0; i < maxFrames && !r->isDone(); ++i) {
      Step();
      if (!r->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r->isDone();
  }
};

using WebRequestTest = WebFixture;

TEST_F(WebRequestTest, GetTimeAnswersDigitsWithDateHeader) {
  auto r = WebRequest::Get(base + "/system/time");
  r->Send();
  // No frame has run since Send(), so the request is still in progress however fast the server
  // answers.
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(r->result(), WebResult::InProgress);
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::Success);
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->text(), "{\"time\":1700000000000}");
  EXPECT_EQ(r->GetResponseHeader("Content-Type"), "application/json");
  // Header names match in any letter case, and the value follows from the fixed server clock. An
  // absent header reads as an empty string, not as an error.
  EXPECT_EQ(r->GetResponseHeader("DATE"), "Tue, 14 Nov 2023 22:13:20 GMT");
  EXPECT_EQ(r->GetResponseHeader("X-Missing"), "");
  EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, PostWithEmptyBodyReadsDateHeader) {
  auto r = WebRequest::Post(base + "/system/time", "");
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::Success);
  EXPECT_EQ(r->GetResponseHeader("date"), "Tue, 14 Nov 2023 22:13:20 GMT");
}

TEST_F(WebRequestTest, BucketObjectServedWithQueryIgnoredAndMissingIsProtocolError) {
  auto ok = WebRequest::Get(base + "/configs_global/pet_1.0v1_content_lock.json?avoidTheCaches=1");
  auto missing = WebRequest::Get(base + "/configs_global/nothing.txt");
  ok->Send();
  missing->Send();
  // Both requests are in flight together, so the frames that finish the first also advance the
  // second.
  ASSERT_TRUE(RunUntilDone(ok));
  ASSERT_TRUE(RunUntilDone(missing));
  EXPECT_EQ(ok->result(), WebResult::Success);
  EXPECT_EQ(ok->text(), "{\"events\":[]}");

  // An answer with an error status is a ProtocolError that keeps its code and body;
  // ConnectionError is for requests that got no complete answer.
  EXPECT_EQ(missing->result(), WebResult::ProtocolError);
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_FALSE(missing->text().empty()) << "the body of an error status is kept";
}

TEST_F(WebRequestTest, ConnectionRefusedIsConnectionErrorWithoutBody) {
  int closedPort;
  {
    backend::BackendServer gone(PET_FIXTURES_DIR "/backend");
    closedPort = gone.Start();
    // Starting and stopping a server yields a port number that was free a moment ago, which a
    // hard-coded one could not promise.
    gone.Stop();
  }
  auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/system/time");
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_EQ(r->error(), "Cannot connect to destination host");
  EXPECT_EQ(r->responseCode(), 0);
  EXPECT_TRUE(r->text().empty());
}

TEST_F(WebRequestTest, AbortEndsARunningRequestAtOnce) {
  auto r = WebRequest::Get(base + "/slow");
  bool completed = false;
  r->SetOnComplete([&](WebRequest& done) {
    completed = true;
    EXPECT_EQ(done.result(), WebResult::ConnectionError);
  });
  r->Send();
  for (int i = 0; i < 5; ++i) Step();
  ASSERT_FALSE(r->isDone());
  // Completion happens inside this call, without another frame: by the time it returns, the
  // callback has run with the final result already set, and the request no longer counts as
  // active.
  r->Abort();
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(r->error(), "Request aborted");
  EXPECT_EQ(HttpClient::ActiveCount(), 0u);
  r->Abort();  // a second abort changes nothing
  Step();
  EXPECT_EQ(r->error(), "Request aborted");
}

TEST_F(WebRequestTest, TimeoutFailsASlowRequest) {
  auto r = WebRequest::Get(base + "/slow");
  // Nothing sets release here, so the route would hold its reply for five seconds and the 0.2 s
  // limit ends the request first.
  r->SetTimeout(0.2);
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_EQ(r->error(), "Request timeout");
}

TEST_F(WebRequestTest, OfflineDeviceFailsRequestsOnTheNextFrame) {
  std::vector<bool> changes;
  int id = Connectivity::onChanged().Add([&](bool online) { changes.push_back(online); });
  Connectivity::SetOnline(false);
  // Repeating the current state must not notify: three SetOnline calls in this case leave only
  // {false, true} in changes.
  Connectivity::SetOnline(false);
  EXPECT_FALSE(Connectivity::IsOnline());
  auto r = WebRequest::Get(base + "/system/time");
  r->Send();
  // Even a request that cannot succeed fails in a frame, not inside Send(), so callers see the
  // same order as with a real transfer.
  EXPECT_FALSE(r->isDone());
  Step();
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_TRUE(r->text().empty());
  EXPECT_EQ(BlockingRequest("GET", base + "/system/time").result, WebResult::ConnectionError);
  Connectivity::SetOnline(true);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  // The handler holds a reference to the local vector, so it has to go before the vector does.
  Connectivity::onChanged().Remove(id);
}

TEST_F(WebRequestTest, OnlyHttpSchemesAreFetched) {
  auto r = WebRequest::Get("file:///etc/hostname");
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_TRUE(r->text().empty());
}

// A routine awaits the request frame by frame.
struct Fetcher : engine::Component {
  std::string url;
  std::string got;
  // InProgress also serves as the "not finished" mark that the waiting loop in the test polls.
  WebResult result = WebResult::InProgress;
  engine::Routine Run() {
    auto r = WebRequest::Get(url);
    co_await r->SendAndWait();
    // No suspension lies between these two assignments, so a loop that sees the result change
    // between frames also finds the text in place.
    result = r->result();
    got = r->text();
  }
};

TEST_F(WebRequestTest, RoutineAwaitsTheReply) {
  auto* f = engine::SceneObject::Create("fetcher")->AddComponent<Fetcher>();
  f->url = base + "/ads/settings.json";
  f->StartRoutine(f->Run());
  for (int i = 0; i < 3000 && f->result == WebResult::InProgress; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(f->result, WebResult::Success);
  EXPECT_EQ(f->got, "{\"clientId\":\"test\"}");
}

TEST_F(WebRequestTest, BlockingPostFromAnotherThreadAndBlockingTimeout) {
  HttpResponse posted, slow;
  std::thread t([&] {
    posted = BlockingRequest("POST", base + "/system/time", "", {}, 5);
    slow = BlockingRequest("GET", base + "/slow", "", {{"X-Test", "1"}}, 0.2);
  });
  // The main thread only waits here and steps no frames, which shows that the blocking form does
  // not depend on the engine. Joining also makes both responses readable without a lock.
  t.join();
  EXPECT_EQ(posted.result, WebResult::Success);
  EXPECT_EQ(posted.status, 200);
  EXPECT_EQ(posted.header("Date"), "Tue, 14 Nov 2023 22:13:20 GMT");
  EXPECT_EQ(posted.body, "{\"time\":1700000000000}");
  EXPECT_EQ(slow.result, WebResult::ConnectionError);
  EXPECT_EQ(slow.error, "Request timeout");
}

TEST_F(WebRequestTest, UninstallAbortsWhatIsRunning) {
  auto r = WebRequest::Get(base + "/slow");
  r->Send();
  Step();
  // Running requests end within this call, with the same error text as Abort() and no further
  // frame.
  HttpClient::Uninstall();
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "Request aborted");
  EXPECT_FALSE(HttpClient::IsInstalled());
}

}  // namespace
