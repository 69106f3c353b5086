#pragma once
// Actions handed to the main thread from any thread, run once a frame in the
// order they were queued.
//
// Each action is taken out under the lock and run outside it, so an action
// may wait on a worker that enqueues, and enqueuing threads never wait for a
// drain. One drain runs the actions queued before it began plus those they
// queue from the main thread, at most kMaxActionsPerDrain of them; the rest
// wait for the next frame, so an action that re-queues itself cannot hold the
// frame. Actions queued by other threads during a drain run in the next one.
#include <cstddef>
#include <functional>

#include "libs/ZNT/Singleton.h"

namespace ZNT {

class MainThreadRunner {
 public:
  class MainThreadRunnerBridge : public Singleton<MainThreadRunnerBridge> {
   public:
    void Update() override;
    // The game it served has quit: what it left queued is dropped, so a next
    // game in the process does not run actions meant for objects now gone.
    void OnDestroy() override;
  };

  static constexpr size_t kMaxActionsPerDrain = 10000;

  // Callable from any thread; returns at once. An empty action is dropped.
  static void Enqueue(std::function<void()> action);

  // Creates the bridge that drains the queue every frame. Main thread only;
  // Install calls it.
  static MainThreadRunnerBridge* Bridge();

  // One drain; returns the number of actions run. An action that throws ends
  // the drain (logged); the actions after it run in the next one.
  static size_t Drain();
  static size_t PendingCount();
};

}  // namespace ZNT
