// The rate-the-app popup as a player meets it: nothing in the first two
// start-ups, then, after two minigames from the arcade, the popup the first
// time the home gives the bottom menu back; the answers tapped on it, the
// rewards in the save, the review link, and what later start-ups do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendServer.h"
#include "foundation/GameSessionInfo.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "home/popups/PopupNewAppVersion.h"
#include "platform/engine/Log.h"
#include "platform/net/Endpoints.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "services/rater/AppRaterController.h"
#include "services/rater/StandardRater.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using UI::Popups::RaterPopup;
using ZNT::Rater::RaterShowResult;
using ZNT::Rater::Controller::AppRaterController;

namespace {

constexpr const char* kArcade = "HomeCanvas/Screens/Playroom/ArcadePanel/";

bool InScene(const char* name) { return engine::Engine::Get().activeScene().name == name; }

nlohmann::json BackendDocument() {
  std::ifstream in(PET_SOURCE_DIR "/backend/docs/rater_config.json");
  return nlohmann::json::parse(in);
}

// Serves a rater document of the test's own in place of the backend's.
struct DocumentServer {
  backend::BackendServer server{PET_SOURCE_DIR "/backend"};
  std::string url;
  explicit DocumentServer(nlohmann::json doc) {
    std::string body = doc.dump();
    server.Route("GET", "/rater.json", [body](const backend::Request&, backend::Reply& res) { res.body = body; });
    url = "http://127.0.0.1:" + std::to_string(server.Start()) + "/rater.json";
  }
  ~DocumentServer() { server.Stop(); }
};

// What the rater reported, caught in place of the game's reporter (which
// sends nothing).
std::vector<std::pair<std::string, std::string>>& Reports() {
  static std::vector<std::pair<std::string, std::string>> r;
  return r;
}

class RaterScenario : public ::testing::Test {
 protected:
  std::filesystem::path dir = harness::MakeTempDir();
  std::unique_ptr<harness::GameHarness> h;
  std::string raterUrl;  // empty: the embedded backend's document

  void TearDown() override {
    if (h) h->Stop();
    h.reset();
    std::filesystem::remove_all(dir);
  }

  // One start-up to the home, with the rater's document settled.
  void Launch() {
    if (h) h->Stop();
    harness::GameHarness::Options options;
    options.dataDir = dir.string();
    h = std::make_unique<harness::GameHarness>(options);
    h->Configure();
    // Set-up: the rater's endpoint, as PET_RATER_URL would set it.
    if (!raterUrl.empty()) net::Endpoints::Current().raterUrl = raterUrl;
    scenario::BootToHome(*h);
    ASSERT_TRUE(h->RunUntilReal(
        [] {
          return AppRaterController::ConfigReceived().has_value() ||
                 !AppRaterController::GetDebugString().starts_with("Config download attempted: true");
        },
        30, "the rater's document"));
    // Set-up: catch the reports.
    Reports().clear();
    StandardRater::Instance()->SetAnalyticsAction(
        [](const std::string& c, const std::string& a) { Reports().emplace_back(c, a); });
    services::Application::ClearOpenedUrls();
  }

  // Into the playroom and open its arcade, as a finger would.
  void OpenArcade() {
    ASSERT_TRUE(h->Tap("HomeCanvas/BottomMenu/PlayroomButton"));
    ASSERT_TRUE(h->Tap("HomeCanvas/Screens/Playroom/ArcadeButton"));
    h->Step();
  }

  // A minigame started from its tile, then back home, whose start opens the
  // arcade again.
  void PlayOneMinigame() {
    ASSERT_TRUE(h->Tap(std::string(kArcade) + "MainPanel/Minigame1"));
    ASSERT_TRUE(h->RunUntil([] { return InScene("MinigameMatch"); }, 600, "the minigame's scene"));
    // Set-up: the run itself is not what this test is about.
    SceneManagerHelper::LoadMainMenu();
    ASSERT_TRUE(h->RunUntil(scenario::HomeUp, 600, "back home"));
    h->Step(3);
  }

