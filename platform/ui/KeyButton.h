#pragma once
// A keyboard key that presses its object's button, for the window: the
// button must be active and interactable, as for a tap.
#include "platform/engine/Component.h"
#include "platform/ui/Input.h"

namespace ui {

class KeyButton : public engine::Component {
 public:
  Key key = Key::Space;
  void Update() override;
};

}  // namespace ui
