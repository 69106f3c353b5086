/*
 * Update looks the Button up at each key press, so it may be added, removed or disabled at any
 * time.
 */
#include "platform/ui/KeyButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/Selectable.h"

namespace ui {

void KeyButton::Update() {
  if (!Input::GetKeyDown(key)) return;
  auto* button = gameObject().GetComponent<Button>();
  if (button && button->isActiveAndEnabled() && button->interactable) button->Press();
}

}  // namespace ui
