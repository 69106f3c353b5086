/*
 * Tests each active 2D collider against the path of a moving circle. Circles are tested by their
 * exact distance to the path, boxes at sample points along it.
 */
#include "platform/physics/Sweep2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/World.h"

namespace physics {

namespace {

float SegmentPointDistance(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point within the segment; when a and b coincide, t is 0 and the
  // distance is to a.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

// A box is taken as its bounding circle's inner rectangle: sample the segment
// finely enough that no box side is skipped.
bool SweepHitsBox(const detail::WorldShape& s, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 c(s.center);
  const glm::vec2 ax(s.axes[0]), ay(s.axes[1]);
  const float step = std::max(0.05f, radius * 0.5f);
  const int n = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / step)));
  // Starting at 0 tests the start point as well, so a circle that does not move is still tested.
  for (int i = 0; i <= n; ++i) {
    const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)) - c;
    // The gap beyond the box's side along its own axis, 0 within it: 1.5 from the centre with a
    // half size of 1 leaves 0.5.
    const float dx = std::max(std::fabs(glm::dot(p, ax)) - s.half.x, 0.0f);
    const float dy = std::max(std::fabs(glm::dot(p, ay)) - s.half.y, 0.0f);
    if (dx * dx + dy * dy <= radius * radius) return true;
  }
  return false;
}

}  // namespace

std::vector<Collider2D*> CircleSweepAll2D(glm::vec2 from, glm::vec2 to, float radius,
                                          const engine::SceneObject* ignore) {
  std::vector<Collider2D*> out;
  for (detail::ColliderBase* base : detail::AllColliders()) {
    if (!base->is2D() || !base->isActiveAndEnabled() || &base->gameObject() == ignore) continue;
    const detail::WorldShape s = base->worldShape();
    bool hit = false;
    if (s.kind == detail::WorldShape::Kind::Circle)
      hit = SegmentPointDistance(from, to, glm::vec2(s.center)) <= s.radius + radius;
    else if (s.kind == detail::WorldShape::Kind::Box2D)
      hit = SweepHitsBox(s, from, to, radius);
    // The cast relies on the is2D test above.
    if (hit) out.push_back(static_cast<Collider2D*>(base));
  }
  return out;
}

}  // namespace physics
