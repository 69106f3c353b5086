/*
 * Checks keyframe curves: values held beyond the end keys, interpolation between keys, and the
 * largest key value. A curve with no keys evaluates to 0.
 */
#include <gtest/gtest.h>

#include "platform/scene3d/AnimationCurve.h"

namespace {

TEST(AnimationCurve, HoldsItsEndsAndFollowsItsKeysBetween) {
  auto line = scene3d::AnimationCurve::Linear(0, 5, 2, 25);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 5);
  // Halfway between the keys: 5 + (25 - 5) / 2 = 15.
  EXPECT_FLOAT_EQ(line.Evaluate(1), 15);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 25);
  EXPECT_FLOAT_EQ(line.MaxKeyValue(), 25);
  EXPECT_FLOAT_EQ(scene3d::AnimationCurve::Linear(0, 0, 1, 0).MaxKeyValue(), 0);
  scene3d::AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "flat tangents start slowly";
  EXPECT_FLOAT_EQ(scene3d::AnimationCurve().Evaluate(3), 0);
}

}  // namespace
