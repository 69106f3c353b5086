#pragma once
// A routine with a finish action, run by a component (its anchor) or, where
// no frames run, stepped by hand.
//
//   auto r = UniversalRoutine::Start(this, Fetch(url), [this] { done = true; });
//   r->Stop();  // no finish action
//
// Held through a shared pointer: the running routine keeps its wrapper alive
// so the finish action may replace the owner's pointer to it.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ZNT::GoogleDriveAccess::Internal {

class UniversalRoutine : public std::enable_shared_from_this<UniversalRoutine> {
 public:
  // Makes one and starts it on the anchor.
  static std::shared_ptr<UniversalRoutine> Start(engine::Component* anchor, engine::Routine routine,
                                                 std::function<void()> finishAction = {});

  UniversalRoutine(engine::Component* anchor, engine::Routine routine, std::function<void()> finishAction = {});

  // The anchor runs the routine to its end, then Finish. Nothing happens
  // without a live, active anchor or when already started.
  void Start();
  // Ends the running routine without the finish action (while the anchor lives).
  void Stop();
  // The finish action (once), then Stop.
  void Finish();
  // Steps the routine once by hand, and finishes it once it has ended. For a
  // routine that is not started on an anchor; its waits do not hold it, and
  // it must not await nested routines.
  void EditorUpdate();
  bool IsRunning() const { return handle.IsRunning(); }

  // A routine that waits `seconds` of real time (also while the game's time
  // scale is 0).
  static engine::Routine WaitForRealSeconds(double seconds);

  engine::Routine routine;
  engine::Ref<engine::Component> anchorBehaviour;
  engine::RoutineHandle handle;
  std::function<void()> finishAction;

 private:
  static engine::Routine Proxy(std::shared_ptr<UniversalRoutine> self);
  bool finished_ = false;
};

}  // namespace ZNT::GoogleDriveAccess::Internal
