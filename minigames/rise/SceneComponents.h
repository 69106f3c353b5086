#pragma once
// The riser's scene parts that are neither rule nor obstacle: the finger's
// dragger and the water.
#include <vector>

#include "minigames/rise/Obstacles.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Camera.h"

namespace Minigame_Rise {

// Picks up a block under a finger that went down, and lets go of it with
// its fling when the finger lifts or the play stops.
class ObstacleDragger : public engine::Component {
 public:
  engine::Ref<scene3d::Camera> raycastCamera;
  engine::Ref<Obstacle> _selectedObstacle;

  void LateUpdate() override;
};

// Two tiles each of water and of its line, scrolling down endlessly with
// the chunks (and slowed with them).
class BackgroundMovement : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> water, waterLine;
  float waterSpeed = 1.0f;
  float waterLineSpeed = 1.5f;
  void Update() override;
};

}  // namespace Minigame_Rise
