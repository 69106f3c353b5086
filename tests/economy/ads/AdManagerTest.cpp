/*
 * Drives AdManager through its public calls against a mock ad client and records which callbacks
 * run. The Placements fixture creates the manager; StartLibrary must run before a test asks for
 * ads, as it sets up the mock client and then initialises the manager. Show picks the manager call
 * for a placement id, and CloseOverlay ends the ad on screen with or without the reward. The
 * callbacks made by Note append to one shared list, so tests compare both which ones ran and in
 * what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ads/AdManager.h"
#include "economy/ads/ProjectAds.h"
#include "economy/ads/RemoteAdConfig.h"
#include "libs/Ads/MockAdView.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"
#include "platform/engine/Log.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;
using ZNT::Ads::RemoteControl::RemoteAdConfig;

namespace {
class Placements : public adstest::AdsFixture {
 protected:
  AdManager* manager = nullptr;
  MockAdClient* mock = nullptr;
  std::vector<std::string> calls;

  void SetUp() override {
    AdsFixture::SetUp();
    // Settings are cached outside the fixture, so the cache is emptied to make the next load read
    // the asset afresh.
    ZNT::ProjectSettingsDatabase::ClearCache();
    manager = engine::SceneObject::Create("AdManager")->AddComponent<AdManager>();
    Step();
  }
  // Null settings mean the shipped asset; tests pass their own to control placements and scripts.
  // The mock client goes in before manager->Init(), so the manager starts with a client present.
  void StartLibrary(std::shared_ptr<AdsSettings> settings = nullptr) {
    if (!settings) settings = ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<AdsSettings>();
    mock = InitMock(settings);
    manager->Init();
  }
  // Captures this, so a callback may only run while the fixture is alive. The text is captured by
  // value and outlives the call.
  AdManager::Callback Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
  MockAdView* View() { return engine::FindObjectOfType<MockAdView>(); }
  // A missing overlay fails the ASSERT, but that returns from this helper only and the calling
  // test carries on. The reward toggle has to be set before the press, because the close is what
  // ends the ad. The last Step gives the close a frame to finish before the caller looks at the
  // results.
  void CloseOverlay(bool reward) {
    MockAdView* view = View();
    ASSERT_NE(view, nullptr);
    if (reward)
      engine::Engine::Get().FindObject("MockAdView/Window/Options/Reward")->GetComponent<ui::Toggle>()->SetIsOn(true);
    view->closeButton->Press();
    Step();
  }
};

// One row per rewarded placement, so the same checks run over them all. The ready field is a
// pointer to a const member function and is called as (manager->*r.ready)().
struct Rewarded {
  const char* id;
  bool (AdManager::*ready)() const;
  // True where the manager's show call takes a fail callback. Where it is false, Show drops the
  // one it is given and the tests expect no fail entry.
  bool hasFail;
  const char* successLine;
};
const Rewarded kRewarded[] = {
    {"OnItemPurchase", &AdManager::IsItemClaimAdReady, false, "[AdManager] Item Claim success"},
    {"OnMinigamePowerup", &AdManager::IsMinigamePowerupAdReady, false, "[AdManager] Minigame Powerup Claim success"},
    {"OnMinigameRetry", &AdManager::IsMinigameRetryAdReady, true, "[AdManager] Minigame Retry success"},
    {"OnEggSpeedup", &AdManager::IsEggSpeedupAdReady, true, "[AdManager] Egg Speedup success"},
};

// An id that matches none of the first three falls through to the egg speed-up, so a new row in
// kRewarded needs its own branch here. The cooldown is set on every call because a reward puts it
// back to 0, which would make the next power-up request be refused.
bool Show(AdManager& m, const std::string& id, AdManager::Callback ok, AdManager::Callback fail) {
  // The shipped power-up script wants two minutes since the last reward.
  RemoteAdConfig::powerupCooldown().SetPrefs(2);
  if (id == "OnItemPurchase") return m.TryShowItemClaimAd(ok);
  if (id == "OnMinigamePowerup") return m.TryShowMinigamePowerupAd(ok);
  if (id == "OnMinigameRetry") return m.TryShowMinigameRetryAd(ok, fail);
  return m.TryShowEggSpeedupAd(ok, fail);
}
}  // namespace

TEST_F(Placements, TheShippedSettingsHoldTheSevenPlacementsWithTheirTypes) {
  StartLibrary();
  struct {
    const AdMetadata* placement;
    AdType type;
  } expected[] = {{ProjectAds::Entry(), AdType::Interstitial},
                  {ProjectAds::OnRoomChange(), AdType::Interstitial},
                  {ProjectAds::OnMinigameFinished(), AdType::Interstitial},
                  {ProjectAds::OnItemPurchase(), AdType::Rewarded},
                  {ProjectAds::OnMinigameRetry(), AdType::Rewarded},
                  {ProjectAds::OnMinigamePowerup(), AdType::Rewarded},
                  {ProjectAds::OnEggSpeedup(), AdType::Rewarded}};
  for (auto& e : expected) {
    ASSERT_NE(e.placement, nullptr);
    EXPECT_EQ(e.placement->type, e.type) << e.placement->id;
  }
  // An AdMetadata pointer alone doesn't show that its script loaded, so the number of configs is
  // checked as well.
  EXPECT_EQ(BaseAPIExtensions::adConfigs().size(), 7u) << "every shipped script passes its trial";
  EXPECT_FALSE(manager->ShouldWaitForEntry());
  EXPECT_FALSE(manager->IsRoomChangeAdReady());
  EXPECT_FALSE(manager->IsMinigameFinishedAdReady());
  // The interstitial placements exist, yet their show calls return false and open no overlay,
  // while the four rewarded ones are ready under the same settings.
  EXPECT_FALSE(manager->TryShowEntryAd(Note("entry")));
  EXPECT_FALSE(manager->TryShowRoomChangeAd(Note("room")));
  EXPECT_FALSE(manager->TryShowMinigameFinishedAd(Note("finished")));
  EXPECT_EQ(View(), nullptr) << "no interstitial is shown";
  for (auto& r : kRewarded) EXPECT_TRUE((manager->*r.ready)()) << r.id;
}

// Each placement goes through three endings in turn, with the call list cleared before each. For
// OnEggSpeedup the lists are {ok, fail}, {fail} and {fail}; for OnItemPurchase, which has no fail
// callback, they are {ok}, {} and {}.
TEST_F(Placements, EachRewardedPlacementRunsItsCallbacksAsItsAdEnds) {
  StartLibrary();
  using Calls = std::vector<std::string>;
  for (const Rewarded& r : kRewarded) {
    SCOPED_TRACE(r.id);
    // Created anew for each placement, so the count of 1 below covers this placement's success
    // line alone.
    engine::LogCapture log;
    // Watched to the reward.
    calls.clear();
    ASSERT_TRUE(Show(*manager, r.id, Note("ok"), Note("fail")));
    CloseOverlay(true);
    EXPECT_EQ(calls, (r.hasFail ? Calls{"ok", "fail"} : Calls{"ok"}))
        << "a close after the reward still runs the fail callback";
    EXPECT_EQ(log.Count(r.successLine), 1u);
    // Closed without the reward.
    calls.clear();
    ASSERT_TRUE(Show(*manager, r.id, Note("ok"), Note("fail")));
    CloseOverlay(false);
    EXPECT_EQ(calls, (r.hasFail ? Calls{"fail"} : Calls{}));
    // Failed during the show call.
    calls.clear();
    // Here the show call itself returns false, and the fail callback has already run by the time
    // it returns, with no Step in between. Nothing in the loop clears the flag, yet the next
    // placement's first show must succeed, so the test counts on one failed show using it up.
    mock->ShouldFailToShow = true;
    EXPECT_FALSE(Show(*manager, r.id, Note("ok"), Note("fail")));
    EXPECT_EQ(calls, (r.hasFail ? Calls{"fail"} : Calls{}));
    EXPECT_EQ(View(), nullptr);
  }
}

TEST_F(Placements, AFailureEmptiesOnlyThatPlacementsCallbacks) {
  StartLibrary();
  ASSERT_TRUE(manager->TryShowItemClaimAd(Note("item")));  // still on screen
  mock->ShouldFailToShow = true;
  // The retry ad fails while the item ad is still open. If the failure cleared the callbacks of
  // all placements, the close below would record no "item" entry.
  EXPECT_FALSE(manager->TryShowMinigameRetryAd(Note("retry"), Note("retry fail")));
  EXPECT_EQ(calls, (std::vector<std::string>{"retry fail"}));
  CloseOverlay(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"retry fail", "item"})) << "the first ad's reward is kept";
}

// The second request is made while the first reward callback is still running. It does open an
// overlay, since the second CloseOverlay needs one, but the callback handed over with it is gone
// by the time that ad is rewarded, so runs stays at 1.
TEST_F(Placements, ACallbackThatAsksAgainLosesItsNewCallback) {
  StartLibrary();
  int runs = 0;
  // Declared before it is assigned so that the lambda can refer to itself. It is captured by
  // reference and must stay in scope until the last overlay is closed.
  std::function<void()> again;
  again = [&] {
    ++runs;
    manager->TryShowItemClaimAd(again);
  };
  ASSERT_TRUE(manager->TryShowItemClaimAd(again));
  CloseOverlay(true);
  EXPECT_EQ(runs, 1);
  CloseOverlay(true);  // the second overlay, shown from inside the callback
  EXPECT_EQ(runs, 1);
}

// Calls the manager directly instead of through Show, which would overwrite the cooldown with 2.
TEST_F(Placements, ThePowerupCooldownCountsMinutesOfGameTimeAndTheScriptReadsIt) {
  StartLibrary();
  auto& cooldown = RemoteAdConfig::powerupCooldown();
  EXPECT_EQ(cooldown.Prefs(), 0);
  // 3600 frames of 1/60 s make 60 s, so the counter goes from 0 to 1. The 7200 frames further down
  // make 120 s and take it from 0 to 2.
  Step(60 * 60, 1.0 / 60);
  EXPECT_EQ(cooldown.Prefs(), 1);
  ASSERT_TRUE(manager->IsMinigamePowerupAdReady()) << "the first power-up ad is always allowed";
  ASSERT_TRUE(manager->TryShowMinigamePowerupAd(Note("powerup")));
  CloseOverlay(true);
  EXPECT_EQ(cooldown.Prefs(), 0);
  // The counter is also kept in the preference store, as text, under a key with the prefix "lua.".
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.powerupCooldown"), "0");
  EXPECT_FALSE(manager->IsMinigamePowerupAdReady()) << "the shipped script wants two minutes";
  Step(2 * 60 * 60, 1.0 / 60);
  EXPECT_EQ(cooldown.Prefs(), 2);
  EXPECT_TRUE(manager->IsMinigamePowerupAdReady());
  engine::Time::SetTimeScale(0);
  Step(120 * 60, 1.0 / 60);
  EXPECT_EQ(cooldown.Prefs(), 2) << "game time stands still at time scale 0";
}

TEST_F(Placements, WithoutAClientOrAPlacementNothingIsReady) {
  // No client is given, and manager->Init() must cope with that. Every ready query then answers
  // false and a show request is turned down without running its callback.
  AdSystem::Initialize(Settings({}, "Nobody"), {}, nullptr);
  manager->Init();
  for (auto& r : kRewarded) EXPECT_FALSE((manager->*r.ready)()) << r.id;
  EXPECT_FALSE(manager->TryShowItemClaimAd(Note("item")));
  // Clears the first set-up so that StartLibrary can initialise the library again with other
  // settings.
  AdSystem::Reset();
  StartLibrary(Settings({Placement("OnItemPurchase", AdType::Rewarded)}));
  EXPECT_TRUE(manager->IsItemClaimAdReady());
  EXPECT_FALSE(manager->IsEggSpeedupAdReady());
  EXPECT_FALSE(manager->TryShowEggSpeedupAd(Note("egg")));
  EXPECT_TRUE(calls.empty());
}

// The script defines its function without trouble and raises the error only when shouldShowAd is
// called. The ready query and the show request each call it, which gives the two log lines.
TEST_F(Placements, AScriptErrorAbandonsTheRequest) {
  StartLibrary(Settings({Placement("OnMinigamePowerup", AdType::Rewarded,
                                   "v = {} sessionOnly = {} function shouldShowAd() error('no') end")}));
  // Starts after StartLibrary, so lines written during start-up are not counted.
  engine::LogCapture log;
  EXPECT_FALSE(manager->IsMinigamePowerupAdReady());
  EXPECT_FALSE(manager->TryShowMinigamePowerupAd(Note("powerup")));
  EXPECT_EQ(View(), nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.Lines().size(), 2u) << "one line per failed call";
}
