// Small engine helpers: the wait for the next physics step, the live count of
// objects by tag, templates listed by folder and Perlin noise.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/FixedStep.h"
#include "platform/engine/PerlinNoise.h"
#include "platform/engine/TagCount.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

class BoardHelpers : public testsupport::SteppedEngineTest {};

struct Waiter : engine::Component {
  // -1 means the routine has not resumed yet.
  int resumedAtFrame = -1;
  engine::Routine Wait() {
    co_await engine::NextFixedStep();
    resumedAtFrame = static_cast<int>(engine::Time::frameCount());
  }
};

TEST_F(BoardHelpers, NextFixedStepWaitsForAFrameWithAPhysicsStep) {
  // Three frames of 1/60 s add up to exactly one step of 0.05 s. Rounding can push that step into
  // the next frame, hence the lower bound below instead of an exact frame.
  engine::Time::SetFixedDeltaTime(0.05f);
  auto* w = engine::SceneObject::Create("W")->AddComponent<Waiter>();
  w->StartRoutine(w->Wait());
  Step(2);  // 2/60 s: no step yet
  EXPECT_EQ(w->resumedAtFrame, -1);
  Step(2);  // the first step falls in the third or fourth frame
  EXPECT_GE(w->resumedAtFrame, 3);
}

TEST_F(BoardHelpers, TagCountFollowsActiveTaggedObjects) {
  engine::SceneObject* a = engine::SceneObject::Create("A");
  engine::SceneObject* b = engine::SceneObject::Create("B");
  engine::TagCount::Tag(*a, "Flying");
  engine::TagCount::Tag(*b, "Flying");
  EXPECT_EQ(engine::TagCount::Count("Flying"), 2);
  a->SetActive(false);
  EXPECT_EQ(engine::TagCount::Count("Flying"), 1);
  // A new tag replaces the old one. As a is inactive, b was the last object counted as "Flying",
  // so that count falls to 0.
  engine::TagCount::Tag(*b, "Landed");
  EXPECT_EQ(engine::TagCount::Count("Flying"), 0);
  EXPECT_EQ(engine::TagCount::Count("Landed"), 1);
  engine::Destroy(b);
  EXPECT_EQ(engine::TagCount::Count("Landed"), 1) << "until the end of the frame";
  Step();
  EXPECT_EQ(engine::TagCount::Count("Landed"), 0);
}

TEST_F(BoardHelpers, TemplatesAreListedByFolder) {
  engine::Engine& e = engine::Engine::Get();
  for (const char* n : {"Blocks/Item", "Blocks/Box", "Blocks/Big/Item", "Templates/Score", "BlocksX"})
    e.RegisterTemplate(n, [](engine::SceneObject&) {});
  // Only direct children are listed, in sorted order: "Blocks/Big/Item" lies a level deeper, and
  // "BlocksX" merely shares the prefix.
  EXPECT_EQ(e.TemplateNames("Blocks"), (std::vector<std::string>{"Blocks/Box", "Blocks/Item"}));
  EXPECT_TRUE(e.TemplateNames("Nothing").empty());
}

TEST(PerlinNoise, IsSmoothBoundedAndRepeatable) {
  // The range starts below zero because rounding down and cutting off the fraction differ for
  // negative coordinates.
  for (float x = -20; x < 20; x += 0.37f) {
    float v = engine::PerlinNoise(x, x * 0.5f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    EXPECT_EQ(v, engine::PerlinNoise(x, x * 0.5f));
    // A move of 0.001 may change the value by at most 0.01, which rules out jumps between cells.
    EXPECT_NEAR(v, engine::PerlinNoise(x + 0.001f, x * 0.5f), 0.01f);
  }
  // Both points have fractional coordinates on purpose: at whole-number points gradient noise
  // takes the same value everywhere.
  EXPECT_NE(engine::PerlinNoise(1.3f, 2.7f), engine::PerlinNoise(5.1f, 0.4f));
}

}  // namespace
