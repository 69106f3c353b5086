// The settings: how each value is read, which documents are refused (and
// what comes back then), and the download with its time budget.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backend/BackendServer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/services/rater/RaterFixture.h"

using namespace ratertest;

using RaterConfig = RaterFixture;

namespace {
// Works on a copy, so calls can be nested to change several keys of one document.
Values With(Values v, const std::string& key, const std::string& value) {
  v[key] = value;
  return v;
}
// A key that is not there is no error: erase then leaves the copy unchanged.
Values Without(Values v, const std::string& key) {
  v.erase(key);
  return v;
}
}  // namespace

// The spelling counts, upper and lower case included: "true" and "YES" switch the rater on, while
// "True", "yes" and an empty text leave it off.
TEST_F(RaterConfig, OnlyTrueAndYesEnableTheRater) {
  const std::vector<std::pair<std::string, bool>> rows = {
      {"true", true}, {"YES", true}, {"True", false}, {"yes", false}, {"", false}};
  for (const auto& [value, enabled] : rows) {
    Fresh();
    Arrange();
    AppRaterController::LoadValues(With(FullDocument(), "apprater_enabled", value));
    // Only the refusal for being disabled matters here; any other answer means that the switch was
    // read as on.
    EXPECT_EQ(Check() != RaterShowResult::IsNotEnabled, enabled) << '"' << value << '"';
  }
}

TEST_F(RaterConfig, OptionalValuesFallBackToTheirDefaults) {
  Arrange();
  AppRaterController::LoadValues(
      With(With(With(FullDocument(), "apprater_inAppReviewApi_enabled", "TRUE"), "apprater_reward_soft", "x"),
           "apprater_reward_hard", "-5"));
  // This switch follows its own rule: "TRUE" is accepted here, and "yes" further down is not.
  EXPECT_TRUE(AppRaterController::InAppReviewApiEnabled());
  // Text that is not a number gives 0, and so does the negative hard reward. The limit for skips
  // falls back to 0 in the same way.
  EXPECT_EQ(AppRaterController::RateRewardSoft(), 0);
  EXPECT_EQ(AppRaterController::RateRewardHard(), 0) << "a negative reward would be a debit";

  Values v = FullDocument();
  v["apprater_reward_soft"] = "250";
  v["apprater_inAppReviewApi_enabled"] = "yes";
  v["apprater_not_now_never_show"] = "later";
  AppRaterController::LoadValues(v);
  EXPECT_EQ(AppRaterController::RateRewardSoft(), 250);
  EXPECT_FALSE(AppRaterController::InAppReviewApiEnabled());
  EXPECT_EQ(AppRaterController::MaxSkipsToDisable(), 0);
}

TEST_F(RaterConfig, AnalyticsTextsSplitAtTheBarAndATextWithoutOneIsACategory) {
  using Event = AppRaterController::AnalyticsEvent;
  Arrange();
  Values v = FullDocument();
  v["apprater_analytics_4-5"] = "cat|act";
  v["apprater_analytics_later"] = "cat";
  AppRaterController::LoadValues(v);
  // The key ending in 4-5 belongs to the High result. "cat|act" gives category and action, while
  // "cat" alone keeps an empty action, which is different from having no event at all.
  EXPECT_EQ(AppRaterController::GetAnalyticsEventFor(RaterResult::High), (Event{"cat", "act"}));
  EXPECT_EQ(AppRaterController::GetAnalyticsEventFor(RaterResult::Later), (Event{"cat", ""}));
  EXPECT_EQ(AppRaterController::GetAnalyticsEventFor(RaterResult::Low), std::nullopt) << "absent key";
  EXPECT_EQ(AppRaterController::GetAnalyticsEventFor(RaterResult::NotShown), std::nullopt);
}

