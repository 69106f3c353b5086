/*
 * Ties a routine's end to a finish action along two paths. On an anchor, Proxy awaits the routine
 * and then calls Finish; by hand, EditorUpdate resumes the coroutine and calls the same Finish
 * once it is done. A set handle marks the first path and keeps EditorUpdate out of it.
 */
#include "libs/GoogleDriveAccess/Internal/UniversalRoutine.h"

#include <utility>

namespace ZNT::GoogleDriveAccess::Internal {

std::shared_ptr<UniversalRoutine> UniversalRoutine::Start(engine::Component* anchor, engine::Routine routine,
                                                          std::function<void()> finishAction) {
  auto made = std::make_shared<UniversalRoutine>(anchor, std::move(routine), std::move(finishAction));
  made->Start();
  return made;
}

UniversalRoutine::UniversalRoutine(engine::Component* anchor, engine::Routine routine_,
                                   std::function<void()> finishAction_)
    : routine(std::move(routine_)), anchorBehaviour(anchor), finishAction(std::move(finishAction_)) {}

void UniversalRoutine::Start() {
  engine::Component* anchor = anchorBehaviour.get();
  // Gives null for a wrapper that no shared pointer holds, and such a wrapper is not started.
  auto self = weak_from_this().lock();
  if (!self || !anchor || !anchor->isActiveAndEnabled() || handle || !routine.valid()) return;
  handle = anchor->StartRoutine(Proxy(std::move(self)));
}

engine::Routine UniversalRoutine::Proxy(std::shared_ptr<UniversalRoutine> self) {
  co_await self->routine;
  self->Finish();
}

void UniversalRoutine::Stop() {
  if (engine::Component* anchor = anchorBehaviour.get()) anchor->StopRoutine(handle);
}

void UniversalRoutine::Finish() {
  if (!finished_) {
    // Set before the action runs, so a Finish called from inside it does not run it again.
    finished_ = true;
    // The action may drop the owner's pointer to this wrapper.
    auto keep = weak_from_this().lock();
    if (finishAction) finishAction();
  }
  Stop();
}

void UniversalRoutine::EditorUpdate() {
  if (handle || !routine.valid()) return;
  auto h = routine.handle();
  // Resuming a coroutine that has ended is undefined, hence the test before the step as well as
  // after it.
  if (!h.done()) h.resume();
  if (h.done()) Finish();
}

engine::Routine UniversalRoutine::WaitForRealSeconds(double seconds) { co_await engine::RealSeconds{seconds}; }

}  // namespace ZNT::GoogleDriveAccess::Internal
