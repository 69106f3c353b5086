// The damped follow and the world's looks the display applies.
#include <gtest/gtest.h>

#include "platform/scene3d/SmoothDamp.h"
#include "platform/scene3d/WorldLook.h"

namespace {

TEST(SmoothDamp, ClosesInWithoutOvershootAndAZeroTimeSnaps) {
  // v is the velocity that SmoothDamp updates and needs again on the next call, so it must live
  // outside the loop.
  glm::vec3 v(0.0f), at(0.0f);
  const glm::vec3 target(10.0f, -4.0f, 2.0f);
  float last = glm::length(target - at);
  for (int i = 0; i < 120; ++i) {
    at = scene3d::SmoothDamp(at, target, v, 0.25f, 1.0f / 60);
    const float left = glm::length(target - at);
    EXPECT_LE(left, last + 1e-5f);
    last = left;
    // The motion starts at 0 on each axis, so a component larger in size than the target's would
    // have passed it.
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(at[k]), std::abs(target[k]) + 1e-4f) << "no overshoot";
  }
  EXPECT_LT(last, 0.01f) << "there in about two seconds at 0.25 s";
  // A damping time of 0 (a flight's factor times a height of 0) is taken as 0.0001 s.
  glm::vec3 w(0.0f);
  const glm::vec3 snapped = scene3d::SmoothDamp(glm::vec3(0.0f), target, w, 0.0f, 1.0f / 60);
  EXPECT_NEAR(glm::length(snapped - target), 0.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(w.x));
}

TEST(WorldLook, TheBendGrowsWithDistanceAheadAndFogBetweenItsDistances) {
  scene3d::CurvedWorld c;
  c.enabled = true;
  c.bendX = 0.001f;
  c.biasY = -0.01f;
  const glm::vec3 eye(0, 5, -10);
  EXPECT_EQ(c.Apply({1, 0, -20}, eye), glm::vec3(1, 0, -20)) << "behind the camera nothing bends";
  // The point is 90 - (-10) = 100 ahead of the eye. The bend grows with the square of that, 0.001
  // * 100 * 100 = 10, and the bias linearly, -0.01 * 100 = -1.
  const glm::vec3 far = c.Apply({0, 0, 90}, eye);
  EXPECT_NEAR(far.x, 0.001f * 100 * 100, 1e-4f);
  EXPECT_NEAR(far.y, -0.01f * 100, 1e-4f);
  scene3d::Fog f;
  f.enabled = true;
  EXPECT_EQ(f.Amount(60), 0.0f);
  EXPECT_NEAR(f.Amount(100), 0.5f, 1e-6f);
  EXPECT_EQ(f.Amount(200), 1.0f);
}

}  // namespace
