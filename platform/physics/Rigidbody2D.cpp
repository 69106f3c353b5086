#include "platform/physics/Rigidbody2D.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/World.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace physics {

glm::vec2 Rigidbody2D::gravity{0.0f, -9.81f};

glm::vec2 Rigidbody2D::position() const {
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    velocity += mass > 0.0f ? force / mass : force;
    return;
  }
  force_ += force;
}

void Rigidbody2D::MoveTo(glm::vec2 point) {
  engine::Transform& t = transform();
  t.SetPosition({point.x, point.y, t.position().z});
  velocity = glm::vec2(0.0f);
  angularVelocity = 0.0f;
  force_ = glm::vec2(0.0f);
}

bool Rigidbody2D::IsTouchingAnything() const {
  for (Collider2D* mine : gameObject().GetComponents<Collider2D>())
    if (!mine->isTrigger && detail::InSolidContact(mine)) return true;
  return false;
}

void Rigidbody2D::FixedUpdate() {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  const float dt = engine::Time::fixedDeltaTime();
  const glm::vec2 accel = gravity * gravityScale + (mass > 0.0f ? force_ / mass : force_);
  force_ = glm::vec2(0.0f);
  velocity += accel * dt;
  engine::Transform& t = transform();
  if (angularVelocity != 0.0f)
    t.SetRotation(glm::angleAxis(glm::radians(angularVelocity * dt), glm::vec3(0, 0, 1)) * t.rotation());
  if (velocity == glm::vec2(0.0f)) return;
  const glm::vec3 p = t.position();
  t.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
}

}  // namespace physics
