/*
 * Serves the static time functions from the current engine's TimeState, or from a shared fallback
 * while there is no engine.
 */
#include "platform/engine/Time.h"

#include "platform/engine/detail/EngineCore.h"

namespace engine {

namespace {
detail::TimeState& TS() {
  static detail::TimeState fallback;
  detail::EngineCore* core = detail::EngineCore::Current();
  return core ? core->time : fallback;
}
}  // namespace

float Time::deltaTime() { return TS().deltaTime; }
float Time::unscaledDeltaTime() { return TS().unscaledDeltaTime; }
float Time::timeScale() { return TS().timeScale; }
void Time::SetTimeScale(float s) { TS().timeScale = s < 0 ? 0 : s; }
double Time::time() { return TS().time; }
double Time::unscaledTime() { return TS().unscaledTime; }
double Time::realtimeSinceStartup() {
  detail::EngineCore* core = detail::EngineCore::Current();
  if (!core) return 0.0;
  return core->frameClock->NowSeconds() - core->time.startClock;
}
int64_t Time::frameCount() { return TS().frameCount; }
float Time::fixedDeltaTime() { return TS().fixedDeltaTime; }
// The floor keeps the step above zero; zero, negative values and NaN all become 0.0001.
void Time::SetFixedDeltaTime(float s) { TS().fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
float Time::maximumDeltaTime() { return TS().maximumDeltaTime; }
int Time::targetFrameRate() { return TS().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TS().targetFrameRate = fps; }

}  // namespace engine
