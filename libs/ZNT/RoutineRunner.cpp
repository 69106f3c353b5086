/*
 * Passes routines to the bridge component, which is looked up afresh on each call and made on
 * demand; without a bridge, StopRoutine does nothing.
 */
#include "libs/ZNT/RoutineRunner.h"

namespace ZNT {

RoutineRunner::RoutineRunnerBridge* RoutineRunner::Bridge() { return RoutineRunnerBridge::HiddenInstance(); }

engine::RoutineHandle RoutineRunner::StartRoutine(engine::Routine routine) {
  RoutineRunnerBridge* bridge = Bridge();
  if (!bridge) return {};
  return bridge->StartRoutine(std::move(routine));
}

void RoutineRunner::StopRoutine(engine::RoutineHandle handle) {
  if (RoutineRunnerBridge* bridge = Bridge()) bridge->StopRoutine(handle);
}

}  // namespace ZNT
