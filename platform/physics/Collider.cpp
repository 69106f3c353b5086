/*
 * Turns each collider's own numbers and its object's transform into a shape in world space,
 * computed afresh at each call. Bounds, rays and point queries all start from that shape and leave
 * the mathematics to the geometry functions. Colliders register with the world for as long as they
 * exist and report when they are enabled or disabled.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/World.h"

namespace physics {

namespace detail {
// Runs before the derived part exists, so registering may store the pointer but must not ask for
// the shape, which is still pure virtual here.
ColliderBase::ColliderBase() { RegisterCollider(this); }
ColliderBase::~ColliderBase() { UnregisterCollider(this); }
Bounds ColliderBase::bounds() const { return ShapeBounds(worldShape()); }
void ColliderBase::OnDisable() {
  CollidersChanged();
  EndPairsOf(this);
}
void ColliderBase::OnEnable() { CollidersChanged(); }
}  // namespace detail

namespace {
using detail::WorldShape;

// Unit world axes of the object's rotation and its absolute world scale.
void Frame(const engine::Transform& t, glm::mat3& axes, glm::vec3& scale) {
  glm::quat r = t.rotation();
  axes = glm::mat3_cast(r);
  scale = glm::abs(t.lossyScale());
}

float MaxOf(float a, float b) { return a > b ? a : b; }
}  // namespace

engine::SceneObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
engine::Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
engine::SceneObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
engine::Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }
engine::SceneObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
engine::Transform* Collision2D::transform() const { return collider ? &collider->transform() : nullptr; }

glm::vec3 Collider::ClosestPoint(const glm::vec3& p) const { return detail::ClosestPointOnShape(worldShape(), p); }

bool Collider::Raycast(const scene3d::Ray& ray, float maxDistance, RaycastHit& hit) const {
  float d;
  glm::vec3 n;
  // The distance is read only after a hit has filled it in. On a miss the caller's hit stays as it
  // was.
  if (!detail::RayShape(worldShape(), ray.origin, ray.direction, d, n) || d > maxDistance) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = d;
  hit.point = ray.GetPoint(d);
  hit.normal = n;
  return true;
}

WorldShape BoxCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Box;
  glm::vec3 scale;
  Frame(transform(), s.axes, scale);
  s.center = transform().TransformPoint(center);
  // Absolute values keep the extents positive for mirrored objects: size -2 at scale 3 gives a
  // half extent of 3.
  s.half = glm::abs(size) * scale * 0.5f;
  return s;
}

WorldShape SphereCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Sphere;
  glm::vec3 scale;
  Frame(transform(), s.axes, scale);
  s.center = transform().TransformPoint(center);
  // A sphere cannot stretch, so the largest scale counts: radius 0.5 at scale (1, 2, 3) becomes
  // 1.5.
  s.radius = std::fabs(radius) * MaxOf(scale.x, MaxOf(scale.y, scale.z));
  return s;
}

WorldShape CapsuleCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Capsule;
  glm::vec3 scale;
  Frame(transform(), s.axes, scale);
  // A direction outside 0 to 2 falls back to Y, which also keeps the indexing below in range.
  int axis = direction < 0 || direction > 2 ? 1 : direction;
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = MaxOf(across, scale[i]);
  s.radius = std::fabs(radius) * across;
  // Never less than the radius, so the segment cannot turn inside out. Height 2 and radius 0.5 at
  // scale 1 give a segment of 0.5 each way; height 0.5 shrinks it to a point, a sphere.
  float half = MaxOf(std::fabs(height) * scale[axis] * 0.5f, s.radius);
  s.center = transform().TransformPoint(center);
  glm::vec3 dir = s.axes[axis] * (half - s.radius);
  s.a = s.center - dir;
  s.b = s.center + dir;
  return s;
}

bool Collider2D::OverlapPoint(const glm::vec2& p) const {
  return detail::ContainsPoint(worldShape(), glm::vec3(p, 0.0f));
}

WorldShape BoxCollider2D::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Box2D;
  const engine::Transform& t = transform();
  s.center = t.TransformPoint(glm::vec3(offset, 0.0f));
  // The box lies in the XY plane: its axes are the object's, flattened.
  glm::vec3 scale = glm::abs(t.lossyScale());
  glm::mat3 r = glm::mat3_cast(t.rotation());
  for (int i = 0; i < 2; ++i) {
    glm::vec3 a(r[i].x, r[i].y, 0.0f);
    float len = glm::length(a);
    // A tilted axis gets shorter when flattened, so it is made unit length again. One seen end on,
    // such as X after a quarter turn about Y, has no direction left and takes the world axis.
    s.axes[i] = len > 1e-6f ? a / len : glm::vec3(i == 0, i == 1, 0);
  }
  s.axes[2] = glm::vec3(0, 0, 1);
  s.half = glm::vec3(std::fabs(size.x) * scale.x * 0.5f, std::fabs(size.y) * scale.y * 0.5f, 0.0f);
  return s;
}

WorldShape CircleCollider2D::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::Circle;
  const engine::Transform& t = transform();
  s.center = t.TransformPoint(glm::vec3(offset, 0.0f));
  glm::vec3 scale = glm::abs(t.lossyScale());
  // The Z scale plays no part: radius 0.5 at scale (2, 3, 9) gives 1.5.
  s.radius = std::fabs(radius) * MaxOf(scale.x, scale.y);
  return s;
}

}  // namespace physics
