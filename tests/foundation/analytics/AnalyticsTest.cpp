/*
 * Checks what the analytics and attribution code sends by putting recording clients in the global
 * service slots and reading back the events they collected. AnalyticsManager's static calls build
 * named events, and EventsAnalytics decides which platform also gets the parameters. The
 * attribution tests build on the same fixture and start AppsFlyerManager with or without a key in
 * the environment. A captured log shows what was written to the console. Both managers need
 * setting up first: events go nowhere without an AnalyticsManager, and ad rewards are heard only
 * after a frame has run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/AppsFlyer.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "libs/ZNT/ProjectPluginParameters.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/storage/Resources.h"
#include "tests/support/SteppedEngineTest.h"

namespace {
using services::AnalyticsParameter;
using services::AnalyticsValue;

// Keeps a plain pointer to the recording client, which the service slot owns; the pointer is good
// only until TearDown resets that slot.
struct AnalyticsFixture : testsupport::SteppedEngineTest {
  services::RecordingAnalytics* analytics = nullptr;
  engine::LogCapture log;
  void SetUp() override {
    SteppedEngineTest::SetUp();
    auto client = std::make_unique<services::RecordingAnalytics>();
    analytics = client.get();
    services::Analytics::Set(std::move(client));
  }
  void TearDown() override {
    // The base tear-down runs while the recording client is still installed, and only then is the
    // client taken out.
    SteppedEngineTest::TearDown();
    services::Analytics::Reset();
  }
  AnalyticsManager* AddManager() {
    return engine::SceneObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
  }
};

struct Expected {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

// Compares position by position, so the same parameters in another order do not match.
bool SameParameters(const std::vector<AnalyticsParameter>& a, const std::vector<AnalyticsParameter>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
  return true;
}
}  // namespace

TEST_F(AnalyticsFixture, EveryCatalogueEventHasItsExactNameAndParameters) {
  // Without a manager in the scene the calls in the table would send nothing.
  AddManager();
  // The names follow no single pattern, so each is spelled out. Energy gives consume_energy_3,
  // while starvation and hygiene keep an x before the number. Ids go into the name, as in
  // purchase_skin_dino_105, but scores, elo and shard counts travel as 64-bit integer parameters.
  // Out-of-range input is passed on as it is: -1 gives consume_energy_-1, and NONE gives
  // minigame_NONE.
  const std::vector<std::pair<std::function<void()>, Expected>> table = {
      {[] { AnalyticsManager::consume_energy_x(3); }, {"consume_energy_3", {}}},
      {[] { AnalyticsManager::consume_starvation_x(3); }, {"consume_starvation_x3", {}}},
      {[] { AnalyticsManager::consume_hygiene_x(7); }, {"consume_hygiene_x7", {}}},
      {[] { AnalyticsManager::consume_ad(); }, {"consume_ad", {}}},
      {[] { AnalyticsManager::minigame_x(MinigameType::ORB); }, {"minigame_ORB", {}}},
      {[] { AnalyticsManager::minigame_x(MinigameType::RISE); }, {"minigame_RISE", {}}},
      {[] { AnalyticsManager::minigame_victory_x(MinigameType::SUBWAY, 1200, 25); },
       {"minigame_victory_SUBWAY", {{"minigame_score", int64_t{1200}}, {"minigame_elo", int64_t{25}}}}},
      {[] { AnalyticsManager::minigame_defeat_x(MinigameType::BATTLE, 0, 1000); },
       {"minigame_defeat_BATTLE", {{"minigame_score", int64_t{0}}, {"minigame_elo", int64_t{1000}}}}},
      {[] { AnalyticsManager::minigame_respawn_hard_x(MinigameType::MATCH); }, {"minigame_respawn_hard_MATCH", {}}},
      {[] { AnalyticsManager::minigame_respawn_ad_x(MinigameType::KNIVES); }, {"minigame_respawn_ad_KNIVES", {}}},
      {[] { AnalyticsManager::combat_simulation(); }, {"combat_simulation", {}}},
      {[] { AnalyticsManager::combat_qte_attack(); }, {"combat_qte_attack", {}}},
      {[] { AnalyticsManager::combat_qte_block(); }, {"combat_qte_block", {}}},
      {[] { AnalyticsManager::minigame_buy_powerup_x(12); }, {"minigame_buy_powerup_12", {}}},
      {[] { AnalyticsManager::minigame_use_powerup_x(0); }, {"minigame_use_powerup_0", {}}},
      {[] { AnalyticsManager::chest_obtain(); }, {"chest_obtain", {}}},
      {[] { AnalyticsManager::level_up_dino(3); }, {"level_up_dino", {{"level_count", int64_t{3}}}}},
      {[] { AnalyticsManager::level_up_dino_3(); }, {"level_up_dino_3", {}}},
      {[] { AnalyticsManager::complete_daily_task_x(4); }, {"complete_daily_task_4", {}}},
      {[] { AnalyticsManager::purchase_skin_dino_x(105); }, {"purchase_skin_dino_105", {}}},
      {[] { AnalyticsManager::obtain_shards_item_x(105, 20); },
       {"obtain_shards_item_105", {{"shards_count", int64_t{20}}}}},
      {[] { AnalyticsManager::purchase_skin_house_x(11); }, {"purchase_skin_house_11", {}}},
      {[] { AnalyticsManager::purchase_autocare_dino_x(2); }, {"purchase_autocare_dino_2", {}}},
      {[] { AnalyticsManager::purchase_dino_pass(); }, {"purchase_dino_pass", {}}},
      {[] { AnalyticsManager::basic_tutorial_step_done(2, 1); }, {"tutorial_done_2_1", {}}},
      {[] { AnalyticsManager::content_tutorial_step_done("4_2_a"); }, {"content_tutorial_done_4_2_a", {}}},
      {[] { AnalyticsManager::minigame_x(MinigameType::NONE); }, {"minigame_NONE", {}}},
      {[] { AnalyticsManager::consume_energy_x(-1); }, {"consume_energy_-1", {}}},
  };
  for (const auto& [call, expected] : table) {
    // Cleared for each row, so the count of one below belongs to this call alone.
    analytics->Clear();
    call();
    // Has to stop the test on failure, because the next lines read the first event.
    ASSERT_EQ(analytics->events().size(), 1u) << expected.name;
    EXPECT_EQ(analytics->events()[0].name, expected.name);
    EXPECT_TRUE(SameParameters(analytics->events()[0].parameters, expected.parameters)) << expected.name;
  }
}

TEST_F(AnalyticsFixture, ConsoleLinesFollowTheDebugModeAndNothingHappensWithoutTheManager) {
  // Before the boot scene's manager exists: nothing sent, nothing written.
  AnalyticsManager::level_up_dino(4);
  EXPECT_TRUE(analytics->events().empty());
  EXPECT_TRUE(log.Lines().empty());

  // From here on the same call is both sent and logged.
  AnalyticsManager* manager = AddManager();
  AnalyticsManager::level_up_dino(4);
  AnalyticsManager::chest_obtain();
  EXPECT_TRUE(log.Contains(
      "[AnalyticsManager] [ServiceAnalytics]  Name: level_up_dino Parameters: level_count: 4; SendParametersPlatform: "
      "ServiceAnalytics"));
  // An event without parameters leaves out the whole Parameters part of the line, rather than
  // printing an empty one.
  EXPECT_TRUE(
      log.Contains("[AnalyticsManager] [ServiceAnalytics]  Name: chest_obtain SendParametersPlatform: "
                   "ServiceAnalytics"));

  // Emptied first, so that the check for no lines covers only the call made with DebugMode off.
  log.Clear();
  manager->DebugMode = false;
  AnalyticsManager::chest_obtain();
  // One event from before the switch and one from after it: DebugMode silences the console line
  // but not the sending.
  EXPECT_EQ(analytics->EventsNamed("chest_obtain").size(), 2u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsFixture, EventsSendTheirParametersByTypeOnlyToTheServicePlatforms) {
  AddManager();
  // A second recorder in the engine's own slot lets the test tell the two destinations apart.
  auto engineClient = std::make_unique<services::RecordingAnalytics>();
  services::RecordingAnalytics* engineEvents = engineClient.get();
  services::EngineAnalytics::Set(std::move(engineClient));
  EventsAnalytics both("mixed", EventsAnalytics::PlatformType::AllAnalytics);
  // The int arrives as a 64-bit integer and the float as a double; 0.5 is exact in both floating
  // types, so plain equality works. The empty value is accepted and appears in the log as "none:
  // ;", but is not sent.
  EXPECT_TRUE(both.AddParameter("i", 1));
  EXPECT_TRUE(both.AddParameter("f", 0.5f));
  EXPECT_TRUE(both.AddParameter("s", std::string("x")));
  EXPECT_TRUE(both.AddParameter("none", std::monostate{}));
  // The refused call changes nothing: the value sent and logged for i is still 1.
  EXPECT_FALSE(both.AddParameter("i", 2));  // each name once
  both.SendAll();
  ASSERT_EQ(analytics->events().size(), 1u);
  EXPECT_TRUE(
      SameParameters(analytics->events()[0].parameters, {{"i", int64_t{1}}, {"f", 0.5}, {"s", std::string("x")}}));
  EXPECT_TRUE(
      log.Contains("[AnalyticsManager] [EngineAnalytics] [ServiceAnalytics]  Name: mixed Parameters: i: 1;f: "
                   "0.5;s: x;none: ; SendParametersPlatform: AllAnalytics"));

  EventsAnalytics engineOnly("engine_only", EventsAnalytics::PlatformType::EngineAnalytics);
  engineOnly.AddParameter("i", 1);
  // The event itself still goes out, but without its parameter, because its platform type names
  // only the engine's analytics.
  engineOnly.SendServiceAnalytics(false);
  EXPECT_TRUE(analytics->events().back().parameters.empty());

  // The engine's own analytics gets the parameters only for its platforms.
  ASSERT_EQ(engineEvents->events().size(), 1u);  // from SendAll
  // Three of the four added parameters, as the empty one is dropped here too.
  EXPECT_EQ(engineEvents->events()[0].parameters.size(), 3u);
  engineOnly.SendEngineAnalytics(false);
  EXPECT_EQ(engineEvents->events().back().parameters.size(), 1u);
  // The mirror case: sent to the engine's client, an event meant for the service platform arrives
  // with no parameters.
  EventsAnalytics serviceOnly("service_only", EventsAnalytics::PlatformType::ServiceAnalytics);
  serviceOnly.AddParameter("i", 1);
  serviceOnly.SendEngineAnalytics(false);
  EXPECT_TRUE(engineEvents->events().back().parameters.empty());
  // The fixture's TearDown resets only the service client, so this slot has to be emptied here.
  services::EngineAnalytics::Reset();
}

// ---- install attribution ------------------------------------------------------

namespace {
// Adds a recording attribution client and makes sure that no key is configured, neither in
// resources nor in the environment. A test that wants a key sets it before calling Init.
struct AttributionFixture : AnalyticsFixture {
  services::RecordingAttribution* attribution = nullptr;
  void SetUp() override {
    AnalyticsFixture::SetUp();
    auto client = std::make_unique<services::RecordingAttribution>();
    attribution = client.get();
    services::Attribution::Set(std::move(client));
    // No plug-in parameter resources here.
    storage::Resources::SetRoot(std::string(PET_FIXTURES_DIR) + "/localization");
    // Loads again after the root has changed, so that parameters from an earlier root do not stay
    // in the shared instance.
    ZNT::ProjectPluginParameters::ParameterManager::Instance().LoadConfig();
    // A key in the shell that runs the tests would otherwise switch attribution on.
    unsetenv("PET_APPSFLYER_DEV_KEY");
  }
  void TearDown() override {
    // Environment variables outlive a test, so a key set in its body is removed here.
    unsetenv("PET_APPSFLYER_DEV_KEY");
    AnalyticsFixture::TearDown();
    services::Attribution::Reset();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the frame runs, so the frame sees a step of 1/60 s.
      clock->Advance(1.0 / 60);
      engine::Engine::Get().RunFrame();
    }
  }
};
}  // namespace

TEST_F(AttributionFixture, TheKeyFromTheEnvironmentStartsTheClientAndIsNeverLogged) {
  const std::string key = "dev-key-7f3a9c";
  // Must happen before Init, which looks the key up; the final 1 overwrites a value already
  // present.
  setenv("PET_APPSFLYER_DEV_KEY", key.c_str(), 1);
  ASSERT_TRUE(ZNT::AppsFlyer::AppsFlyerManagerPluginParametersExtensions::Init(AppsFlyerManager::Instance(), false));
  EXPECT_TRUE(attribution->initialized());
  EXPECT_TRUE(attribution->DevKeyEquals(key));
  EXPECT_EQ(attribution->appId(), "");  // no "apple_id": empty, and nothing said about it
  EXPECT_EQ(attribution->startCount(), 1);
  EXPECT_EQ(AppsFlyerManager::Instance()->Config().AppsFlyerDevId, key);
  EXPECT_FALSE(AppsFlyerManager::Instance()->Config().GetConversionData);
  // Searches each captured line, so the key may not appear even as part of a longer message.
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(key), std::string::npos) << line;
  EXPECT_FALSE(log.ContainsSubstring("license_key"));
  EXPECT_FALSE(log.ContainsSubstring("apple_id"));

  // One earned reward, one event; other ad types send nothing.
  Step();
  // Type 1 is reported as Rewarded, 0 as Interstitial, and 2 sends nothing, so three raises leave
  // two events in the order they were raised.
  AppsFlyerManager::AdRewardEarned().Raise(1);
  AppsFlyerManager::AdRewardEarned().Raise(0);
  AppsFlyerManager::AdRewardEarned().Raise(2);
  ASSERT_EQ(attribution->events().size(), 2u);
  EXPECT_EQ(attribution->events()[0].name, "af_ad_view");
  EXPECT_EQ(attribution->events()[0].values.at("af_adrev_ad_type"), "Rewarded");
  EXPECT_EQ(attribution->events()[1].values.at("af_adrev_ad_type"), "Interstitial");
}

TEST_F(AttributionFixture, WithoutAKeyAttributionStaysOffAndSaysSoOnce) {
  EXPECT_FALSE(ZNT::AppsFlyer::AppsFlyerManagerPluginParametersExtensions::Init(AppsFlyerManager::Instance(), false));
  EXPECT_FALSE(attribution->initialized());
  EXPECT_EQ(attribution->startCount(), 0);
  // Exactly one line: a missing key is reported, but not repeated.
  EXPECT_EQ(log.Count("No key configured: appsflyer_dev_key"), 1u);
}
