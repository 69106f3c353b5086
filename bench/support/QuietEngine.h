#pragma once
// An engine for a benchmark that drives components by hand: quiet logs and
// stepped clocks, so nothing but the measured work runs or prints.
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace benchsupport {

inline void StartQuietEngine() {
  engine::Log::SetEcho(false);
  engine::EngineOptions o;
  o.frameClock = std::make_shared<engine::SteppedFrameClock>();
  o.wallClock = std::make_shared<engine::SteppedWallClock>();
  engine::Engine::Create(o);
}

}  // namespace benchsupport
