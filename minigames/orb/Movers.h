#pragma once
// Obstacle movers, run once per physics step on the fixed step length.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Orb {

inline constexpr float kArrivalTolerance = 0.01f;

// Circles its child 0 through the waypoints (the children of `Path`) for ever.
class PathFollowLevel2 : public engine::Component {
 public:
  float speed = 1.0f;
  engine::Ref<engine::SceneObject> Path;
  int SatartPoint = 0;
  engine::Ref<engine::SceneObject> EnemyObject;
  engine::Ref<engine::SceneObject> target;
  std::vector<engine::Ref<engine::SceneObject>> PathList;
  glm::vec3 destination{0.0f};

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

// A one-way conveyor: moves its own object from one end of a two-waypoint
// path to the other and jumps back, again and again.
class PathFollowLevel3 : public engine::Component {
 public:
  float speed = 1.0f;
  engine::Ref<engine::SceneObject> Path;
  int SatartPoint = 0;
  engine::Ref<engine::SceneObject> EnemyObject;
  engine::Ref<engine::SceneObject> target;
  std::vector<engine::Ref<engine::SceneObject>> PathList;
  glm::vec3 destination{0.0f};
  engine::Ref<engine::SceneObject> start;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

// Places its object between its children 1 and 2 at a fraction taken from the
// fixed step length and `speed` alone; the ends move with it.
class PingPongEffect : public engine::Component {
 public:
  float speed = 1.0f;
  engine::Ref<engine::SceneObject> a, b;

  void FixedUpdate() override;
};

}  // namespace Minigame_Orb
