#pragma once
// A moving circle's path between two physics steps: what a fast body that
// moves outside the fixed step would have touched on the way, so that it
// cannot pass through a thin collider between two overlap passes.
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace physics {

// The live 2-D colliders (triggers included) that a circle of `radius`
// moving from `from` to `to` overlaps at some point, in registration order.
// Colliders on `ignore`'s object are skipped.
std::vector<Collider2D*> CircleSweepAll2D(glm::vec2 from, glm::vec2 to, float radius,
                                          const engine::SceneObject* ignore = nullptr);

}  // namespace physics
