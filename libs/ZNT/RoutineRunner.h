#pragma once
// Frame-stepped routines for code that has no component of its own. They run
// on a hidden persistent bridge object.
#include "libs/ZNT/Singleton.h"
#include "platform/engine/Routine.h"

namespace ZNT {

class RoutineRunner {
 public:
  class RoutineRunnerBridge : public Singleton<RoutineRunnerBridge> {};

  static RoutineRunnerBridge* Bridge();
  // An empty handle when the bridge is gone (after quit).
  static engine::RoutineHandle StartRoutine(engine::Routine routine);
  static void StopRoutine(engine::RoutineHandle handle);
};

}  // namespace ZNT
