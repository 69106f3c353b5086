#pragma once
// A surface that reports a finger's whole touch: down, every frame while it
// is held (with where the finger is), and up, in screen pixels. Games that
// read gestures themselves (swipes, double taps) put it on their play area.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

namespace ui {

class PointerHold : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  engine::Event<glm::vec2> onDown;
  engine::Event<glm::vec2> onHeld;
  engine::Event<glm::vec2> onUp;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;
  bool held() const { return held_; }
  // Ends the touch as if the finger had lifted (the game halted under it).
  void Release();

 private:
  bool held_ = false;
  int pointer_ = 0;
  glm::vec2 last_{0.0f};
};

}  // namespace ui
