// The home's entry as a new player meets it over two launches: the first
// home start hands over to the tutorial and shows nothing else; once the
// tutorial is behind the player, the next home start runs the entry popups,
// here the end of a season that ran out while the game was closed, and the
// next season begins.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "economy/DazeRediManager.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "home/popups/PopupDazerediEnd.h"
#include "home/popups/PopupManager.h"
#include "home/TutorialControllers.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace {

using namespace std::chrono;
using UI::Popups::PopupManager;

// 31 March 2027, 22:00 UTC: two hours before season 9 of the shipped file
// ends; season 10 starts at midnight.
system_clock::time_point LateInTheSeason() { return sys_days{year{2027} / 3 / 31} + hours{22}; }

bool HomeReady() {
  return scenario::HomeUp() && DazeRediManager::Instance() && DazeRediManager::Instance()->IsInitialized;
}

// "Canvas/Popup/Button" of an object, for a tap that lands as a finger's.
std::string PathOf(const engine::SceneObject* o) {
  std::string path = o->name();
  for (const engine::SceneObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Steps a while and says whether any popup opened meanwhile.
bool AnyPopupWithin(harness::GameHarness& h, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (PopupManager::AnyPopupActive()) return true;
    h.Step();
  }
  return PopupManager::AnyPopupActive();
}

}  // namespace

TEST(HomeEntry, ASeasonThatEndedWhileClosedShowsItsEndPopupAtTheNextHomeStartAndTheNextSeasonBegins) {
  const std::filesystem::path dir = harness::MakeTempDir();
  int softBefore = 0, freeReward = 0;
  {
    harness::GameHarness::Options o;
    o.dataDir = dir.string();
    o.deviceStart = LateInTheSeason();
    o.tutorialsBehind = true;  // the home runs its entry popups
    harness::GameHarness h(o);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
    // A player past the tutorials with nothing pending: the entry shows no
    // popup and counts this home start.
    EXPECT_FALSE(AnyPopupWithin(h, 300)) << "nothing pending";
    EXPECT_FALSE(Tutorial::AnyMainTutorialRunning());
    EXPECT_EQ(PlayerSettings::SpTrigger_Show(), 1);

    DazeRediManager* pass = DazeRediManager::Instance();
    ASSERT_TRUE(pass->IsDazeRediActive());
    ASSERT_EQ(GameData::accountData().dazerediID, 9);
    // Points past the first tier: its free reward waits to be claimed.
    const auto& tiers = pass->GetDazeRediTierList();
    ASSERT_FALSE(tiers.empty());
    pass->AddPoints(tiers.front().points_required);
    ASSERT_EQ(pass->freeRewardsToClaim(), std::vector<int>{tiers.front().tier_id});
    freeReward = pass->GetDazeRediTier(tiers.front().tier_id)->rewards_free->reward_soft;
    softBefore = ShopManager::Instance()->GetBalance(CurrencyType::SOFT);
    h.Stop();
  }

  // Three hours later the season is over.
  harness::GameHarness::Options o;
  o.dataDir = dir.string();
  o.deviceStart = LateInTheSeason() + hours{3};
  o.tutorialsBehind = true;
  harness::GameHarness h(o);
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
  ASSERT_TRUE(h.RunUntil([] { return scenario::ActivePopupAs<UI::Popups::PopupDazerediEnd>() != nullptr; }, 600,
                         "the season-end popup"));
  auto* popup = scenario::ActivePopupAs<UI::Popups::PopupDazerediEnd>();
  EXPECT_TRUE(popup->rewardList->activeSelf()) << "it lists the reward left unclaimed";
  h.StepSeconds(0.6);  // grown in
  engine::SceneObject* close = popup->gameObject().Find("Background/CloseButton");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(h.Tap(PathOf(close)));
  h.Step(2);
  EXPECT_EQ(scenario::ActivePopupAs<UI::Popups::PopupDazerediEnd>(), nullptr);

  DazeRediManager* pass = DazeRediManager::Instance();
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::SOFT), softBefore + freeReward) << "paid at closing";
  EXPECT_FALSE(pass->HasDazeRediEnded());
  EXPECT_TRUE(pass->IsDazeRediActive());
  EXPECT_EQ(GameData::accountData().dazerediID, 10) << "the next season runs";
  EXPECT_EQ(pass->GetPoints(), 0);
  EXPECT_FALSE(pass->HasRewardsToClaim());
  // Nothing else was pending: the queue is empty behind it; the entry did
  // count this home start towards the next special offer.
  EXPECT_FALSE(AnyPopupWithin(h, 120));
  EXPECT_EQ(PlayerSettings::SpTrigger_Show(), 2);
  h.Stop();
  std::filesystem::remove_all(dir);
}
