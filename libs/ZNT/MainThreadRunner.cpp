#include "libs/ZNT/MainThreadRunner.h"

#include <deque>
#include <exception>
#include <mutex>

namespace ZNT {
namespace {
using Action = std::function<void()>;
std::mutex g_mutex;
std::deque<Action> g_queue;
// The running drain's own list, on the thread running it: what its actions
// queue joins that drain.
thread_local std::deque<Action>* t_drain = nullptr;
}  // namespace

void MainThreadRunner::MainThreadRunnerBridge::Update() { MainThreadRunner::Drain(); }

void MainThreadRunner::MainThreadRunnerBridge::OnDestroy() {
  Singleton::OnDestroy();
  if (!IsAppQuitting()) return;  // a duplicate that removed itself
  std::deque<Action> dropped;
  {
    std::lock_guard lock(g_mutex);
    dropped.swap(g_queue);
  }
}

MainThreadRunner::MainThreadRunnerBridge* MainThreadRunner::Bridge() {
  return MainThreadRunnerBridge::HiddenInstance();
}

void MainThreadRunner::Enqueue(std::function<void()> action) {
  if (!action) return;
  if (t_drain) {
    t_drain->push_back(std::move(action));
    return;
  }
  std::lock_guard lock(g_mutex);
  g_queue.push_back(std::move(action));
}

size_t MainThreadRunner::PendingCount() {
  std::lock_guard lock(g_mutex);
  return g_queue.size();
}

size_t MainThreadRunner::Drain() {
  if (t_drain) return 0;  // an action that drains again: its caller's drain goes on
  std::unique_lock lock(g_mutex);
  if (g_queue.empty()) return 0;
  std::deque<Action> batch;  // only when there is work: even an empty deque allocates
  batch.swap(g_queue);
  lock.unlock();
  t_drain = &batch;
  size_t ran = 0;
  while (!batch.empty() && ran < kMaxActionsPerDrain) {
    Action action = std::move(batch.front());
    batch.pop_front();
    ++ran;
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log::Error(fmt::format("[MainThreadRunner] Action failed: {}", e.what()));
      break;
    } catch (...) {
      engine::Log::Error("[MainThreadRunner] Action failed with an unknown exception");
      break;
    }
  }
  t_drain = nullptr;
  if (!batch.empty()) {
    // What is left was queued before anything queued meanwhile: it goes first.
    std::lock_guard lock(g_mutex);
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) batch.push_back(std::move(*it));
    g_queue.swap(batch);
  }
  return ran;
}

}  // namespace ZNT
