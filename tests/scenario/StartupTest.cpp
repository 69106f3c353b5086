/*
 * Boots the game and reads the loader's log to follow the start-up: the order of its steps, the
 * hold at the connection step while offline, and the sign-in left out when its preference is off.
 * Hooks and preferences are set after Configure and before Boot, so that the start-up finds them.
 */
#include <gtest/gtest.h>

#include "foundation/PlayerSettings.h"
#include "foundation/StartupHooks.h"
#include "foundation/save/GameData.h"
#include "platform/net/Connectivity.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {
bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }
}  // namespace

TEST(Startup, StepsLogInTheirOrderAndTheFirstLaunchStoresTheDeviceLanguage) {
  harness::GameHarness h;
  LogCapture log;
  h.Configure();
  foundation::Startup().deviceLanguage = [] { return std::string("German"); };
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  const char* order[] = {"Application system language: German",
                         "Start",
                         "NetworkStateManager",
                         "Age tagging",
                         " User Age: 25",
                         "Ads",
                         "Initializing ADSystem. Age: 25 | IsUnderAgeOfConsent: False",
                         "AppsFlyerManager",
                         "Facebook",
                         "Rater",
                         "Notifications",
                         "Analytics",
                         "ContentLimitingSystemManager",
                         "AudioManager",
                         "Entry Ad",
                         "GPGS Authenticate start"};
  // Each line must sit at a higher index than the one before it. Starting from -1 lets the first
  // line be at index 0.
  int last = -1;
  for (const char* line : order) {
    int at = log.IndexOf(std::string("[Loader] ") + line);
    EXPECT_GT(at, last) << line;
    last = at;
  }
  // The device reports "German" and the stored choice is the code "de".
  EXPECT_EQ(PlayerSettings::GetChosenLanguage(), "de");
  // The hook outlives this harness, so it is cleared to keep later boots in the same process from
  // getting German.
  foundation::Startup().deviceLanguage = nullptr;
}

TEST(Startup, OfflineDeviceWaitsAtTheConnectionStepThenGoesOnByItself) {
  harness::GameHarness::Options o;
  o.offline = true;
  harness::GameHarness h(o);
  LogCapture log;
  h.Boot();
  EXPECT_TRUE(GameData::Instance() && GameData::Instance()->IsInitialized()) << "the save is ready before the wait";
  h.Step(300);
  EXPECT_TRUE(log.Contains("[Loader] NetworkStateManager"));
  EXPECT_FALSE(log.Contains("[Loader] Age tagging"));
  engine::SceneObject* barObject = ui::FindByPath("LoaderCanvas/LoadingBar");
  ASSERT_NE(barObject, nullptr);
  EXPECT_EQ(barObject->GetComponent<ui::Image>()->fillAmount, 0.0f);
  // The launch is not counted during the wait; the count goes from 0 to 1 only after the device is
  // online.
  EXPECT_EQ(PlayerSettings::LoadInt(PlayerSettings::kAppLaunched, 0), 0);
  net::Connectivity::SetOnline(true);
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  EXPECT_EQ(PlayerSettings::LoadInt(PlayerSettings::kAppLaunched, 0), 1);
}

TEST(Startup, SignInSwitchedOffStartsNoSignIn) {
  harness::GameHarness h;
  h.Configure();
  PlayerSettings::CanPromptGPGSAtStart(false);
  LogCapture log;
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  // Extra frames, so that a late sign-in would still be logged. "Entry Ad" comes just before the
  // sign-in in the order above, so its presence shows the start-up got that far.
  h.Step(5);
  EXPECT_TRUE(log.Contains("[Loader] Entry Ad"));
  EXPECT_FALSE(log.Contains("[Loader] GPGS Authenticate start"));
}
