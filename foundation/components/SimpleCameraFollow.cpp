/*
 * Start records the offset from the target, and Update moves towards the target plus that offset.
 */
#include "foundation/components/SimpleCameraFollow.h"

#include <glm/common.hpp>

void SimpleCameraFollow::Start() {
  if (engine::SceneObject* t = target.get()) target_Offset = transform().position() - t->transform().position();
}

void SimpleCameraFollow::Update() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  const glm::vec3 goal = t->transform().position() + target_Offset;
  // With the goal 10 units away, successive frames cover 1, then 0.9, then 0.81.
  transform().SetPosition(glm::mix(transform().position(), goal, 0.1f));
}
