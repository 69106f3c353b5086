#pragma once
// Scene-wide looks the display applies to what it draws: a curved world
// (points bend sideways and down with the square of their distance ahead of
// the camera, plus a bias that grows linearly) and distance fog (colours fade
// to the fog colour between its start and end distances). Both are off until
// a scene turns them on; headless runs only keep the values.
#include <glm/glm.hpp>

namespace scene3d {

struct CurvedWorld {
  bool enabled = false;
  // The four values a scene animates: bend along x and y (per unit of
  // distance squared), bias along x and y (per unit of distance).
  float bendX = 0.0f, bendY = 0.0f, biasX = 0.0f, biasY = 0.0f;
  // Where a world point is drawn, seen from a camera at `eye` looking along +z.
  glm::vec3 Apply(const glm::vec3& world, const glm::vec3& eye) const {
    if (!enabled) return world;
    const float d = world.z - eye.z;
    if (d <= 0.0f) return world;
    return {world.x + bendX * d * d + biasX * d, world.y + bendY * d * d + biasY * d, world.z};
  }
};

struct Fog {
  bool enabled = false;
  float start = 70.0f, end = 130.0f;
  glm::vec4 color{0.7f, 0.8f, 0.9f, 1.0f};
  // 0 up to the start distance, 1 at the end and beyond.
  float Amount(float distance) const {
    if (!enabled || end <= start) return 0.0f;
    const float t = (distance - start) / (end - start);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  }
};

CurvedWorld& curvedWorld();
Fog& fog();
// Both back to off (a scene that used them calls it when it goes).
void ResetWorldLook();

}  // namespace scene3d