  // Leaves the arcade: the home gives the bottom menu back.
  void CloseArcade() {
    ASSERT_TRUE(h->Tap(std::string(kArcade) + "MainPanel/BackButton"));
    h->StepSeconds(1.0);
  }

  RaterPopup* WaitForRater() {
    h->RunUntil([] { return scenario::ActivePopupAs<RaterPopup>() != nullptr; }, 300, "the rater popup");
    h->StepSeconds(1.0);  // its entrance
    return scenario::ActivePopupAs<RaterPopup>();
  }

  void Answer(RaterPopup* popup, const char* button) {
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* b = popup->gameObject().Find(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(h->Tap(b)) << button;
    h->Step(3);
  }

  bool RaterOpen() { return scenario::ActivePopupAs<RaterPopup>() != nullptr; }
};

TEST_F(RaterScenario, TheThirdStartUpAfterTwoGamesShowsThePopupAndAHighRatingPaysAndOpensTheLink) {
  const nlohmann::json doc = BackendDocument();
  for (int launch = 1; launch <= 2; ++launch) {
    Launch();
    EXPECT_EQ(GameData::accountData().gameSession, launch);
    OpenArcade();
    PlayOneMinigame();
    PlayOneMinigame();
    CloseArcade();
    EXPECT_FALSE(RaterOpen()) << "launch " << launch;
    EXPECT_EQ(StandardRater::Instance()->GetDebugResultForTrigger("show_apprater_1"),
              RaterShowResult::ConditionsNotSatisfied);
  }

  Launch();
  EXPECT_NE(AppRaterController::GetDebugString().find("Received config: true\nConfig valid: true\n"), std::string::npos)
      << AppRaterController::GetDebugString();
  OpenArcade();
  PlayOneMinigame();
  EXPECT_FALSE(RaterOpen()) << "one game is not enough";
  PlayOneMinigame();
  EXPECT_EQ(GameSessionInfo::totalGameCount, 2);
  CloseArcade();
  RaterPopup* popup = WaitForRater();
  ASSERT_NE(popup, nullptr);
  const int soft = std::stoi(doc["apprater_reward_soft"].get<std::string>());
  const int hard = std::stoi(doc["apprater_reward_hard"].get<std::string>());
  EXPECT_EQ(popup->softLabel->text, std::to_string(soft));
  EXPECT_EQ(popup->hardLabel->text, std::to_string(hard));

  const int softBefore = GameData::accountData().soft;
  const int hardBefore = GameData::accountData().hard;
  engine::LogCapture log;
  Answer(popup, "HighButton");
  EXPECT_FALSE(RaterOpen());
  EXPECT_EQ(storage::PreferenceStore::GetInt("Rater"), 1);
  EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, std::string>>{{"rater", "high"}}));
  // In-app review is on: no store answers here, the watcher saw no dialog,
  // and the link opens as the fallback.
  ASSERT_TRUE(h->RunUntil([] { return !services::Application::lastOpenedUrl().empty(); }, 120, "the review link"));
  EXPECT_EQ(services::Application::lastOpenedUrl(), doc["apprater_link"].get<std::string>());
  EXPECT_TRUE(log.Contains("[ReviewTest] RequestFlowOperation"));
  EXPECT_FALSE(log.Contains("[ReviewTest] appReviewFounded_2 : true"));

  // Back from the store: reported once.
  h->engine().SetApplicationPaused(true);
  h->engine().SetApplicationPaused(false);
  h->engine().SetApplicationPaused(true);
  h->engine().SetApplicationPaused(false);
  EXPECT_EQ(Reports().back(), (std::pair<std::string, std::string>{"rater", "came_back_after_high"}));
  EXPECT_EQ(Reports().size(), 2u);
  // The pause wrote the save.
  nlohmann::json save = h->ReadSaveJson();
  EXPECT_EQ(save["accountData"]["soft"], softBefore + soft);
  EXPECT_EQ(save["accountData"]["hard"], hardBefore + hard);

