#pragma once
// The one first-in-first-out popup queue, kept across scene changes. The
// head is the open popup; the rest wait, inactive, in arrival order. The
// queue holds handles only: each popup's object belongs to the scene that
// created it, and a popup destroyed without closing leaves the queue at once.
#include <string>
#include <vector>

#include "foundation/Manager.h"
#include "home/popups/Popup.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"

namespace UI::Popups {

class PopupManager : public Manager<PopupManager> {
 public:
  std::vector<engine::Ref<Popup>> _popupQueue;
  engine::Ref<ui::Canvas> _popupCanvas;
  engine::Ref<ui::CanvasScaler> _popupCanvasScaler;

  // Whether a popup is open (the queue is not empty).
  bool IsPopupActive();
  // The same question when there may be no queue at all.
  static bool AnyPopupActive();
  // The open popup, or nullptr.
  Popup* ActivePopup();

  void TryToOpenPopup(Popup* popup);
  void PopupClosed(Popup* popup);
  void SetRenderMode(Popup* popup);
  void RefreshActivePopups();
  // Called by a popup destroyed while queued.
  void PopupDestroyed(Popup* popup);

  void OnAwake() override;
  std::string LogTag() const override { return "[PopupManager] "; }

 private:
  // Drops entries whose popup is gone or going, and opens the next live one
  // when the head went.
  void Purge(const Popup* leaving);
  void OpenHead();
};

}  // namespace UI::Popups
