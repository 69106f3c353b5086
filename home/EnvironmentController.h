#pragma once
// What the popups read of the home's 3D scene service: the UI camera a popup
// drawn in camera mode uses, and whether the bath is shown (level-up popups
// wait until it closes). The environment itself lives with the rooms.
#include "foundation/Controller.h"
#include "platform/engine/Object.h"

class EnvironmentController : public Controller<EnvironmentController> {
 public:
  engine::Ref<engine::Component> uiCamera;
  static inline bool BathShown = false;
};
