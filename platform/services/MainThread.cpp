/*
 * Carries work from any thread to the frame loop: posts gather in one mutex-guarded queue, which a
 * FrameStart hook drains.
 */
#include "platform/services/MainThread.h"

#include <mutex>
#include <vector>

#include "platform/engine/Engine.h"

namespace services {

namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
  int hookId = 0;
  int shutdownId = 0;
};
Queue& Q() {
  static Queue q;
  return q;
}

// The caller holds q.mutex. Without an engine nothing is installed, and posted items wait for a
// later install or drain.
void InstallHookLocked(Queue& q) {
  if (q.hookId || !engine::Engine::Exists()) return;
  auto& engine = engine::Engine::Get();
  q.hookId = engine.AddFrameHook(engine::FramePhase::FrameStart, [] { DrainMainThreadQueue(); });
  q.shutdownId = engine.onShutdown.Add([] {
    auto& q = Q();
    std::lock_guard l(q.mutex);
    q.items.clear();
    // Zero means no hook, so the next post can install one on a new engine.
    q.hookId = 0;
    q.shutdownId = 0;
  });
}
}  // namespace

void InstallMainThreadQueue() {
  auto& q = Q();
  std::lock_guard l(q.mutex);
  InstallHookLocked(q);
}

void RunNextFrame(std::function<void()> fn) {
  auto& q = Q();
  std::lock_guard l(q.mutex);
  q.items.push_back(std::move(fn));
  InstallHookLocked(q);
}

void DrainMainThreadQueue() {
  std::vector<std::function<void()>> items;
  {
    auto& q = Q();
    std::lock_guard l(q.mutex);
    // Swapped out so the callbacks run unlocked; one that calls RunNextFrame would otherwise block
    // on this mutex.
    items.swap(q.items);
  }
  // Posted while these run: the next frame.
  for (auto& fn : items) fn();
}

}  // namespace services
