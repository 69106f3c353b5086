#pragma once
// A critically damped spring toward a target: the value closes in on the
// target in about `smoothTime` seconds without overshooting; `velocity` is
// the caller's state between frames. The time is kept at 0.0001 s or more:
// a caller that scales it by something that may be 0 gets a snap, not a
// division by zero.
#include <algorithm>

#include <glm/glm.hpp>

namespace scene3d {

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never past the target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = deltaTime > 0.0f ? (out - target) / deltaTime : 0.0f;
  }
  return out;
}

inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                            float deltaTime) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
  return out;
}

}  // namespace scene3d
