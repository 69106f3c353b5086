#pragma once
// A small rigid body for one moving hero among still or scripted colliders.
//
// Each fixed step (its FixedUpdate, so before the overlap pass of that step)
// a body that is awake and not kinematic takes gravity, moves by its
// velocity, and is then pushed out of every solid (non-trigger) 3-D collider
// it overlaps: along the world axis of least penetration of the two
// colliders' bounds, leaving `skin` of overlap so that a body resting on a
// floor stays in one contact from step to step instead of touching and
// leaving by turns. The part of the velocity that points into the collider is
// removed. The body's own colliders are those on its object and below.
// Colliders whose layers ignore the body's collider layer are passed through.
//
// The overlap pass reports a contact point by one rule: the point of the
// other collider nearest to the centre of this collider (see Physics.h), so a
// box touching a floor gets the point under its centre on the floor's top.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace physics {

class Rigidbody : public engine::Component {
 public:
  static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  glm::vec3 velocity{0.0f};
  bool useGravity = true;
  float gravityScale = 1.0f;
  bool isKinematic = false;
  // Kept for the callers that switch it; the fixed step moves the body in one go.
  bool interpolate = false;
  float skin = 0.01f;

  // A change of velocity at once, mass left out; wakes the body.
  void AddVelocityChange(const glm::vec3& dv);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const { return sleeping_; }

  void FixedUpdate() override;
  // Pushes the body out of solid colliders now (FixedUpdate does it after moving).
  void ResolveOverlaps();

 private:
  bool sleeping_ = false;
};

}  // namespace physics
