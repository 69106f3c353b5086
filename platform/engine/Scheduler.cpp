/*
 * Runs coroutine routines and timed invocations on behalf of components. A routine runs at once up
 * to its first wait; RunRoutines then tests the waits and resumes those that are due, and
 * ReapTasks frees what has ended. Stopping or cancelling only marks an entry, and the main lists
 * are compacted later, so callbacks may start and stop work while a list is being walked by index.
 * Each invocation is shared between the run list and an index by owner, which therefore see the
 * same cancelled flag.
 */
#include "platform/engine/detail/Scheduler.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/EngineCore.h"

namespace engine::detail {

// Stamps the wait with the current pass, so a wait set during pass 7 is not tested before pass 8.
// A routine that has no task is left alone.
void SetRoutineWait(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  t->wait = std::move(wait);
  t->waitPass = t->scheduler->pass();
}

void Scheduler::ClearRoutines() {
  // The roots are emptied while both tables are still whole, so code run by the destructors of
  // routine locals can still look tasks up.
  for (auto& t : tasks_) t->root = Routine();
  tasks_.clear();
  taskById_.clear();
}

// ---------------------------------------------------------------- routines

RoutineHandle Scheduler::StartRoutine(Component* owner, std::string name, Routine r) {
  if (!r.valid()) return {};
  // A null owner is allowed and skips this check.
  if (owner && (!owner->gameObject().activeInHierarchy() || owner->isDestroying())) {
    Log::Warning(fmt::format("Routine '{}' not started: object '{}' is inactive", name, owner->name()));
    return {};
  }
  auto t = std::make_unique<RoutineTask>();
  t->scheduler = this;
  t->id = nextTaskId_++;
  t->owner = owner;
  t->name = std::move(name);
  t->root = std::move(r);
  // The promise must know its task before the first resume, because SetRoutineWait finds the task
  // through it. The address stays good when the unique_ptr moves into tasks_.
  t->root.handle().promise().task = t.get();
  t->current = t->root.handle();
  RoutineTask* raw = t.get();
  taskById_[raw->id] = raw;
  tasks_.push_back(std::move(t));
  RoutineHandle h(raw->id);
  // The task is fully listed by now, so the routine may stop itself or start others in this first
  // run. It may also finish here, in which case the returned handle names an ended task.
  ResumeTask(raw);
  return h;
}

void Scheduler::ResumeTask(RoutineTask* t) {
  t->running = true;
  // Cleared before the resume, not after it, because the routine sets its next wait while it runs.
  t->wait = RoutineWait{};
  t->current.resume();
  t->running = false;
  if (t->done || t->failed || t->cancelled) {
    t->done = true;
    taskById_.erase(t->id);
  }
}

// The coroutine may be stopping itself, so its frame is not destroyed here; ReapTasks does that.
// The owner is cleared so the task keeps no pointer to a component that may go away first.
void Scheduler::StopRoutine(uint64_t id) {
  auto it = taskById_.find(id);
  if (it == taskById_.end()) return;
  it->second->cancelled = true;
  it->second->owner = nullptr;
  taskById_.erase(it);
}

void Scheduler::StopRoutines(const Component* owner, std::string_view name, bool all) {
  for (auto& t : tasks_) {
    if (t->owner != owner || t->done || t->cancelled) continue;
    if (!all && t->name != name) continue;
    t->cancelled = true;
    t->owner = nullptr;
    taskById_.erase(t->id);
  }
}

void Scheduler::RunRoutines(bool endOfFrame, const TimeState& time) {
  uint64_t pass = ++pass_;
  // Routines started during the pass land beyond n and wait for the next one. The vector may grow
  // meanwhile, so tasks are reached by index and held by their own pointer.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->done || t->cancelled || t->running || t->waitPass == pass) continue;
    const RoutineWait& w = t->wait;
    bool go = false;
    if (endOfFrame) {
      go = w.kind == RoutineWait::Kind::EndOfFrame;
    } else {
      int64_t frame = time.frameCount;
      switch (w.kind) {
        case RoutineWait::Kind::None: go = false; break;
        // A wait holding frame 10 can resume from frame 11. The timed waits below test the frame
        // as well, so even one whose time has already come doesn't resume within that same frame.
        case RoutineWait::Kind::NextFrame: go = frame > w.frame; break;
        case RoutineWait::Kind::ScaledUntil: go = frame > w.frame && time.time >= w.until; break;
        case RoutineWait::Kind::RealUntil: go = frame > w.frame && Time::realtimeSinceStartup() >= w.until; break;
        case RoutineWait::Kind::Predicate: go = w.pred && w.pred(); break;
        case RoutineWait::Kind::Task: go = !IsRoutineRunning(w.taskId); break;
        case RoutineWait::Kind::EndOfFrame: go = false; break;
      }
    }
    // Tested again because the predicate just called may have stopped this very task.
    if (go && !t->cancelled) ResumeTask(t);
  }
}

