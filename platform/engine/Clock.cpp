#include "platform/engine/Clock.h"

#include <time.h>

#include <ctime>

namespace engine {
double SteadyFrameClock::NowSeconds() {
  // The boot-time clock keeps counting while the device sleeps, so the first
  // frame after a long suspend carries the whole absence.
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
std::chrono::minutes SystemWallClock::LocalOffset() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::minutes(local.tm_gmtoff / 60);
}
}  // namespace engine
