/*
 * Steps an engine through losses and returns of the connection and checks the notice count, the
 * time scale and the swipe lock. A change comes in through net::Connectivity or by a direct
 * StateChanged call, and it shows only after a Step, so expectations follow one. The fixture
 * installs the manager, but Instance is read only after networkStateInit or Init and a first Step.
 */
#include <gtest/gtest.h>

#include "foundation/StartupHooks.h"
#include "libs/ZNT/Install.h"
#include "minigames/framework/NetworkStateManager.h"
#include "minigames/framework/PopupNoInternet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/Connectivity.h"
#include "tests/support/SteppedEngineTest.h"

using engine::Time;
using UI::Popups::PopupNoInternet;

namespace {
struct Watchdog : testsupport::SteppedEngineTest {
  void SetUp() override {
    SteppedEngineTest::SetUp();
    ZNT::Install();
    minigames::InstallNetworkState();
    engine::Engine::Get().RegisterScene("Other", [] {});
  }
  static size_t Notices() { return engine::FindObjectsOfType<PopupNoInternet>().size(); }
};
}  // namespace

TEST_F(Watchdog, OfflineAtStartFreezesUntilTheConnectionComesBack) {
  net::Connectivity::SetOnline(false);
  Time::SetTimeScale(0.5f);
  foundation::Startup().networkStateInit();
  foundation::Startup().networkStateInit();  // later calls do nothing
  EXPECT_EQ(Notices(), 0u);                  // applied at the end of the frame
  Step();
  EXPECT_EQ(Notices(), 1u);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(foundation::Startup().isConnected());
  auto* manager = NetworkStateManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name(), "NetworkStateManager");
  EXPECT_TRUE(manager->gameObject().isPersistent());

  Time::SetTimeScale(2.0f);  // changed meanwhile: overwritten on return
  net::Connectivity::SetOnline(true);
  Step(2);
  EXPECT_EQ(Notices(), 0u);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_TRUE(foundation::Startup().isConnected());
}

TEST_F(Watchdog, OnlyTheLastChangeOfAFrameIsApplied) {
  net::Connectivity::SetOnline(true);
  NetworkStateManager::Init();
  Step();
  auto* m = NetworkStateManager::Instance();
  // Ends on false, so the frame applies one loss and opens one notice.
  m->StateChanged(false);
  m->StateChanged(true);
  m->StateChanged(false);
  Step();
  EXPECT_EQ(Notices(), 1u);
  // The net result is the state already shown, so no second notice is stacked on the first.
  m->StateChanged(true);
  m->StateChanged(false);
  Step();
  EXPECT_EQ(Notices(), 1u);  // still the one notice
}

TEST_F(Watchdog, TwoDisconnectionsStoreTheTimeScaleOnce) {
  net::Connectivity::SetOnline(true);
  NetworkStateManager::Init();
  Step();
  Time::SetTimeScale(0.5f);
  auto* m = NetworkStateManager::Instance();
  m->StateChanged(false);
  Step();
  // The scale is 0 by now. Storing it again would replace the kept 0.5, and time would stay frozen
  // after the return.
  m->StateChanged(false);
  Step();
  EXPECT_EQ(Notices(), 1u);
  m->StateChanged(true);
  Step();
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(Notices(), 0u);
}

TEST_F(Watchdog, TheNoticeOutlivesASceneLoadAndTimeStillComesBack) {
  net::Connectivity::SetOnline(true);
  NetworkStateManager::Init();
  Step();
  net::Connectivity::SetOnline(false);
  Step();
  ASSERT_EQ(Notices(), 1u);
  engine::Engine::Get().LoadSceneAsync("Other");
  Step(3);
  EXPECT_EQ(Notices(), 1u);
  net::Connectivity::SetOnline(true);
  Step();
  EXPECT_EQ(Notices(), 0u);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Watchdog, TheNoticeLocksRoomSwipingUnlessAQueuedPopupIsOpen) {
  std::vector<bool> swipe;
  bool queued = false;
  // Both hooks are static and capture locals by reference, so they must be cleared before the test
  // returns.
  PopupNoInternet::enableSwipe = [&](bool on) { swipe.push_back(on); };
  PopupNoInternet::isQueuedPopupActive = [&] { return queued; };
  net::Connectivity::SetOnline(false);
  NetworkStateManager::Init();
  Step();
  net::Connectivity::SetOnline(true);
  Step();
  queued = true;
  net::Connectivity::SetOnline(false);
  Step();
  net::Connectivity::SetOnline(true);
  Step();
  // Loss locks (false), return unlocks (true), loss locks again (false), and the last return sends
  // false because a queued popup is still open.
  EXPECT_EQ(swipe, (std::vector<bool>{false, true, false, false}));
  PopupNoInternet::enableSwipe = nullptr;
  PopupNoInternet::isQueuedPopupActive = nullptr;
}
