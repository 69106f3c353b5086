/*
 * Gives each test its own engine on hand-stepped clocks: Step(n) moves the frame clock a sixtieth
 * of a second before each of n frames, so Step(60) plays about one second.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "libs/ZNT/Install.h"
#include "platform/engine/Engine.h"

// A stepped engine with the runtime library installed.
struct ZntFixture : ::testing::Test {
  std::shared_ptr<engine::SteppedFrameClock> clock = std::make_shared<engine::SteppedFrameClock>();
  void SetUp() override {
    engine::Engine::Create({clock, std::make_shared<engine::SteppedWallClock>()});
    ZNT::Install();
  }
  void TearDown() override { engine::Engine::Shutdown(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock->Advance(1.0 / 60);
      engine::Engine::Get().RunFrame();
    }
  }
};
