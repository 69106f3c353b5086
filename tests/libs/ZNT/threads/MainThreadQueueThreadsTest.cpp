#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "libs/ZNT/MainThreadRunner.h"
#include "platform/engine/Engine.h"
#include "tests/libs/ZNT/ZntFixture.h"

namespace {
// A stepped engine with the runtime library installed.
struct MainThreadQueueThreads : ZntFixture {};
}  // namespace

// Workers enqueue while the main thread keeps stepping frames: every action
// runs exactly once, on the main thread, and each worker's actions run in the
// order it queued them.
TEST_F(MainThreadQueueThreads, SeveralThreadsEnqueueWhileTheMainThreadDrains) {
  constexpr int kThreads = 6;
  constexpr int kPerThread = 3000;
  std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
  std::atomic<int> finished{0};
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> offMain{false};

  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        ZNT::MainThreadRunner::Enqueue([&, t, i] {
          if (std::this_thread::get_id() != mainThread) offMain = true;
          seen[t].push_back(i);
        });
        if (i % 500 == 0) std::this_thread::yield();
      }
      ++finished;
    });
  }
  int frames = 0;
  while (finished < kThreads || ZNT::MainThreadRunner::PendingCount() > 0) {
    Step();
    ++frames;
    ASSERT_LT(frames, 1000000);
  }
  for (auto& w : workers) w.join();
  Step();

  EXPECT_FALSE(offMain);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}
