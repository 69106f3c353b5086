#pragma once
// Base of the unit tests that need an engine: a fresh engine per test on
// stepped clocks, shut down after the test. Fixtures that need more (UI
// hooks, a canvas, services) override SetUp and call this one first.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"

namespace testsupport {

class SteppedEngineTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::SteppedFrameClock> clock = std::make_shared<engine::SteppedFrameClock>();
  std::shared_ptr<engine::SteppedWallClock> wall = std::make_shared<engine::SteppedWallClock>();

  void SetUp() override { engine::Engine::Create({clock, wall}); }
  void TearDown() override { engine::Engine::Shutdown(); }

  // Runs frames, each advancing the frame clock by dt (the device clock too
  // when moveDevice is set).
  void Step(int frames = 1, double dt = 1.0 / 60, bool moveDevice = false) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      if (moveDevice) wall->Advance(std::chrono::duration<double>(dt));
      engine::Engine::Get().RunFrame();
    }
  }
};

}  // namespace testsupport
