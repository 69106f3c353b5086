/*
 * Builds curves from keys sorted by time and reads values between them by cubic Hermite
 * interpolation.
 */
#include "platform/scene3d/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace scene3d {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Evaluate's binary search needs this order. Being stable, the sort keeps keys at the same time
  // in the order given.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // The two returns above guarantee a key on either side of `time`, so both hi and hi - 1 are
  // valid.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *hi;
  const CurveKey& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float t = (time - a.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  // Tangents are slopes per unit of time, hence the factor dt. Linear(0, 0, 2, 4) has slope 2; at
  // time 1, t is 0.5 and the sum is 0.5 + 2 - 0.5 = 2.
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::MaxKeyValue() const {
  if (keys_.empty()) return 0;
  float m = keys_.front().value;
  for (auto& k : keys_) m = std::max(m, k.value);
  return m;
}

}  // namespace scene3d
