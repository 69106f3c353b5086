#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/SceneObject.h"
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

void Rigidbody2D::FixedUpdate() {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  const float dt = engine::Time::fixedDeltaTime();
  const glm::vec2 accel = gravity * gravityScale + (mass > 0.0f ? force_ / mass : force_);
  force_ = glm::vec2(0.0f);
  velocity += accel * dt;
  if (velocity == glm::vec2(0.0f)) return;
  engine::Transform& t = transform();
  const glm::vec3 p = t.position();
  t.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
}

}  // namespace physics
