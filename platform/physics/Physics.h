#pragma once
// Queries and the per-step overlap pass.
//
// Each fixed step (the engine's Physics phase; InstallPhysics registers it)
// every pair of enabled colliders on different objects whose layers collide
// is tested. A pair with a trigger in it sends OnTriggerEnter / Stay / Exit,
// a pair of solid colliders OnCollisionEnter / Stay / Exit, to the handlers
// on both objects. A pair also ends, with its exit events, when one of its
// colliders is disabled, deactivated or destroyed; nothing is ever called on
// a destroyed object.
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/scene3d/Ray.h"

namespace scene3d {
class Camera;
}

namespace physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // everything but "Ignore Raycast"
  // Whether queries report trigger colliders.
  static bool queriesHitTriggers;

  // The nearest hit.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit);
  static bool Raycast(const scene3d::Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const scene3d::Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers);
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers);
  static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                           int layerMask = kAllLayers);

  // The layer collision matrix; every pair collides until told otherwise.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static bool queriesHitTriggers;
  // Whether a ray that starts inside a collider hits it (at distance 0).
  static bool queriesStartInColliders;

  static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  // One collider overlapping the circle / containing the point, or null.
  static Collider2D* OverlapCircle(const glm::vec2& point, float radius, int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = kAllLayers);
  // The collider under a pointer: the screen point (pixels) taken to the
  // world through `camera`, among the layers it draws; null when none.
  static Collider2D* OverlapScreenPoint(const scene3d::Camera& camera, const glm::vec2& screen,
                                        int layerMask = kAllLayers);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

// Registers the overlap pass on the current engine's Physics phase. Call once
// after engine::Engine::Create (again after a new engine); repeated calls on
// the same engine do nothing.
void InstallPhysics();
void UninstallPhysics();
// One overlap pass now (the installed hook calls it every fixed step).
void StepPhysics();

}  // namespace physics
