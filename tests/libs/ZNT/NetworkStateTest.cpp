/*
 * Checks that NetworkState passes reads and subscriptions on to the current broadcaster, and that
 * the broadcaster can be exchanged. Reads see a platform change at once. Handlers are called
 * later, on the main thread in the next stepped frame.
 */
#include <gtest/gtest.h>

#include <thread>

#include "libs/ZNT/Networking/NetworkState.h"
#include "platform/net/Connectivity.h"
#include "tests/libs/ZNT/ZntFixture.h"

using ZNT::Networking::NetworkState;

namespace {
// Gives the swap test a state and an event it controls itself; Raise reaches the handlers with no
// platform involved.
struct FixedBroadcaster : ZNT::Networking::INetworkStateBroadcaster {
  ZNT::AtomicEvent<bool> changed;
  bool connected = true;
  int AddStateChanged(std::function<void(bool)> h) override { return changed.Add(std::move(h)); }
  void RemoveStateChanged(int id) override { changed.Remove(id); }
  bool IsConnected() const override { return connected; }
};
}  // namespace

// The broadcaster lives for the process: each test leaves a fresh one, so no
// handler of a finished test is called later in the same process.
struct NetworkStateBridge : ZntFixture {
  void TearDown() override {
    NetworkState::SetBroadcaster(nullptr);
    ZntFixture::TearDown();
  }
};

TEST_F(NetworkStateBridge, ReadsThePlatformEveryTimeAndDeliversChangesOnTheMainThread) {
  net::Connectivity::SetOnline(true);
  std::vector<bool> seen;
  std::vector<std::thread::id> threads;
  NetworkState::AddStateChanged([&](bool c) {
    seen.push_back(c);
    threads.push_back(std::this_thread::get_id());
  });
  std::thread plugin([] { net::Connectivity::SetOnline(false); });
  // Joined before the checks, so the change has been reported but no frame has run since.
  plugin.join();
  EXPECT_FALSE(NetworkState::IsConnected());
  EXPECT_TRUE(seen.empty());  // not on the plug-in's thread
  Step();
  EXPECT_EQ(seen, std::vector<bool>{false});
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(NetworkStateBridge, ALateSubscriberGetsNoEarlierChange) {
  net::Connectivity::SetOnline(true);
  net::Connectivity::SetOnline(false);
  // Uses up the change before the handler is added; it is not kept for later subscribers.
  Step();
  std::vector<bool> seen;
  NetworkState::AddStateChanged([&](bool c) { seen.push_back(c); });
  Step();
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(NetworkState::IsConnected());
}

TEST_F(NetworkStateBridge, ReplacingTheBroadcasterMovesReadsAndSubscriptions) {
  std::vector<std::string> seen;
  NetworkState::AddStateChanged([&](bool c) { seen.push_back(std::string("old ") + (c ? "on" : "off")); });
  auto fixed = std::make_shared<FixedBroadcaster>();
  fixed->connected = false;
  NetworkState::SetBroadcaster(fixed);
  EXPECT_FALSE(NetworkState::IsConnected());
  NetworkState::AddStateChanged([&](bool c) { seen.push_back(std::string("new ") + (c ? "on" : "off")); });
  // Flipping the state makes a real change whatever it was before. The old handler must stay
  // silent, as its subscription does not move to the new broadcaster.
  net::Connectivity::SetOnline(!net::Connectivity::IsOnline());
  fixed->changed.Raise(true);
  Step();
  EXPECT_EQ(seen, std::vector<std::string>{"new on"});
}

TEST_F(NetworkStateBridge, PauseAndResumeReachThePluginOnceInOrder) {
  NetworkState::SetBroadcaster(nullptr);  // a fresh platform broadcaster
  auto platform =
      std::dynamic_pointer_cast<ZNT::Networking::AndroidNetworkStateBroadcaster>(NetworkState::Broadcaster());
  // The cast gives null when the current broadcaster is not the Android one, and the test then
  // stops before using it.
  ASSERT_TRUE(platform);
  EXPECT_TRUE(platform->javaObject().debugMode());
  engine::Engine::Get().SetApplicationPaused(true);
  engine::Engine::Get().SetApplicationPaused(false);
  // One entry for each switch: a second forwarding path would show up as extra calls.
  EXPECT_EQ(platform->javaObject().pauseCalls(), (std::vector<bool>{true, false}));
}