TEST_F(RaterConfig, AFurtherConditionKeyInTheBaseValuesIsRequiredOfEveryDocument) {
  Values base = FullDocument();
  base["apprater_link"] = "https://example.org/base";
  // "yes" is read neither as a number nor as a bool, so the condition is treated as a string, and
  // the log line below says so.
  base["apprater_cond_extra"] = "yes";
  BaseValues shipped(base);
  engine::LogCapture log;
  AppRaterController::Reset();
  AppRaterController::LoadInitialValues();
  EXPECT_TRUE(log.Contains("[AppRaterController] Treating key: apprater_cond_extra as string"));

  // A complete document otherwise, but it lacks the extra key. The whole document is refused, and
  // the link comes from the base values again, not from the document.
  AppRaterController::SetConfig(Json(FullDocument()), "remote");
  EXPECT_TRUE(log.Contains(
      "[AppRaterController] Exception during remote config set, reloading base values\n Message: No required key in "
      "new config: apprater_cond_extra"));
  EXPECT_EQ(AppRaterController::ReviewUrl(), "https://example.org/base");
}

TEST_F(RaterConfig, RefusedDocumentsBringTheBaseValuesBack) {
  Values base = FullDocument();
  base["apprater_link"] = "https://example.org/base";
  BaseValues shipped(base);
  struct DocRow {
    std::string text;
    std::string logLine;
  };
  const std::string reload =
      "[AppRaterController] Exception during remote config set, reloading base values\n Message: ";
  // Two kinds of refusal with different messages: the first two documents parse but lack a
  // required key or its value, the last two do not have the expected format. A number is not
  // converted, so 5 as a link is refused.
  const std::vector<DocRow> rows = {
      {Json(Without(With(FullDocument(), "apprater_link", "https://example.org/doc"), "apprater_link")),
       reload + "No required key in new config: apprater_link"},
      {Json(With(With(FullDocument(), "apprater_link", "https://example.org/doc"), "apprater_cond_gamesession", "")),
       reload + "No value for required key in new config: apprater_cond_gamesession"},
      {"<html>not json</html>",
       "[AppRaterController] Invalid remote config format, reloading base values\n Message: The text is not a JSON "
       "object"},
      {R"({"apprater_link": 5})",
       "[AppRaterController] Invalid remote config format, reloading base values\n Message: The value of "
       "apprater_link is not a string"},
  };
  for (const DocRow& row : rows) {
    AppRaterController::Reset();
    AppRaterController::LoadInitialValues();
    // A good document is applied first, with a link of its own. This shows that a refusal goes
    // back to the base values and not to the last document that was accepted.
    AppRaterController::SetConfig(Json(With(FullDocument(), "apprater_link", "https://example.org/first")), "remote");
    ASSERT_EQ(AppRaterController::ReviewUrl(), "https://example.org/first");
    // Capturing starts only after the good document, so the first line in the log belongs to the
    // refused one.
    engine::LogCapture log;
    AppRaterController::SetConfig(row.text, "remote");
    EXPECT_TRUE(log.Contains(row.logLine)) << row.logLine;
    EXPECT_EQ(log.Lines().at(0).level, engine::LogLevel::Error);
    EXPECT_EQ(AppRaterController::ReviewUrl(), "https://example.org/base") << row.text;
    // Received only tells that a document came in, so it is true for a refused one as well.
    // Whether it could be used is reported separately in the debug text.
    EXPECT_EQ(AppRaterController::ConfigReceived(), true);
    EXPECT_NE(AppRaterController::GetDebugString().find("Config valid: false\n"), std::string::npos);
  }
}

