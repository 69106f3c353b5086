#pragma once
// Engine-internal: the one owner of the engine's timers, routines and delayed
// invocations. Only the engine's own files include this.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

struct TimeState;
class Scheduler;

struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledUntil, RealUntil, Predicate, EndOfFrame, Task };
  Kind kind = Kind::None;
  int64_t frame = 0;
  double until = 0.0;
  std::function<bool()> pred;
  uint64_t taskId = 0;
};

struct RoutineTask {
  Scheduler* scheduler = nullptr;
  uint64_t id = 0;
  Component* owner = nullptr;
  std::string name;
  Routine root;
  std::coroutine_handle<> current;
  RoutineWait wait;
  uint64_t waitPass = 0;  // routine pass in which the wait was set
  bool done = false;
  bool cancelled = false;
  bool failed = false;
  bool running = false;
};

// Sets the wait of the task that owns a suspended routine.
void SetRoutineWait(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait);

struct Invocation {
  Component* owner;
  std::string name;
  double due;
  double rate;  // < 0: once
  std::function<void()> fn;
  bool cancelled = false;
};

class Scheduler {
 public:
  ~Scheduler() { ClearRoutines(); }
  // Destroys every routine's coroutine frame, roots before the list goes.
  void ClearRoutines();

  // --- routines ---
  RoutineHandle StartRoutine(Component* owner, std::string name, Routine r);
  void StopRoutine(uint64_t id);
  // Every routine of the owner (all), or those with the name.
  void StopRoutines(const Component* owner, std::string_view name, bool all);
  bool IsRoutineRunning(uint64_t id) const { return taskById_.count(id) != 0; }
  // Resumes the routines whose wait is over: the frame's waits, or, at the
  // end of the frame, the end-of-frame waits.
  void RunRoutines(bool endOfFrame, const TimeState& time);
  // Frees finished and stopped routines (their coroutine frames and locals).
  void ReapTasks();
  uint64_t pass() const { return pass_; }

  // --- delayed invocations ---
  void AddInvocation(Invocation inv);
  void CancelInvocations(const Component* owner, std::string_view name, bool all);
  bool HasInvocation(const Component* owner, std::string_view name, bool all) const;
  void RunInvocations(double now);

  // Everything a component scheduled dies with it.
  void Forget(const Component* owner) {
    StopRoutines(owner, {}, true);
    CancelInvocations(owner, {}, true);
  }

 private:
  void ResumeTask(RoutineTask* t);
  using OwnerMap = std::unordered_map<const Component*, std::vector<std::shared_ptr<Invocation>>>;
  // Drops the owner's cancelled invocations, and the owner once it has none.
  void DropCancelled(OwnerMap::iterator it);

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::unordered_map<uint64_t, RoutineTask*> taskById_;
  uint64_t nextTaskId_ = 1;
  uint64_t pass_ = 0;  // increases with every routine pass
  // Firing order, and per owner so cancelling and queries stay cheap with
  // many components scheduling timers.
  std::vector<std::shared_ptr<Invocation>> invocations_;
  OwnerMap invocationsByOwner_;
  // No invocation falls due before this, and none was cancelled since the
  // last pass: until then a frame need not read them.
  double earliestDue_ = 0;
  bool cancelledSince_ = false;
};

}  // namespace engine::detail
