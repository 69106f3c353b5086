// A second game in the same process (a relaunch) gets the maker's runtime
// afresh: its main-thread queue drains, so connectivity changes reach it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "libs/ZNT/MainThreadRunner.h"
#include "libs/ZNT/Networking/NetworkState.h"
#include "minigames/framework/PopupNoInternet.h"
#include "platform/engine/Time.h"
#include "platform/net/Connectivity.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {
bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }

// Changes the connectivity from another thread, as the platform does.
void SetOnlineFromAnotherThread(bool online) {
  std::thread platform([online] { net::Connectivity::SetOnline(online); });
  platform.join();
}
}  // namespace

TEST(SecondGameInProcess, ReceivesConnectivityChangesOnItsMainThread) {
  {
    harness::GameHarness first;
    first.Boot();
    ASSERT_TRUE(first.RunUntilReal(InMainMenu, 30, "MainMenu of the first game"));
  }
  harness::GameHarness second;
  second.Boot();
  ASSERT_TRUE(second.RunUntilReal(InMainMenu, 30, "MainMenu of the second game"));

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<bool, bool>> seen;  // (connected, on the main thread)
  int handler = ZNT::Networking::NetworkState::AddStateChanged(
      [&](bool connected) { seen.emplace_back(connected, std::this_thread::get_id() == mainThread); });

  SetOnlineFromAnotherThread(false);
  ASSERT_TRUE(second.RunUntil([&] { return !FindObjectsOfType<UI::Popups::PopupNoInternet>().empty(); }, 60,
                              "the no-internet notice"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  SetOnlineFromAnotherThread(true);
  ASSERT_TRUE(
      second.RunUntil([&] { return FindObjectsOfType<UI::Popups::PopupNoInternet>().empty(); }, 60, "the notice gone"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
  EXPECT_EQ(ZNT::MainThreadRunner::PendingCount(), 0u);
  ZNT::Networking::NetworkState::RemoveStateChanged(handler);
}
