/*
 * Counts physics-phase hook calls since the engine was created; the creation callback zeroes the
 * count before adding the hook.
 */
#include "platform/engine/FixedStep.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {
uint64_t gSteps = 0;

const bool kInstalled = [] {
  Engine::OnCreated([] {
    gSteps = 0;
    Engine::Get().AddFrameHook(FramePhase::Physics, [] { ++gSteps; });
  });
  return true;
}();
}  // namespace

uint64_t FixedStepCount() {
  (void)kInstalled;
  return gSteps;
}

}  // namespace engine
