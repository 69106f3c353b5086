/*
 * Checks how actions queued from the main thread, from other actions and from workers run when a
 * frame is stepped. A drain runs them in the order they were queued and takes at most
 * kMaxActionsPerDrain of them. It ends early at an action that throws, and what is left waits for
 * the next frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "libs/ZNT/MainThreadRunner.h"
#include "tests/libs/ZNT/ZntFixture.h"

using ZNT::MainThreadRunner;

using MainThreadQueue = ZntFixture;

TEST_F(MainThreadQueue, RunsInOrderOnceAFrameAndQueuedFromActionsInTheSameDrain) {
  std::vector<int> ran;
  MainThreadRunner::Enqueue([&] {
    ran.push_back(1);
    // Queued while 1 runs, so it lands behind 2 but still runs in this frame.
    MainThreadRunner::Enqueue([&] { ran.push_back(3); });
  });
  MainThreadRunner::Enqueue([&] { ran.push_back(2); });
  MainThreadRunner::Enqueue(nullptr);
  EXPECT_TRUE(ran.empty());
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  Step();
  EXPECT_EQ(ran.size(), 3u);
}

namespace {
// Each run queues the next, so only the cap on a drain lets the frame end.
void Requeue(int* count) {
  ++*count;
  MainThreadRunner::Enqueue([count] { Requeue(count); });
}
}  // namespace

TEST_F(MainThreadQueue, AnActionThatRequeuesItselfLetsTheFrameEnd) {
  int count = 0;
  MainThreadRunner::Enqueue([&] { Requeue(&count); });
  Step();
  EXPECT_EQ(count, static_cast<int>(MainThreadRunner::kMaxActionsPerDrain));
  Step();
  EXPECT_EQ(count, static_cast<int>(2 * MainThreadRunner::kMaxActionsPerDrain));
}

TEST_F(MainThreadQueue, AnActionMayWaitOnAWorkerThatEnqueues) {
  std::vector<std::string> ran;
  MainThreadRunner::Enqueue([&] {
    std::thread worker([&] { MainThreadRunner::Enqueue([&] { ran.push_back("from worker"); }); });
    worker.join();  // would deadlock if the drain held the lock
    ran.push_back("joined");
  });
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"joined"}));
  // What a worker queues during a drain waits for the next frame, unlike what the running action
  // queues itself.
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"joined", "from worker"}));
}

TEST_F(MainThreadQueue, AFailingActionEndsTheDrainAndTheRestRunNextFrame) {
  engine::LogCapture log;
  std::vector<int> ran;
  MainThreadRunner::Enqueue([&] { ran.push_back(1); });
  MainThreadRunner::Enqueue([] { throw std::runtime_error("boom"); });
  MainThreadRunner::Enqueue([&] { ran.push_back(2); });
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_TRUE(log.ContainsSubstring("boom"));
  // Queued behind 2, which is still waiting; the failed action itself is not tried again.
  MainThreadRunner::Enqueue([&] { ran.push_back(3); });
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}
