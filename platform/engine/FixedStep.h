#pragma once
// A routine wait for the next physics step: resumes in the routine phase of
// the first frame whose fixed steps ran after the wait began (a frame whose
// scaled time was too short for a step keeps it waiting).
#include <cstdint>

#include "platform/engine/Routine.h"

namespace engine {

// Fixed steps run since the engine was created.
uint64_t FixedStepCount();

inline Until NextFixedStep() {
  uint64_t start = FixedStepCount();
  return Until{[start] { return FixedStepCount() > start; }};
}

}  // namespace engine
