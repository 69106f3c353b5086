#pragma once
// The orb scene's camera follower, background scroller and small helpers.
#include <glm/glm.hpp>

#include "minigames/orb/SceneInstance.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Orb {

// Eases the camera a fixed fraction of the way to the target each frame.
class SimpleCamFollow : public SceneInstance<SimpleCamFollow> {
 public:
  engine::Ref<engine::SceneObject> target;
  float laziness = 10.0f;
  bool lookAtTarget = true;
  glm::vec3 generalOffset{0.0f};
  glm::vec3 whereCameraShouldBe{0.0f};
  engine::Ref<engine::SceneObject> NextObject;

  void LateUpdate() override;
};

// Raises the background camera one step per node, up to its ceiling.
class BackgroundController : public SceneInstance<BackgroundController> {
 public:
  glm::vec2 yMinMax{0.0f, 10.0f};
  float stepDinstance = 1.0f;
  float stepDuration = 1.0f;
  engine::Ref<engine::SceneObject> bgCamera;

  void BackgroundStep();
  void Reset();
  void OnDisable() override;
};

// Marks the object LookAt components turn to.
class LookAtMe : public engine::Component {
 public:
  static engine::Ref<engine::SceneObject>& Instance();
  void Awake() override;
};

class LookAt : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _player;
  void Start() override;
  void Update() override;
};

// Under a node: points its x axis at the next node's first child.
class SetPostionForLine : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Player;
  int ChildIndex = 0;
  void Awake() override;
  void Start() override;
};

// Drifts along its x axis and re-enters on the other side.
class CloudMovement : public engine::Component {
 public:
  glm::vec2 xPosBounds{-6.0f, 6.0f};
  float speed = 0.5f;
  engine::Ref<engine::SceneObject> _transform;
  void Awake() override;
  void Update() override;
};

// Angle in degrees of a direction in the plane (x right, y up).
float PlaneAngle(glm::vec3 from, glm::vec3 to);

}  // namespace Minigame_Orb
