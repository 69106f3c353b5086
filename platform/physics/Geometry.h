#pragma once
// Shape tests shared by the colliders and the queries.
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace physics::detail {

glm::vec3 ClosestPointOnShape(const WorldShape& s, const glm::vec3& p);
bool ContainsPoint(const WorldShape& s, const glm::vec3& p);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// Entry distance of a ray into the shape; false when it misses, or starts inside
// (unless startInside is allowed, then the hit is at distance 0).
bool RayShape(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float& distance, glm::vec3& normal,
              bool startInside = false);
Bounds ShapeBounds(const WorldShape& s);

}  // namespace physics::detail
