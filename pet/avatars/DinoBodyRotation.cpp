/*
 * Turns a model with the pointer and brings it back after release. OnPointerDown and OnPointerUp
 * mark the start and end of a drag, while Update does the turning. Each frame it applies the
 * pointer's horizontal move or, with no drag, tweens towards defaultBodyRotation.
 */
#include "pet/avatars/DinoBodyRotation.h"

#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

engine::Transform* DinoBodyRotation::bodyToRotate() const {
  engine::SceneObject* o = body_.get();
  return o ? &o->transform() : nullptr;
}

void DinoBodyRotation::EnableRotation(bool value) {
  isRotationEnabled = value;
  // OnPointerUp is ignored while rotation is off, so a drag under way has to end here.
  if (!value) isBodySelected = false;
}

void DinoBodyRotation::SetBody(engine::Transform* body) {
  SetBodyToRotate(body);
  if (body) defaultBodyRotation = body->localRotation();
}

void DinoBodyRotation::SetBodyToRotate(engine::Transform* body) { body_ = body ? &body->gameObject() : nullptr; }

void DinoBodyRotation::OnPointerDown(ui::PointerEventData& eventData) {
  if (!isRotationEnabled) return;
  // Stops the turn back, which would otherwise pull against the drag.
  if (engine::Transform* body = bodyToRotate()) tween::Kill(*body);
  isBodySelected = true;
  lastPointer_ = eventData.position;
}

void DinoBodyRotation::OnPointerUp(ui::PointerEventData&) {
  if (!isRotationEnabled) return;
  isBodySelected = false;
}

void DinoBodyRotation::Update() {
  engine::Transform* body = bodyToRotate();
  glm::vec2 pointer = ui::Input::mousePosition();
  float dx = pointer.x - lastPointer_.x;
  // Kept current even without a body or a drag, so a later drag frame measures only one frame's
  // move.
  lastPointer_ = pointer;
  if (!body) return;
  if (ui::Input::GetMouseButton(0) && isBodySelected) {
    // At speed 3, a move of 10 to the right gives -30 degrees about the model's own up axis.
    glm::quat turn = glm::angleAxis(glm::radians(-dx * speedRotation), glm::vec3(0, 1, 0));
    body->SetLocalRotation(body->localRotation() * turn);
    return;
  }
  // Restarted each frame until the body is back, so the turn slows near the end.
  if (body->localRotation().y != defaultBodyRotation.y) {
    tween::Kill(*body);
    tween::To<glm::quat>([body] { return body->localRotation(); }, [body](glm::quat q) { body->SetLocalRotation(q); },
                         defaultBodyRotation, defaultRotationDuration)
        .SetEase(tween::Ease::Linear)
        .SetTarget(*body);
  }
}
