#pragma once
// Two-dimensional gradient noise in [0, 1], smooth in both coordinates and
// the same for the same point on every run.
namespace engine {
float PerlinNoise(float x, float y);
}