namespace {
// Holds its one document back until the test lets it go.
struct SlowServer {
  backend::BackendServer server{PET_FIXTURES_DIR "/backend"};
  std::mutex mutex;
  std::condition_variable cv;
  // Guarded by the mutex, since the test sets it while the server's handler waits for it.
  bool released = false;
  int port = 0;
  explicit SlowServer(std::string body) {
    server.Route(
        "GET", "/rater.json",
        [this, body](const backend::Request&, backend::Reply& res) {
          std::unique_lock lock(mutex);
          // The predicate makes a release that comes before the request count as well. After 20
          // seconds the answer goes out anyway, so a test that stopped early cannot hold the
          // handler for good.
          cv.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
          res.body = body;
        },
        backend::RouteKind::Blocking);
    // The port is known only once the server has started, and Url depends on it.
    port = server.Start();
  }
  ~SlowServer() {
    // A handler that is still waiting must be let go before the server is stopped. Both happen
    // here, while the mutex and the condition variable still exist.
    Release();
    server.Stop();
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    // Notifying after the lock is given up lets the woken handler take the mutex at once.
    cv.notify_all();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/rater.json"; }
};
}  // namespace

TEST_F(RaterConfig, TheDownloadFailsWithoutAnAddressOrANetworkAndOnlyWaitsFiveSeconds) {
  BaseValues shipped(FullDocument());
  {
    engine::LogCapture log;
    AppRaterController::Reset();
    AppRaterController::LoadInitialValues();
    // The empty address replaces the one from the base values. The failure is known as soon as
    // DownloadConfig returns, without a frame in between.
    AppRaterController::LoadValues(With(FullDocument(), "apprater_config_url", ""));
    AppRaterController::DownloadConfig();
    EXPECT_EQ(AppRaterController::ConfigReceived(), false);
    EXPECT_TRUE(log.Contains("[AppRaterController] Remote config retrieval failed: Empty url"));
  }
  {
    engine::LogCapture log;
    net::Connectivity::SetOnline(false);
    AppRaterController::Reset();
    AppRaterController::SetConfigUrlOverride("http://127.0.0.1:1/rater.json");
    AppRaterController::DownloadConfig();
    EXPECT_EQ(AppRaterController::ConfigReceived(), false);
    EXPECT_TRUE(log.Contains("[AppRaterController] Remote config retrieval failed: No internet"));
    // The rest of the test needs the network again for its real request.
    net::Connectivity::SetOnline(true);
  }
  // `after` seconds of real time pass while the server still holds the
  // answer; it arrives while the download waits for its next look. Past the
  // budget it counts as too late.
  for (double after : {6.0, 4.0}) {
    SlowServer slow(Json(With(FullDocument(), "apprater_link", "https://example.org/downloaded")));
    engine::LogCapture log;
    AppRaterController::Reset();
    AppRaterController::LoadInitialValues();
    AppRaterController::SetConfigUrlOverride(slow.Url());
    AppRaterController::DownloadConfig();
    EXPECT_EQ(Check(), RaterShowResult::ConfigBeingDownloaded);
    Step(2);  // one frame's wait, then the request goes out
    ASSERT_EQ(net::HttpClient::ActiveCount(), 1u);
    // One single frame that lasts `after` seconds: 6 is beyond the budget of five seconds, 4 is
    // within it.
    Step(1, after);
    slow.Release();
    // Pumps the HTTP client without stepping the engine, so the answer arrives while the download
    // itself stands still. The loop gives up after about two seconds, 400 rounds of 5 ms.
    for (int i = 0; i < 400 && net::HttpClient::ActiveCount() > 0; ++i) {
      net::HttpClient::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(net::HttpClient::ActiveCount(), 0u) << "the answer arrived";
    // An empty value means that the download is still undecided; true and false are set only once
    // it has ended.
    EXPECT_FALSE(AppRaterController::ConfigReceived().has_value()) << "the download has not looked yet";
    Step(10);
    ASSERT_TRUE(AppRaterController::ConfigReceived().has_value()) << after;
    // The answer has arrived in both rounds, so only the elapsed time decides. After 6 seconds it
    // is dropped and the base link stays; after 4 seconds the downloaded link is used.
    if (after > 5.0) {
      EXPECT_EQ(AppRaterController::ConfigReceived(), false);
      EXPECT_TRUE(log.Contains("[DownloadManager] TimeOutError"));
      EXPECT_TRUE(log.Contains("[AppRaterController] Remote config retrieval failed: Timed out"));
      EXPECT_EQ(AppRaterController::ReviewUrl(), "https://example.org/review");
    } else {
      EXPECT_EQ(AppRaterController::ConfigReceived(), true);
      EXPECT_EQ(AppRaterController::ReviewUrl(), "https://example.org/downloaded");
    }
    Step(2);
    EXPECT_EQ(engine::Engine::Get().FindObject("DownloadManagerInstance"), nullptr)
        << "the object goes with its answer";
  }
}
