#pragma once
// Colliders on scene objects' world transforms (scale respected). 3D shapes
// meet 3D shapes and 2D shapes (in the XY plane) meet 2D shapes. There are no
// rigid bodies: colliders only report overlaps (triggers and contacts, see
// Physics.h) and answer queries.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/scene3d/Ray.h"

namespace physics {

class Collider;
class Collider2D;

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  engine::SceneObject* gameObject() const;
  engine::Transform* transform() const;
};

namespace detail {
// A convex shape in world space.
struct WorldShape {
  enum class Kind { Box, Sphere, Capsule, Box2D, Circle } kind = Kind::Sphere;
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};        // unit axes of a box
  glm::vec3 half{0.0f};        // half extents of a box
  glm::vec3 a{0.0f}, b{0.0f};  // a capsule's segment
  float radius = 0.0f;
};

class ColliderBase : public engine::Component {
 public:
  ColliderBase();
  ~ColliderBase() override;
  bool isTrigger = false;
  virtual bool is2D() const = 0;
  virtual WorldShape worldShape() const = 0;
  Bounds bounds() const;
  // Contacts and triggers of this collider end (with their exit events).
  void OnDisable() override;
  void OnEnable() override;

  // The collider's own numbers its world shape is made of (centre, size,
  // radius, ...), unused places 0: with its transforms' change stamps they
  // tell the overlap pass whether last step's shape still holds.
  using ShapeParams = std::array<float, 8>;
  virtual ShapeParams shapeParams() const = 0;

  // What the overlap pass kept of this collider from its last step.
  struct StepMemory {
    WorldShape shape;
    ShapeParams params{};
    uint64_t stamp = 0;  // the transforms' chain change stamp the shape was made at
    int layer = 0;
    bool trigger = false;
    bool valid = false;
  };
  StepMemory stepMemory;
};
}  // namespace detail

class Collider : public detail::ColliderBase {
 public:
  bool is2D() const override { return false; }
  // The point of the collider nearest to p (p itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& p) const;
  // A ray that starts inside the collider does not hit it.
  bool Raycast(const scene3d::Ray& ray, float maxDistance, RaycastHit& hit) const;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  detail::WorldShape worldShape() const override;
  ShapeParams shapeParams() const override { return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}; }
};

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  detail::WorldShape worldShape() const override;
  ShapeParams shapeParams() const override { return {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }
};

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis: 0 X, 1 Y, 2 Z
  detail::WorldShape worldShape() const override;
  ShapeParams shapeParams() const override { return {center.x, center.y, center.z, radius, height, float(direction), 0, 0}; }
};

class Collider2D : public detail::ColliderBase {
 public:
  glm::vec2 offset{0.0f};
  bool is2D() const override { return true; }
  bool OverlapPoint(const glm::vec2& p) const;
};

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f};
  detail::WorldShape worldShape() const override;
  ShapeParams shapeParams() const override { return {offset.x, offset.y, size.x, size.y, 0, 0, 0, 0}; }
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  detail::WorldShape worldShape() const override;
  ShapeParams shapeParams() const override { return {offset.x, offset.y, radius, 0, 0, 0, 0, 0}; }
};

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from the other collider toward this one
};

// What a contact handler receives: the other collider and where they touch.
struct Collision {
  Collider* collider = nullptr;
  std::vector<ContactPoint> contacts;
  engine::SceneObject* gameObject() const;
  engine::Transform* transform() const;
};

struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;  // this object's own collider
  std::vector<ContactPoint> contacts;
  engine::SceneObject* gameObject() const;
  engine::Transform* transform() const;
};

// Implemented by components that want to hear of overlaps of colliders on
// their object. Only the methods overridden do anything.
struct ITriggerHandler {
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};
struct ICollisionHandler {
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  virtual void OnCollisionStay(Collision& /*collision*/) {}
  virtual void OnCollisionExit(Collision& /*collision*/) {}
};
struct ITriggerHandler2D {
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};
struct ICollisionHandler2D {
  virtual ~ICollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
};

}  // namespace physics
