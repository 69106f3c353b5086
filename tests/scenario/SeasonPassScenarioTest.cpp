// The season pass as a player meets it on the server clock: points from a
// claimed daily task and from finished minigames fill the free track, the
// premium track bought in the tab fills too, claiming pays once, the season
// ends at its end date, the premium is then refused, and the next launch's
// season-end popup lists exactly what was left unclaimed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/DailyTasksManager.h"
#include "economy/DazeRediManager.h"
#include "economy/DazerediShopPanel.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "home/shell/MenuController.h"
#include "home/popups/PopupSetUps.h"
#include "libs/Localization/LocalizationManager.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFind.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/scenario/Reach.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace {

using namespace std::chrono;

// 31 March 2027, 22:00 UTC: two hours before the season of the first
// quarter of 2027 ends (season 9 of the shipped file).
system_clock::time_point LateInTheSeason() { return sys_days{year{2027} / 3 / 31} + hours{22}; }

bool HomeReady() {
  return engine::Engine::Get().activeScene().name == "MainMenu" && MenuController::Instance() &&
         DinoManager::Instance() && DazeRediManager::Instance() && DazeRediManager::Instance()->IsInitialized;
}

// The season-end popup as the home shows it: it lists the two queues and, on
// closing, pays them and closes the season.
struct SeenAtSeasonEnd {
  std::vector<int> free, premium;
  std::vector<dazeredi_rewards> rewards;
  int opened = 0;
};
SeenAtSeasonEnd& seen() {
  static SeenAtSeasonEnd s;
  return s;
}

class SeasonEndPopup : public hometest::TestPopup, public UI::Popups::PopupDazerediEndSetUp {
 public:
  void Init() override {
    DazeRediManager* pass = DazeRediManager::Instance();
    SeenAtSeasonEnd& s = seen();
    s.free = pass->freeRewardsToClaim();
    s.premium = pass->premiumRewardsToClaim();
    for (int id : s.free) s.rewards.push_back(*pass->GetDazeRediTier(id)->rewards_free);
    for (int id : s.premium) s.rewards.push_back(*pass->GetDazeRediTier(id)->rewards_premium);
    ++s.opened;
    Show("season end");
  }
  void ClosePopup() override {
    DazeRediManager* pass = DazeRediManager::Instance();
    pass->ClaimUnclaimedRewards();
    pass->EndDazeredi();
    TestPopup::ClosePopup();
  }
};

void RegisterSeasonEndPopup() {
  engine::Engine::Get().RegisterTemplate("PopupDazerediEnd",
                                         [](engine::SceneObject& root) { root.AddComponent<SeasonEndPopup>(); });
}

// The season tab on a panel of its own on the home canvas, as the shop screen
// will hold it.
DazerediShopPanel* OpenSeasonTab() {
  engine::SceneObject* canvas = ui::FindByPath("HomeCanvas");
  EXPECT_NE(canvas, nullptr);
  engine::SceneObject* panel = ui::CreateUiObject("SeasonTab", canvas);
  ui::GetRectTransform(panel)->SetSizeDelta({1080, 1920});
  return DazerediShopPanel::Build(*panel);
}

}  // namespace