  Launch();
  EXPECT_NE(AppRaterController::GetDebugString().find("Config download attempted: false\n"), std::string::npos)
      << "a rated player's game fetches no document";
  OpenArcade();
  PlayOneMinigame();
  PlayOneMinigame();
  CloseArcade();
  EXPECT_FALSE(RaterOpen());
  EXPECT_EQ(StandardRater::Instance()->GetDebugResultForTrigger("show_apprater_1"), RaterShowResult::AlreadyRated);
}

// A document that shows the popup at the first bottom menu of every start-up.
nlohmann::json AtOnce(nlohmann::json doc) {
  doc["apprater_cond_gamesession"] = "1";
  doc["apprater_cond_game_counter"] = "0";
  return doc;
}

TEST_F(RaterScenario, WithInAppReviewOffAHighRatingOpensTheLinkAtOnce) {
  nlohmann::json doc = AtOnce(BackendDocument());
  doc["apprater_inAppReviewApi_enabled"] = "false";
  doc["apprater_link"] = "https://example.org/rate-us";
  DocumentServer server(doc);
  raterUrl = server.url;
  Launch();
  OpenArcade();
  CloseArcade();
  RaterPopup* popup = WaitForRater();
  engine::LogCapture log;
  Answer(popup, "HighButton");
  EXPECT_EQ(services::Application::lastOpenedUrl(), "https://example.org/rate-us");
  EXPECT_FALSE(log.ContainsSubstring("[ReviewTest]"));
  EXPECT_EQ(storage::PreferenceStore::GetInt("Rater"), 1);
}

TEST_F(RaterScenario, ALinkThatIsNoWebOrStoreLinkIsNotOpened) {
  nlohmann::json doc = AtOnce(BackendDocument());
  doc["apprater_inAppReviewApi_enabled"] = "false";
  doc["apprater_link"] = "file:///etc/passwd";
  DocumentServer server(doc);
  raterUrl = server.url;
  Launch();
  OpenArcade();
  CloseArcade();
  engine::LogCapture log;
  Answer(WaitForRater(), "HighButton");
  EXPECT_EQ(services::Application::lastOpenedUrl(), "");
  EXPECT_TRUE(log.Contains("[StandardRater] The review link is not an http(s) or store link: nothing is opened"));
}

TEST_F(RaterScenario, LaterThreeTimesNeverAsksAgainAndWithoutALimitNothingIsCounted) {
  for (const char* limit : {"3", "0"}) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    nlohmann::json doc = AtOnce(BackendDocument());
    doc["apprater_not_now_never_show"] = limit;
    DocumentServer server(doc);
    raterUrl = server.url;
    const int answers = std::string(limit) == "3" ? 3 : 1;
    for (int i = 1; i <= answers; ++i) {
      Launch();
      OpenArcade();
      CloseArcade();
      Answer(WaitForRater(), "LaterButton");
      EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, std::string>>{{"rater", "later"}}));
      if (answers == 3)
        EXPECT_EQ(storage::PreferenceStore::GetInt("RaterSkips"), i == 3 ? -1 : i) << "answer " << i;
      else
        EXPECT_FALSE(storage::PreferenceStore::HasKey("RaterSkips")) << "no limit: nothing stored";
    }
    Launch();
    OpenArcade();
    CloseArcade();
    h->StepSeconds(1.0);
    if (answers == 3) {
      EXPECT_FALSE(RaterOpen()) << "never again";
      EXPECT_EQ(StandardRater::Instance()->GetDebugResultForTrigger("show_apprater_1"),
                RaterShowResult::SkippedTooManyTimes);
    } else {
      EXPECT_NE(WaitForRater(), nullptr) << "without a limit it asks again";
    }
    h->Stop();
    h.reset();
  }
}

}  // namespace
