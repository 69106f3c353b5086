/*
 * Moves a body by its velocity in the fixed step and then separates it from solid 3D colliders,
 * one after another, each along a single world axis. Moving comes first, so the position left at
 * the end of the step is the corrected one.
 */
#include "platform/physics/Rigidbody3D/Rigidbody.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/World.h"

namespace physics {

void Rigidbody::AddVelocityChange(const glm::vec3& dv) {
  velocity += dv;
  WakeUp();
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  // The velocity is dropped, so a body woken later starts from rest.
  velocity = glm::vec3(0.0f);
}

void Rigidbody::WakeUp() { sleeping_ = false; }

void Rigidbody::FixedUpdate() {
  if (isKinematic || sleeping_) return;
  const float dt = engine::Time::fixedDeltaTime();
  if (useGravity) velocity += gravity * gravityScale * dt;
  transform().SetPosition(transform().position() + velocity * dt);
  ResolveOverlaps();
}

void Rigidbody::ResolveOverlaps() {
  engine::SceneObject& self = gameObject();
  std::vector<Collider*> mine = self.GetComponentsInChildren<Collider>();
  for (Collider* own : mine) {
    if (!own->isActiveAndEnabled() || own->isTrigger) continue;
    for (detail::ColliderBase* base : detail::AllColliders()) {
      if (base->is2D() || base->isTrigger || !base->isActiveAndEnabled()) continue;
      if (base->gameObject().IsChildOf(&self) || &base->gameObject() == &self) continue;
      if (Physics::GetIgnoreLayerCollision(own->gameObject().layer, base->gameObject().layer)) continue;
      // Bounds are read afresh for each pair, since an earlier push may have moved the body.
      const Bounds a = own->bounds(), b = base->bounds();
      if (!a.Intersects(b)) continue;
      // Penetration and push direction along each axis.
      int axis = -1;
      float least = 0.0f, sign = 0.0f;
      for (int i = 0; i < 3; ++i) {
        const float up = b.max[i] - a.min[i];    // push along +i
        const float down = a.max[i] - b.min[i];  // push along -i
        const float pen = std::fmin(up, down);
        if (axis < 0 || pen < least) {
          axis = i;
          least = pen;
          sign = up < down ? 1.0f : -1.0f;
        }
      }
      if (least <= skin) continue;
      glm::vec3 push(0.0f);
      // A body spanning y 0.9 to 1.9 on a floor spanning 0 to 1 has up = 0.1 and down = 1.9, so it
      // goes up; with a skin of 0.01 it moves by 0.09.
      push[axis] = sign * (least - skin);
      transform().SetPosition(transform().position() + push);
      // Only motion against the push is stopped; sliding along the surface goes on.
      if (velocity[axis] * sign < 0.0f) velocity[axis] = 0.0f;
    }
  }
}

}  // namespace physics
