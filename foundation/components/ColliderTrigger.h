#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

// Raises `click` when the player presses on the object's collider.
class ColliderTrigger : public engine::Component, public ui::IPointerDownHandler {
 public:
  engine::Event<> click;
  void OnPointerDown(ui::PointerEventData&) override { click.Raise(); }
};