TEST(SeasonPassScenario, PointsFillBothTracksClaimsPayOnceAndTheSeasonEndPopupListsTheRest) {
  const std::string dir = harness::MakeTempDir().string();
  int softBeforeEnd = 0, hardBeforeEnd = 0, taskID = -1;
  std::vector<int> freeLeft, premiumLeft;
  {
    harness::GameHarness::Options o;
    o.dataDir = dir;
    o.deviceStart = LateInTheSeason();
    harness::GameHarness h(o);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
    // Past the tutorial, so the next launch's home entry shows its popups.
    PlayerSettings::MainTutorialStep(100);
    DazeRediManager* pass = DazeRediManager::Instance();
    ASSERT_TRUE(pass->IsDazeRediActive());
    EXPECT_EQ(GameData::accountData().dazerediID, 9);
    const auto& tiers = pass->GetDazeRediTierList();
    ASSERT_GE(tiers.size(), 3u);
    const int points = TSV::Data().constants.minigame_dazeredi_add;
    ASSERT_GT(points, 0);

    // A claimed daily task pays its season points.
    DailyTasksManager* tasks = DailyTasksManager::Instance();
    ASSERT_FALSE(tasks->dailyTasks().empty());
    DailyTaskData& first = tasks->dailyTasks().front();
    taskID = first.task_id;
    const dailytask_config* definition = tasks->GetDailyTaskConfig(first.task_id);
    ASSERT_NE(definition, nullptr);
    DailyTasksManager::Complete(first);
    tasks->ClaimTaskReward(first);
    EXPECT_EQ(pass->GetPoints(), definition->reward_dazeredi_points);

    // Finished minigames add the table's points until the third tier is
    // passed: every crossed tier's free reward waits, none of the premium.
    while (pass->GetPoints() < tiers[2].points_required) pass->AddPoints(points);
    EXPECT_EQ(pass->CurrentTierID(), 3);
    EXPECT_EQ(pass->freeRewardsToClaim(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(pass->premiumRewardsToClaim().empty());

    // The tab: buying premium for hard currency queues every reached tier's
    // premium reward.
    DazerediShopPanel* tab = OpenSeasonTab();
    h.Step(2);
    ASSERT_EQ(tab->dazerediBoxes.size(), tiers.size());
    // A task's reward can bring a chest whose popup opens over the tab: the
    // player closes what opened first.
    scenario::SeePopupsThrough(h);
    ShopManager::Instance()->CreditBalance(pass->GetPremiumCost() + 50, CurrencyType::HARD);
    const int hard = ShopManager::Instance()->GetBalance(CurrencyType::HARD);
    ASSERT_TRUE(h.Tap(&tab->bttnBuyPremium->gameObject()));
    EXPECT_TRUE(pass->IsPremiumUnlocked());
    EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::HARD), hard - pass->GetPremiumCost());
    EXPECT_FALSE(tab->bttnBuyPremium->gameObject().activeSelf());
    const int tier = pass->CurrentTierID();
    std::vector<int> reached;
    for (int id = 1; id <= tier; ++id)
      if (pass->GetDazeRediTier(id)->rewards_premium) reached.push_back(id);
    EXPECT_EQ(pass->premiumRewardsToClaim(), reached);

    // Claiming tier 1 in its row pays both tracks once.
    DazerediShopBox* row1 = tab->dazerediBoxes.front().get();
    ASSERT_EQ(row1->tierID, 1);
    ASSERT_TRUE(row1->bttnClaim->gameObject().activeSelf());
    const int soft = ShopManager::Instance()->GetBalance(CurrencyType::SOFT);
    ASSERT_TRUE(h.Tap(&row1->bttnClaim->gameObject()));
    EXPECT_FALSE(row1->bttnClaim->gameObject().activeSelf());
    const dazeredi_tier* t1 = pass->GetDazeRediTier(1);
    EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::SOFT),
              soft + t1->rewards_free->reward_soft + t1->rewards_premium->reward_soft);
    // The claim is gone once paid: no finger reaches it for a second pay.
    EXPECT_FALSE(scenario::Reachable(&row1->bttnClaim->gameObject()));
    EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::SOFT),
              soft + t1->rewards_free->reward_soft + t1->rewards_premium->reward_soft);
    EXPECT_FALSE(pass->IsRewardToClaim(1));

    // The end date passes on the server clock: points stop, the tab says so
    // and premium is no longer for sale.
    h.AdvanceClocks(2 * 3600 + 5);
    h.Step(90);
    EXPECT_TRUE(pass->HasDazeRediEnded());
    EXPECT_EQ(tab->timeLeftLabel->text, DazerediShopPanel::kEnded);
    EXPECT_TRUE(tab->dazerediNotStarted->activeSelf());
    const int ended = pass->GetPoints();
    pass->AddPoints(points);
    EXPECT_EQ(pass->GetPoints(), ended);
    EXPECT_FALSE(pass->CanBuyPremium());
    EXPECT_FALSE(tab->bttnBuyPremium->gameObject().activeSelf());

    softBeforeEnd = ShopManager::Instance()->GetBalance(CurrencyType::SOFT);
    hardBeforeEnd = ShopManager::Instance()->GetBalance(CurrencyType::HARD);
    freeLeft = pass->freeRewardsToClaim();
    premiumLeft = pass->premiumRewardsToClaim();
    EXPECT_FALSE(freeLeft.empty());
    h.Stop();
    // The purchase and the finished task went to analytics once each.
    const std::string events = storage::ReadFile(std::filesystem::path(dir) / "analytics.jsonl").value_or("");
    auto count = [&](const std::string& name) {
      size_t n = 0;
      for (size_t at = events.find(name); at != std::string::npos; at = events.find(name, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("\"purchase_dino_pass\""), 1u);
    EXPECT_EQ(count("\"complete_daily_task_" + std::to_string(taskID) + "\""), 1u);
  }

  // The next launch: the home entry shows the season-end popup with exactly
  // the rewards still queued; closing it pays them and starts the running
  // season afresh.
  harness::GameHarness::Options o;
  o.dataDir = dir;
  o.deviceStart = LateInTheSeason() + hours{3};
  harness::GameHarness h(o);
  h.Configure();
  RegisterSeasonEndPopup();
  hometest::journal() = hometest::Journal{};
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
  ASSERT_TRUE(h.RunUntil([] { return seen().opened > 0; }, 600, "the season-end popup"));
  EXPECT_EQ(seen().opened, 1);
  EXPECT_EQ(seen().free, freeLeft);
  EXPECT_EQ(seen().premium, premiumLeft);
  int soft = 0, hard = 0;
  for (const dazeredi_rewards& r : seen().rewards) {
    soft += r.reward_soft;
    hard += r.reward_hard;
  }
  DazeRediManager* pass = DazeRediManager::Instance();
  // The stand-in season-end popup has no button: put away as the back key does.
  for (SeasonEndPopup* p : engine::Engine::Get().FindObjectsOfType<SeasonEndPopup>()) p->ClosePopup();
  h.Step(2);
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::SOFT), softBeforeEnd + soft);
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::HARD), hardBeforeEnd + hard);
  EXPECT_FALSE(pass->HasDazeRediEnded());
  EXPECT_TRUE(pass->IsDazeRediActive()) << "the second quarter's season runs";
  EXPECT_EQ(pass->GetPoints(), 0);
  EXPECT_FALSE(pass->IsPremiumUnlocked());
  EXPECT_FALSE(pass->HasRewardsToClaim());
  std::filesystem::remove_all(dir);
}

