// A served ads document whose every script is hostile (finaliser, handler
// and pattern loops, string builders, a print flood): the start-up reaches
// the home in a few seconds, each script is stopped and skipped, and an ad
// watched for the fridge's free piece still pays while a looping onAdShow is
// stopped on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/EmbeddedBackend.h"
#include "foundation/PlayerSettings.h"
#include "home/shell/ItemView.h"
#include "libs/Ads/AdSystem.h"
#include "libs/Ads/BaseAPIExtensions.h"
#include "libs/Ads/RemoteControl/LuaSandbox.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using namespace engine;
using ZNT::Ads::RemoteControl::LuaSandbox;

namespace {
constexpr const char* kFridge = "HomeCanvas/Screens/Kitchen/FoodDropdown/FridgeSelection";

std::string Fixture(const char* name) {
  std::ifstream in(std::string(PET_FIXTURES_DIR) + "/ads/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

TEST(AdScriptsAtStart, HostileScriptsAreStoppedAndTheGameReachesTheHomeAndPays) {
  harness::GameHarness h;
  LogCapture log;
  h.Configure();
  std::string body = Fixture("hostile_ads_settings.json");
  ASSERT_FALSE(body.empty());
  backend::EmbeddedBackend::Server()->Route("GET", "/ads/settings.json",
                                            [body](const backend::Request&, backend::Reply& r) { r.body = body; });
  const auto started = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
  // Frozen, it never comes; a loaded machine needs a few seconds at most.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25));
  EXPECT_TRUE(log.Contains("Updated [True] of AdsSettings")) << "the served document was read";
  EXPECT_TRUE(log.ContainsSubstring("[LuaAdConfiguration] The script is skipped: time budget exceeded"));
  const size_t printed = log.Count("[LuaAdConfiguration] print: " + std::string(LuaSandbox::kPrintLength, 'A'));
  EXPECT_GE(printed, 1u);
  EXPECT_LE(printed, size_t(LuaSandbox::kPrintLines)) << "the flood stopped at the trial's few lines";

  // Only the two scripts that pass their trial are kept: the power-up's,
  // whose shouldShowAd fails at every call, and the egg's.
  const auto& configs = ZNT::Ads::BaseAPIExtensions::adConfigs();
  EXPECT_EQ(configs.size(), 2u);
  EXPECT_TRUE(configs.count("OnMinigamePowerup"));
  EXPECT_TRUE(configs.count("OnEggSpeedup"));

  // The fridge's free piece for an ad; the opened ad runs the power-up
  // script's looping onAdShow, which is stopped.
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Kitchen/FridgeButton"));
  h.StepSeconds(1.0);
  SceneObject* panel = ui::FindByPath(kFridge);
  FoodItemList* fridge = panel ? panel->GetComponent<FoodItemList>() : nullptr;
  ASSERT_NE(fridge, nullptr);
  // Set-up: the free piece drawn among the fridge's rows and paged to, as a
  // swipe would.
  int claimable = -1;
  for (int attempt = 0; attempt < 200 && claimable < 0; ++attempt) {
    PlayerSettings::SetFreeAdsFoodID();
    for (size_t i = 0; i < fridge->consumableFoodList.size(); ++i)
      if (fridge->consumableFoodList[i]->foodTSV->food_id == PlayerSettings::GetFreeAdsFoodID())
        claimable = static_cast<int>(i);
  }
  ASSERT_GE(claimable, 0);
  fridge->_itemView->GetComponent<ItemView>()->SetPage(claimable + 2);
  h.StepSeconds(1.0);
  const int foodID = fridge->consumableFoodList[static_cast<size_t>(claimable)]->foodTSV->food_id;
  const int stock = EquipmentManager::GetConsumableFoodCount(foodID);
  const auto tapped = std::chrono::steady_clock::now();
  ASSERT_TRUE(h.Tap(std::string(kFridge) + "/AdCentre"));
  ASSERT_TRUE(
      h.RunUntil([] { return ui::FindByPath("MockAdView/Window/Options/Reward") != nullptr; }, 120, "the mock ad"));
  EXPECT_LT(std::chrono::steady_clock::now() - tapped, std::chrono::seconds(5));
  ASSERT_TRUE(h.Tap("MockAdView/Window/Options/Reward"));
  ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
  h.Step(2);
  EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(foodID), stock + 1);
  EXPECT_TRUE(log.ContainsSubstring("[LuaAdConfiguration] onAdShow was stopped"));
  h.Stop();
}
