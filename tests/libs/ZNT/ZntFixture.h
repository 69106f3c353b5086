#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "libs/ZNT/Install.h"
#include "platform/engine/Engine.h"
#include "tests/support/SteppedEngineTest.h"

// A stepped engine with the runtime library installed.
struct ZntFixture : testsupport::SteppedEngineTest {
  void SetUp() override {
    SteppedEngineTest::SetUp();
    ZNT::Install();
  }
};
