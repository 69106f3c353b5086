#pragma once
// A node of a level piece: it notices the marker, reports the reach and lets
// its obstacles fall away; its two link arms point at the neighbouring nodes
// and hold the lines drawn between them.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/LineRenderer.h"

namespace Minigame_Orb {

class ReleaseNode;

class LinkArm : public engine::Component {
 public:
  engine::Ref<ReleaseNode> releaseNode;
  engine::Ref<scene3d::LineRenderer> lineRenderer;
  engine::Ref<engine::SceneObject> target;
  glm::vec3 linePosition{0.0f};

  void Awake() override;

 protected:
  // Turns the arm's x axis to the target and records its anchor (child 0).
  void PointAtTarget();
};

class UpwardLink : public LinkArm {
 public:
  void Init();
};

class DownwardLink : public LinkArm {
 public:
  void Init();
};

class ReleaseNode : public engine::Component, public physics::ITriggerHandler2D {
 public:
  std::vector<engine::Ref<engine::SceneObject>> obstacles;
  engine::Ref<UpwardLink> upwardLink;
  engine::Ref<DownwardLink> downwardLink;
  engine::Ref<ReleaseNode> nextNode, previousNode;

  void Awake() override;
  void Init();
  void OnTriggerEnter2D(physics::Collider2D& other) override;
  void DisableObstacle();
  void DestroyObject();
};

}  // namespace Minigame_Orb
