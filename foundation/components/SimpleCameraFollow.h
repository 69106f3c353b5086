#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

// Eases towards its target, keeping the offset it started with: a tenth of
// the remaining way every frame, whatever the frame's length.
class SimpleCameraFollow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  glm::vec3 target_Offset{0.0f};

  void Start() override;
  void Update() override;
};

// Placed in scenes; does nothing.
class HUDFPS : public engine::Component {};
