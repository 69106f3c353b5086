/*
 * Connects coroutines to the scheduler: each wait type fills a RoutineWait saying what ends the
 * wait and hands it over through SetRoutineWait. Nested routines share one RoutineTask, whose
 * current handle moves to the child on await and back to the parent when the child ends.
 */
#include "platform/engine/Routine.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/EngineCore.h"

namespace engine {

using detail::RoutineTask;
using detail::RoutineWait;
using detail::SetRoutineWait;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  RoutineTask* t = p.task;
  // A failed child does not resume its parent: the whole task is marked done instead. The no-op
  // handle gives control back to whoever resumed the routine.
  if (t && !t->failed && p.continuation) {
    t->current = p.continuation;
    return p.continuation;
  }
  if (t) t->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Routine failed: {}", e.what()));
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
  // FinalAwaiter reads this flag next, as the coroutine goes on to its final suspend after this
  // returns.
  if (task) task->failed = true;
}

// Returning the child's handle starts it at once, without waiting for a frame.
std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  RoutineTask* t = parent.promise().task;
  child.promise().task = t;
  child.promise().continuation = parent;
  if (t) t->current = child;
  return child;
}

namespace {
RoutineWait MakeWait(RoutineWait::Kind k) {
  RoutineWait w;
  w.kind = k;
  w.frame = Time::frameCount();
  return w;
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  SetRoutineWait(h, MakeWait(RoutineWait::Kind::NextFrame));
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  SetRoutineWait(h, MakeWait(RoutineWait::Kind::EndOfFrame));
}
void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  auto w = MakeWait(RoutineWait::Kind::ScaledUntil);
  // The deadline is absolute: Seconds{0.5} awaited at time 12 ends at 12.5.
  w.until = Time::time() + seconds;
  SetRoutineWait(h, std::move(w));
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  auto w = MakeWait(RoutineWait::Kind::RealUntil);
  w.until = Time::realtimeSinceStartup() + seconds;
  SetRoutineWait(h, std::move(w));
}
bool PredicateWait::await_ready() {
  if (!pred_) return true;
  bool holds = (*pred_)();
  // No suspension follows, so await_suspend will not run and the predicate must be freed here.
  if (holds == when_) {
    delete pred_;
    pred_ = nullptr;
    return true;
  }
  return false;
}
void PredicateWait::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto w = MakeWait(RoutineWait::Kind::Predicate);
  if (when_) {
    w.pred = std::move(*pred_);
  } else {
    auto p = std::move(*pred_);
    // Negated for While, so that a stored predicate returning true means the wait is over in both
    // cases.
    w.pred = [p = std::move(p)] { return !p(); };
  }
  delete pred_;
  pred_ = nullptr;
  SetRoutineWait(h, std::move(w));
}
bool RoutineHandle::IsRunning() const {
  // Id 0 stands for no routine, and the engine's existence is checked before its core is fetched.
  return id_ != 0 && Engine::Exists() && detail::EngineCore::Get().scheduler.IsRoutineRunning(id_);
}
void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  auto w = MakeWait(RoutineWait::Kind::Task);
  w.taskId = id_;
  SetRoutineWait(h, std::move(w));
}

}  // namespace engine