void Scheduler::ReapTasks() {
  auto keep = std::stable_partition(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
    // A task that is still running stays even when cancelled, as its coroutine frame is in use.
    return !(t->done || t->cancelled) || t->running;
  });
  // The dead are moved out and their ids dropped before anything is destroyed, so a destructor
  // that starts or stops routines finds tasks_ in order.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  for (auto it = keep; it != tasks_.end(); ++it) dead.push_back(std::move(*it));
  tasks_.erase(keep, tasks_.end());
  for (auto& t : dead) taskById_.erase(t->id);
  dead.clear();  // destroys coroutine frames (and their locals) now
}

// ---------------------------------------------------------------- invocations

void Scheduler::AddInvocation(Invocation inv) {
  if (!inv.owner || inv.owner->isDestroying()) return;
  auto p = std::make_shared<Invocation>(std::move(inv));
  earliestDue_ = std::min(earliestDue_, p->due);
  invocationsByOwner_[p->owner].push_back(p);
  invocations_.push_back(std::move(p));
}

// Erases the owner's map entry once its list is empty, so the iterator must not be used
// afterwards.
void Scheduler::DropCancelled(OwnerMap::iterator it) {
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& i) { return i->cancelled; }), list.end());
  if (list.empty()) invocationsByOwner_.erase(it);
}

void Scheduler::CancelInvocations(const Component* owner, std::string_view name, bool all) {
  auto it = invocationsByOwner_.find(owner);
  if (it == invocationsByOwner_.end()) return;
  for (auto& i : it->second)
    if (all || i->name == name) i->cancelled = true;
  // Makes the next RunInvocations do a full pass even when nothing is due, which removes the
  // cancelled entries from invocations_.
  cancelledSince_ = true;
  DropCancelled(it);
}

bool Scheduler::HasInvocation(const Component* owner, std::string_view name, bool all) const {
  auto it = invocationsByOwner_.find(owner);
  if (it == invocationsByOwner_.end()) return false;
  for (auto& i : it->second)
    if (!i->cancelled && (all || i->name == name)) return true;
  return false;
}

void Scheduler::RunInvocations(double now) {
  if (!cancelledSince_ && now < earliestDue_) return;
  cancelledSince_ = false;
  // Lowered again by invocations added while this pass runs.
  earliestDue_ = std::numeric_limits<double>::infinity();
  // An invocation added by a callback is not run in this pass, even if it is already due.
  size_t n = invocations_.size();
  bool anyDone = false;
  for (size_t i = 0; i < n; ++i) {
    Invocation& inv = *invocations_[i];
    if (inv.cancelled) {
      anyDone = true;
      continue;
    }
    if (now < inv.due) {
      earliestDue_ = std::min(earliestDue_, inv.due);
      continue;
    }
    // The state is settled before the call: during its own callback a one-shot already counts as
    // gone, and a repeating one can cancel itself.
    std::function<void()> fn = inv.fn;
    if (inv.rate < 0) {
      inv.cancelled = true;
      anyDone = true;
    } else {
      // Counted from the due time, not from now, so lateness doesn't add up: due 2.0 with rate 0.5
      // run at 2.7 becomes 2.5, and the next call runs it again to catch up.
      inv.due += inv.rate;
      earliestDue_ = std::min(earliestDue_, inv.due);
    }
    fn();
  }
  if (!anyDone) return;
  // Owners are noted before the entries go, and serve only as map keys. A repeated owner does no
  // harm.
  std::vector<const Component*> owners;
  for (auto& i : invocations_)
    if (i->cancelled) owners.push_back(i->owner);
  invocations_.erase(
      std::remove_if(invocations_.begin(), invocations_.end(), [](const auto& i) { return i->cancelled; }),
      invocations_.end());
  for (const Component* o : owners) {
    auto it = invocationsByOwner_.find(o);
    if (it != invocationsByOwner_.end()) DropCancelled(it);
  }
}

}  // namespace engine::detail
