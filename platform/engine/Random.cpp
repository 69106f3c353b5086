/*
 * Draws every number from one shared generator, seeded from the random device on first use until
 * InitState reseeds it.
 */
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
namespace {
// Both ends included, as the game's weighted choices and ranges expect.
double UnitInclusive() {
  auto& g = Gen();
  // Dividing by the full span makes the largest draw exactly 1.
  return static_cast<double>(g() - std::mt19937::min()) /
         static_cast<double>(std::mt19937::max() - std::mt19937::min());
}
}  // namespace

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return static_cast<float>(min + (max - min) * UnitInclusive());
}
int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both bounds, hence max - 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Gen());
}
float Random::value() { return static_cast<float>(UnitInclusive()); }
}  // namespace engine
