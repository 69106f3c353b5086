#pragma once
// Frame time as the game reads it. Scaled time stops while timeScale is 0 but
// frames keep running; unscaled and real time always advance.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of this frame (capped at maximumDeltaTime before scaling).
  static float deltaTime();
  // Real seconds of this frame, uncapped.
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since start-up.
  static double time();
  // Unscaled seconds since start-up, as of this frame's start.
  static double unscaledTime();
  // Frame-clock seconds since start-up, read now.
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float maximumDeltaTime();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
