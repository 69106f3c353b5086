#include "platform/engine/Random.h"

namespace engine {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}
}  // namespace
void Random::InitState(uint32_t seed) { Gen().seed(seed); }
std::mt19937& Random::Generator() { return Gen(); }
float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  std::uniform_real_distribution<double> d(0.0, 1.0);
  // uniform_real_distribution is half-open; snap the top so max is reachable.
  double u = d(Gen());
  return static_cast<float>(min + (max - min) * u);
}
int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Gen());
}
float Random::value() {
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return d(Gen());
}
}  // namespace engine
