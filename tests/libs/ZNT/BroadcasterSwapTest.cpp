#include <gtest/gtest.h>

#include "libs/ZNT/Networking/NetworkState.h"
#include "tests/libs/ZNT/ZntFixture.h"

using ZNT::Networking::NetworkState;

namespace {
struct Replacement : ZNT::Networking::INetworkStateBroadcaster {
  ZNT::AtomicEvent<bool> changed;
  int AddStateChanged(std::function<void(bool)> h) override { return changed.Add(std::move(h)); }
  void RemoveStateChanged(int id) override { changed.Remove(id); }
  bool IsConnected() const override { return true; }
};
}  // namespace

using BroadcasterSwap = ZntFixture;

// A subscriber of the old broadcaster that leaves after the swap must not
// take a subscriber of the new one with it (the watchdog would go deaf).
TEST_F(BroadcasterSwap, LeavingTheOldBroadcasterKeepsTheNewOnesSubscribers) {
  NetworkState::SetBroadcaster(std::make_shared<Replacement>());
  int oldId = NetworkState::AddStateChanged([](bool) {});
  auto fresh = std::make_shared<Replacement>();
  NetworkState::SetBroadcaster(fresh);
  std::vector<bool> seen;
  NetworkState::AddStateChanged([&](bool c) { seen.push_back(c); });
  NetworkState::RemoveStateChanged(oldId);
  fresh->changed.Raise(false);
  EXPECT_EQ(seen, std::vector<bool>{false});
  NetworkState::SetBroadcaster(nullptr);
}
