/*
 * Turns pointer events into down, held and up reports; held_ guards them, so one touch cannot
 * report its end twice.
 */
#include "platform/ui/PointerHold.h"

#include "platform/ui/Input.h"

namespace ui {

void PointerHold::OnPointerDown(PointerEventData& e) {
  held_ = true;
  pointer_ = e.pointerId;
  last_ = e.position;
  onDown(e.position);
}

void PointerHold::OnPointerUp(PointerEventData& e) {
  if (!held_) return;
  held_ = false;
  last_ = e.position;
  onUp(e.position);
}

void PointerHold::Update() {
  if (!held_) return;
  // Still held with no pointer down: the up event never arrived here, so the touch ends at its
  // last known position.
  if (Input::touchCount() == 0) {
    Release();
    return;
  }
  last_ = Input::mousePosition();
  onHeld(last_);
}

void PointerHold::Release() {
  if (!held_) return;
  held_ = false;
  onUp(last_);
}

// Ends the touch silently: onUp is not called.
void PointerHold::OnDisable() { held_ = false; }

}  // namespace ui
