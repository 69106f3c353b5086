#pragma once
// Base of every modal window. A popup fills in its content in its own set-up
// operation, then hands itself to the one queue (TryToOpenPopup); the queue
// opens it when it reaches the head, and the popup closes itself.
#include "platform/engine/Component.h"
#include "platform/ui/Canvas.h"

namespace UI::Popups {

class Popup : public engine::Component {
 public:
  // Canvas wishes while this popup is open (set per popup in its template).
  ui::RenderMode renderMode = ui::RenderMode::ScreenSpaceOverlay;
  ui::ScreenMatchMode screenMatchMode = ui::ScreenMatchMode::MatchWidthOrHeight;
  bool showFade = true;
  // The room-swipe state found at opening, given back at closing.
  bool flag_room_swipe = false;

  // Called by the queue when this popup reaches the head. Overrides call the
  // base first, then show themselves.
  virtual void OpenPopup();
  // Overrides stop their own tweens and timers, call the base, then destroy
  // their object.
  virtual void ClosePopup();
  virtual void RefreshPopup() {}

  // The one way to show a popup: deactivates it and enqueues it.
  void TryToOpenPopup();

  // Between the queue opening it and its closing (or destruction).
  bool isOpen() const { return open_; }
  bool isQueued() const { return queued_; }

  void OnDestroy() override;

 private:
  friend class PopupManager;
  // Gives back what opening took (swipe, backdrop) when the owners still live.
  void ReleaseOpenState();

  bool open_ = false;
  bool queued_ = false;
  bool closed_ = false;
};

}  // namespace UI::Popups
