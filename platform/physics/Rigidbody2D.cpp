/*
 * Moves dynamic 2D bodies in the fixed step, without any collision response. Continuous forces and
 * torques gather in force_ and torque_ until FixedUpdate turns them into velocity and clears them,
 * while impulses change the velocity at once. A continuous body has its path walked by FirstReach
 * before the final position is written. Movement changes x and y only; the object's z is kept.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/World.h"

namespace physics {

glm::vec2 Rigidbody2D::gravity{0.0f, -9.81f};

glm::vec2 Rigidbody2D::position() const {
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    // An impulse of (4, 0) on a mass of 2 adds (2, 0). With a mass of 0 or less it is added
    // undivided, which avoids dividing by zero.
    velocity += mass > 0.0f ? force / mass : force;
    return;
  }
  force_ += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (bodyType != RigidbodyType2D::Dynamic || freezeRotation) return;
  if (mode == ForceMode2D::Impulse) {
    angularVelocity += inertia > 0.0f ? torque / inertia : torque;
    return;
  }
  torque_ += torque;
}

namespace {

// Walks up from o through its parents, so colliders on the body's object and on its descendants
// count as its own.
bool IsOwn(const engine::SceneObject& self, const engine::SceneObject* o) {
  for (; o; o = o->parent())
    if (o == &self) return true;
  return false;
}

}  // namespace

// Tries positions by really moving the transform, because the shapes are read from it. It may
// therefore leave the body at the last position tried, and the caller must set the final one. The
// point returned is a tried position that already overlaps, not the exact point of first contact.
glm::vec2 Rigidbody2D::FirstReach(glm::vec2 from, glm::vec2 to) {
  engine::SceneObject& self = gameObject();
  std::vector<detail::ColliderBase*> own, others;
  float thinnest = 0.0f;
  for (detail::ColliderBase* c : detail::AllColliders()) {
    if (!c->is2D() || !c->isActiveAndEnabled()) continue;
    if (IsOwn(self, &c->gameObject())) {
      const Bounds b = c->bounds();
      const float extent = std::min(b.size().x, b.size().y);
      // The first collider sets the value; a minimum taken against the initial 0 would stay 0.
      thinnest = own.empty() ? extent : std::min(thinnest, extent);
      own.push_back(c);
    } else {
      others.push_back(c);
    }
  }
  if (own.empty() || others.empty()) return to;
  engine::Transform& t = transform();
  const float z = t.position().z;
  auto touching = [&](const detail::ColliderBase* other) {
    for (const detail::ColliderBase* mine : own)
      if (!Physics2D::GetIgnoreLayerCollision(mine->gameObject().layer, other->gameObject().layer) &&
          detail::ShapesOverlap(mine->worldShape(), other->worldShape()))
        return true;
    return false;
  };
  t.SetPosition({from.x, from.y, z});
  // What it touches where it starts is no news: only new meetings stop it.
  std::vector<detail::ColliderBase*> fresh;
  for (detail::ColliderBase* other : others)
    if (!touching(other)) fresh.push_back(other);
  // Steps of half its thinnest side cannot skip a collider as thick as it.
  const float step = std::max(thinnest * 0.5f, 1e-3f);
  // A body 0.5 thick moving 1.0 steps by 0.25 and is tested at 4 positions, the last being `to`
  // itself.
  const int n = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / step)));
  for (int i = 1; i <= n; ++i) {
    const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(n));
    t.SetPosition({p.x, p.y, z});
    for (const detail::ColliderBase* other : fresh)
      if (touching(other)) return p;
  }
  return to;
}

void Rigidbody2D::MoveTo(glm::vec2 point) {
  engine::Transform& t = transform();
  t.SetPosition({point.x, point.y, t.position().z});
  velocity = glm::vec2(0.0f);
  angularVelocity = 0.0f;
  // Pending force and torque go too, or the next fixed step would turn them into motion again.
  force_ = glm::vec2(0.0f);
  torque_ = 0.0f;
}

// Answers from the last overlap pass, so a move made since then does not show until the next pass.
bool Rigidbody2D::IsTouchingAnything() const {
  for (Collider2D* mine : gameObject().GetComponents<Collider2D>())
    if (!mine->isTrigger && detail::InSolidContact(mine)) return true;
  return false;
}

void Rigidbody2D::FixedUpdate() {
  if (bodyType != RigidbodyType2D::Dynamic) return;
  const float dt = engine::Time::fixedDeltaTime();
  // Gravity is an acceleration and is not divided by the mass; only the gathered force is.
  const glm::vec2 accel = gravity * gravityScale + (mass > 0.0f ? force_ / mass : force_);
  force_ = glm::vec2(0.0f);
  velocity += accel * dt;
  if (!freezeRotation) {
    angularVelocity += (inertia > 0.0f ? torque_ / inertia : torque_) * dt;
    if (angularVelocity != 0.0f) {
      engine::Transform& t = transform();
      // Multiplying from the left turns the body about the world's z axis. At 90 degrees per
      // second a step of 0.02 s turns it 1.8 degrees.
      t.SetRotation(glm::angleAxis(glm::radians(angularVelocity * dt), glm::vec3(0, 0, 1)) * t.rotation());
    }
  }
  // Cleared even while rotation is frozen, so that torque gathered earlier does not act when it is
  // released.
  torque_ = 0.0f;
  if (velocity == glm::vec2(0.0f)) return;
  engine::Transform& t = transform();
  const glm::vec3 p = t.position();
  const glm::vec2 from(p.x, p.y);
  // The velocity already includes this step's acceleration: from rest, gravity of -9.81 over 0.02
  // s gives -0.1962 and a move of -0.003924 in the same step.
  glm::vec2 to = from + velocity * dt;
  if (collisionDetectionMode == CollisionDetectionMode2D::Continuous) to = FirstReach(from, to);
  t.SetPosition({to.x, to.y, p.z});
}

}  // namespace physics
