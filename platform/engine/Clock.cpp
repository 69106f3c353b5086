#include "platform/engine/Clock.h"

#include <ctime>

namespace engine {
double SteadyFrameClock::NowSeconds() {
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
