// Launches against hosts and saves that push at the limits: a bucket host
// that never answers, a content lock far larger than any real one, and
// counters saved at the largest int. The start-up goes on in each case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>

#include "backend/BackendServer.h"
#include "foundation/ContentLimitingSystem.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/save/NrbfString.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AtomicFile.h"
#include "tests/scenario/GameHarness.h"
#include "tests/support/SilentHost.h"
#include "tests/support/TrickleHost.h"

using namespace engine;

namespace {

bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }

// Shortens the client's stall limit for one test (the default is 10 s).
struct QuickStalls {
  explicit QuickStalls(double seconds) {
    net::RequestLimits quick;
    quick.stallSeconds = seconds;
    net::HttpClient::SetDefaultLimits(quick);
  }
  ~QuickStalls() { net::HttpClient::SetDefaultLimits(net::RequestLimits{}); }
};

using testsupport::SilentHost;

}  // namespace

TEST(StartupLimits, ABucketHostThatNeverAnswersFailsItsRequestsAndTheStartUpGoesOn) {
  SilentHost silent;
  QuickStalls quick(0.5);
  harness::GameHarness h;
  LogCapture log;
  h.Configure();
  net::Endpoints::Current().storageUrl = silent.url();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 60, "MainMenu past the new-version check"));
  ASSERT_TRUE(h.RunUntilReal([&] { return log.Contains("[ContentLimitingSystem] Error: Request timeout"); }, 60,
                             "the content lock's request to fail"));
  EXPECT_FALSE(ContentLimitingSystem::Instance()->IsAllowed(5, SpecialEventObjectType::ITEM));
}

// Remote files, the ads document and the remote configuration from a host
// that trickles a byte every 0.2 s and never finishes: no request stalls, so
// only the total limits end them, each as a failed download, and the home
// comes up. With the limits shortened to 1 s (the season file's to 4 s) the
// slowest chain of downloads the start-up waits on takes well under 20 s.
TEST(StartupLimits, HostsThatTrickleForEverFailAtTheTotalLimitAndTheHomeComesUp) {
  testsupport::TrickleHost trickle(std::chrono::milliseconds(200));
  net::RequestLimits quick;
  quick.stallSeconds = 5;
  quick.totalSeconds = 1;
  net::HttpClient::SetDefaultLimits(quick);
  struct Restore {
    ~Restore() { net::HttpClient::SetDefaultLimits(net::RequestLimits{}); }
  } restore;
  harness::GameHarness h;
  LogCapture log;
  h.Configure();
  net::Endpoints::Current().storageUrl = trickle.url();
  net::Endpoints::Current().adsSettingsUrl = trickle.url("/ads/settings.json");
  net::Endpoints::Current().remoteConfigUrl = trickle.url("/remote_config.json");
  const auto start = std::chrono::steady_clock::now();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 20, "MainMenu past the trickled downloads"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_GT(trickle.accepted(), 8) << "every download went to the trickling host";
  EXPECT_TRUE(log.ContainsSubstring("could not be downloaded")) << "the league files failed as failed downloads";
  ASSERT_TRUE(h.RunUntilReal([&] { return log.Contains("[ContentLimitingSystem] Error: Request timeout"); }, 10,
                             "the content lock's request to fail"));
}

TEST(StartupLimits, AContentLockPastItsCapFailsAsAFailedDownload) {
  backend::BackendServer bucket{PET_FIXTURES_DIR "/backend"};
  bucket.Route("GET", "/configs_global/pet_1.0v1_content_lock.json", [](const backend::Request&, backend::Reply& res) {
    res.contentType = "application/octet-stream";
    res.body = std::string((size_t{1} << 20) + 1, ' ');
  });
  bucket.Route("GET", "/configs_global/pet_1.0v1_new_app_version_popup_config.txt",
               [](const backend::Request&, backend::Reply& res) {
                 res.contentType = "text/plain";
                 res.body = R"({"show_popup":false})";
               });
  int port = bucket.Start();

  {
    harness::GameHarness h;
    LogCapture log;
    h.Configure();
    net::Endpoints::Current().storageUrl = "http://127.0.0.1:" + std::to_string(port);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 60, "MainMenu"));
    ASSERT_TRUE(h.RunUntilReal(
        [&] { return log.Contains("[ContentLimitingSystem] Error: " + std::string(net::kBodyTooLarge)); }, 60,
        "the content lock to be refused"));
    EXPECT_FALSE(ContentLimitingSystem::Instance()->IsAllowed(5, SpecialEventObjectType::ITEM));
  }
  bucket.Stop();
}

TEST(StartupLimits, CountersSavedAtTheLargestIntStayThere) {
  auto dir = harness::MakeTempDir();
  harness::GameHarness::Options options;
  options.dataDir = dir.string();
  {
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    h.Stop();
  }
  auto bytes = storage::ReadFile(dir / "game_data.pso");
  ASSERT_TRUE(bytes);
  auto json = nlohmann::ordered_json::parse(*nrbf::ReadString(*bytes));
  json["accountData"]["gameSession"] = INT_MAX;
  ASSERT_TRUE(storage::WriteFileAtomic(dir / "game_data.pso", nrbf::WriteString(json.dump())));
  {
    harness::GameHarness h(options);
    h.Configure();
    PlayerSettings::SaveInt(PlayerSettings::kAppLaunched, INT_MAX);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    EXPECT_EQ(GameData::accountData().gameSession, INT_MAX);
    EXPECT_EQ(PlayerSettings::LoadInt(PlayerSettings::kAppLaunched, 0), INT_MAX);
    EXPECT_TRUE(PlayerSettings::AppHasLanuchedFirstTime());
    h.Stop();
  }
  std::filesystem::remove_all(dir);
}
