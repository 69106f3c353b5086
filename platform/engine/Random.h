#pragma once
// The one random source of the game. Tests seed it for repeatable runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Inclusive of both ends.
  static float Range(float min, float max);
  // Half-open [min, max); answers min when max <= min.
  static int Range(int min, int max);
  // In [0, 1].
  static float value();
  static std::mt19937& Generator();
};

}  // namespace engine
