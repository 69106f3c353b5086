#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/support/SteppedEngineTest.h"

// A stepped engine per test.
struct EngineFixture : testsupport::SteppedEngineTest {};
