#pragma once
// Easing curves: progress in, eased progress out. Every curve gives exactly 0
// at 0 and exactly 1 at 1, so a finished tween lands on its end value.
namespace tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// t is clamped to [0, 1]; Back and Elastic may answer outside [0, 1] in between.
float Evaluate(Ease ease, float t);

}  // namespace tween
