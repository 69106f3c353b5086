/*
 * Launches the game twice on the same data directory. The first launch must show no ad by itself,
 * pay one watched rewarded ad exactly once and store an entry count of 1; the second launch must
 * read that count back and raise it to 2.
 */
#include <gtest/gtest.h>

#include "economy/ads/AdManager.h"
#include "economy/ads/RemoteAdConfig.h"
#include "libs/Ads/AdSystem.h"
#include "libs/Ads/MockAdView.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {
bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }
}  // namespace

TEST(AdsAtStart, FirstLaunchCountsTheEntryShowsNoAdAndARewardButtonPaysOnce) {
  harness::GameHarness h;
  LogCapture log;
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  EXPECT_TRUE(log.Contains("Updated [True] of AdsSettings")) << "the remote document was read";
  EXPECT_TRUE(log.Contains("[AdManager] Loader - Ads Manager Init - Complete"));
  ASSERT_NE(ZNT::Ads::AdSystem::Client(), nullptr) << "the mock client serves";
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.entryCount"), "1");
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->ShouldWaitForEntry());
  EXPECT_FALSE(ads->TryShowEntryAd([] {})) << "the entry placement is an interstitial";
  EXPECT_EQ(FindObjectOfType<ZNT::Ads::MockAdView>(), nullptr) << "no ad at start-up";

  ASSERT_TRUE(ads->IsItemClaimAdReady());
  int granted = 0;
  ASSERT_TRUE(ads->TryShowItemClaimAd([&] { ++granted; }));
  h.Step();
  ASSERT_TRUE(h.Tap("MockAdView/Window/Options/Reward"));
  ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
  h.Step(2);
  // Both the reward tap and the closing of the view are past by now, so a payment made at each of
  // them would read 2.
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(FindObjectOfType<ZNT::Ads::MockAdView>(), nullptr);
  EXPECT_EQ(log.Count("[AdManager] Item Claim success"), 1u);

  // The next launch counts the entry again from the stored value.
  std::string dir = h.dataDir().string();
  // The path is copied out first, and the first run is stopped before the second harness opens the
  // same directory.
  h.Stop();
  harness::GameHarness::Options o;
  o.dataDir = dir;
  harness::GameHarness again(o);
  again.Boot();
  ASSERT_TRUE(again.RunUntilReal(InMainMenu, 30, "MainMenu"));
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.entryCount"), "2");
}
