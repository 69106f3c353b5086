#pragma once
// The rotation handle of a shown dino: a horizontal drag that starts on the
// handle's collider spins the model about its up axis; once released the
// model turns back to the rotation it had when it was handed over.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PointerEvents.h"

class DinoBodyRotation : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  engine::Transform* bodyToRotate() const;
  float speedRotation = 3.0f;
  float defaultRotationDuration = 1.0f;
  glm::quat defaultBodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isBodySelected = false;
  bool isRotationEnabled = true;

  void EnableRotation(bool value);
  // Hands over the model to turn and keeps its rotation as the rest pose.
  void SetBody(engine::Transform* body);
  // Hands over the model and keeps the rest pose as it was.
  void SetBodyToRotate(engine::Transform* body);

  void OnPointerDown(ui::PointerEventData& eventData) override;
  void OnPointerUp(ui::PointerEventData& eventData) override;
  void Update() override;

 private:
  engine::Ref<engine::SceneObject> body_;
  glm::vec2 lastPointer_{0.0f};
};
