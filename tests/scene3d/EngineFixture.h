/*
 * Creates an engine for each test and shuts it down afterwards; frames run only when the test
 * calls Step.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

// A stepped engine per test.
struct EngineFixture : ::testing::Test {
  std::shared_ptr<engine::SteppedFrameClock> clock = std::make_shared<engine::SteppedFrameClock>();
  // Only the frame clock is kept for Step to advance; the wall clock goes straight to the engine.
  void SetUp() override { engine::Engine::Create({clock, std::make_shared<engine::SteppedWallClock>()}); }
  void TearDown() override { engine::Engine::Shutdown(); }
  void Step(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      // Time moves before the frame runs, so that frame already sees the new time.
      clock->Advance(dt);
      engine::Engine::Get().RunFrame();
    }
  }
};