TEST(SeasonPassScenario, PremiumForASeasonThatHasEndedIsRefused) {
  harness::GameHarness::Options o;
  o.deviceStart = LateInTheSeason() + hours{2} - minutes{10};
  harness::GameHarness h(o);
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
  DazeRediManager* pass = DazeRediManager::Instance();
  ASSERT_TRUE(pass->IsDazeRediActive());
  DazerediShopPanel* tab = OpenSeasonTab();
  h.Step(2);
  EXPECT_TRUE(tab->bttnBuyPremium->gameObject().activeSelf());
  ShopManager::Instance()->CreditBalance(1000, CurrencyType::HARD);
  const int hard = ShopManager::Instance()->GetBalance(CurrencyType::HARD);

  h.AdvanceClocks((DateTime::FromCivil(2027, 4, 1) - ServerTime::Now()).TotalSeconds() + 5);
  h.Step(70);
  ASSERT_TRUE(pass->HasDazeRediEnded());
  EXPECT_FALSE(tab->bttnBuyPremium->gameObject().activeSelf());
  EXPECT_FALSE(scenario::Reachable(&tab->bttnBuyPremium->gameObject())) << "no finger buys an ended season";
  EXPECT_FALSE(pass->IsPremiumUnlocked());
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::HARD), hard);
}

TEST(SeasonPassScenario, WithoutTheTwoFilesThereIsNoSeasonAndNoTaskAndTheTabsSayNothing) {
  // A backend whose bucket holds neither file.
  const std::filesystem::path root = harness::MakeTempDir();
  std::filesystem::create_directories(root / "bucket" / "configs_global");
  ::setenv("PET_BACKEND_ROOT", root.c_str(), 1);
  engine::LogCapture log;
  {
    harness::GameHarness h;
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
    ASSERT_TRUE(h.RunUntilReal([] { return DailyTasksManager::Instance()->IsInitialized; }, 30, "the tasks"));
    EXPECT_EQ(log.Count("[DazeRediConfig] no season list in the season file: no season"), 1u);
    EXPECT_EQ(log.Count("[DailyTasksConfig] no task list in the task file: no tasks"), 1u);
    DazeRediManager* pass = DazeRediManager::Instance();
    EXPECT_EQ(GameData::accountData().dazerediID, -1);
    EXPECT_TRUE(DailyTasksManager::Instance()->dailyTasks().empty());
    DazerediShopPanel* tab = OpenSeasonTab();
    h.Step(2);
    EXPECT_TRUE(tab->dazerediNotStarted->activeSelf());
    EXPECT_FALSE(tab->dazerediBoxList->gameObject().activeSelf());
    // The tab says so, in the player's language.
    const std::string said = tab->dazerediNotStarted->GetComponent<ui::Text>()->text;
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(said, ZNT::Localization::LocalizationManager::GetText(DazerediShopPanel::kNotStartedText));
    pass->AddPoints(50);
    EXPECT_EQ(pass->GetPoints(), 0);
  }
  ::unsetenv("PET_BACKEND_ROOT");
  std::filesystem::remove_all(root);
}
