#pragma once
// Lets pointer events reach colliders: put it on an object with a Camera and
// the pointer's screen position becomes a ray (3D) or a point on the
// colliders' plane (2D); the hit collider's object then receives the ui
// pointer events like any widget. Cameras drawn later (higher depth) come first.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Reach.h"

namespace physics {

class PhysicsRaycaster : public engine::Component, public ui::Raycaster, public ui::ScreenPointSource {
 public:
  static constexpr int kColliderPriority = 0;
  int eventMask = scene3d::LayerMask::kEverything;  // and the camera's culling mask

  int priority() const override { return kColliderPriority; }
  void Raycast(const ui::PointerEventData& eventData, std::vector<ui::RaycastResult>& results) override;
  // The centre of the object's collider as this camera projects it, when
  // the camera and this raycaster see its layer.
  std::optional<glm::vec3> ScreenPointOf(const engine::SceneObject& object) const override;
  void OnEnable() override;
  void OnDisable() override;
  ~PhysicsRaycaster() override;
};

class Physics2DRaycaster : public PhysicsRaycaster {
 public:
  std::optional<glm::vec3> ScreenPointOf(const engine::SceneObject& object) const override;
  void Raycast(const ui::PointerEventData& eventData, std::vector<ui::RaycastResult>& results) override;
};

}  // namespace physics
