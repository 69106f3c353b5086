#pragma once
// A curve of keys (time, value, in and out tangents) evaluated by cubic
// Hermite interpolation between neighbouring keys; before the first key it
// holds the first value, after the last key the last value.
#include <vector>

namespace scene3d {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys);
  // A straight line from (t0, v0) to (t1, v1), tangents along it.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // A level line at `value` over [t0, t1].
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // The largest key value (0 without keys).
  float MaxKeyValue() const;

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace scene3d
