#include "home/popups/PopupManager.h"

#include <algorithm>

#include "home/shell/EnvironmentController.h"
#include "platform/engine/SceneObject.h"

namespace UI::Popups {
namespace {

bool Gone(const engine::Ref<Popup>& p, const Popup* leaving) {
  Popup* popup = p.get();
  return !popup || popup == leaving || popup->isDestroying() || popup->gameObject().isDestroying();
}

}  // namespace

void PopupManager::OnAwake() {
  _popupCanvas = gameObject().GetComponentInChildren<ui::Canvas>(true);
  _popupCanvasScaler = gameObject().GetComponentInChildren<ui::CanvasScaler>(true);
  IsInitialized = true;
}

bool PopupManager::IsPopupActive() {
  Purge(nullptr);
  return !_popupQueue.empty();
}

bool PopupManager::AnyPopupActive() {
  PopupManager* m = Instance();
  return m && m->IsPopupActive();
}

Popup* PopupManager::ActivePopup() {
  Purge(nullptr);
  return _popupQueue.empty() ? nullptr : _popupQueue.front().get();
}

void PopupManager::TryToOpenPopup(Popup* popup) {
  if (!popup || popup->queued_) return;
  Purge(nullptr);
  popup->queued_ = true;
  _popupQueue.emplace_back(popup);
  if (_popupQueue.size() == 1) OpenHead();
}

void PopupManager::OpenHead() {
  Popup* head = _popupQueue.front().get();
  SetRenderMode(head);
  head->OpenPopup();
}

void PopupManager::PopupClosed(Popup* popup) {
  auto it = std::find_if(_popupQueue.begin(), _popupQueue.end(),
                         [popup](const engine::Ref<Popup>& p) { return p.get() == popup; });
  // Not queued: nothing changes. Opening the head a second time would make it
  // take the swipe state it froze itself as the one to give back.
  if (it == _popupQueue.end()) return;
  const bool wasHead = it == _popupQueue.begin();
  popup->queued_ = false;
  _popupQueue.erase(it);
  Purge(nullptr);
  if (wasHead && !_popupQueue.empty()) OpenHead();
}

void PopupManager::PopupDestroyed(Popup* popup) { Purge(popup); }

void PopupManager::Purge(const Popup* leaving) {
  if (_popupQueue.empty()) return;
  const bool headGone = Gone(_popupQueue.front(), leaving);
  for (auto& p : _popupQueue) {
    Popup* popup = p.get();
    if (!popup || !Gone(p, leaving)) continue;
    // Gone while open: give back the swipe state and the backdrop it took.
    if (popup->open_) popup->ReleaseOpenState();
    popup->open_ = false;
    popup->queued_ = false;
  }
  std::erase_if(_popupQueue, [leaving](const engine::Ref<Popup>& p) { return Gone(p, leaving); });
  if (headGone && !_popupQueue.empty()) OpenHead();
}

namespace {

// One canvas and its scaler take a popup's wishes; the overlay's sorting
// order is the caller's to set.
void ApplyCanvasWishes(const Popup& popup, ui::Canvas* canvas, ui::CanvasScaler* scaler) {
  if (canvas) {
    if (popup.renderMode == ui::RenderMode::ScreenSpaceCamera) {
      canvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
      EnvironmentController* environment = EnvironmentController::Instance();
      canvas->worldCamera =
          environment ? engine::Ref<engine::Component>(environment->uiCamera) : engine::Ref<engine::Component>();
    } else if (popup.renderMode == ui::RenderMode::ScreenSpaceOverlay) {
      canvas->SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
    }
  }
  if (scaler) {
    if (popup.screenMatchMode == ui::ScreenMatchMode::Expand) {
      scaler->SetScreenMatchMode(ui::ScreenMatchMode::Expand);
    } else {
      scaler->SetScreenMatchMode(ui::ScreenMatchMode::MatchWidthOrHeight);
      scaler->SetMatchWidthOrHeight(0.5f);
    }
  }
}

}  // namespace

void PopupManager::SetRenderMode(Popup* popup) {
  ui::Canvas* canvas = _popupCanvas.get();
  ApplyCanvasWishes(*popup, canvas, _popupCanvasScaler.get());
  if (canvas && popup->renderMode == ui::RenderMode::ScreenSpaceOverlay) canvas->sortingOrder = 1000;
  // A popup's object belongs to the scene that made it, so it cannot hang
  // under this persistent canvas; it is drawn by its scene's popup canvas,
  // which follows the same wishes. That canvas keeps its own sorting order,
  // under the ad and the connection notice.
  ui::Canvas* nearest = popup->gameObject().GetComponentInParent<ui::Canvas>();
  ui::Canvas* drawnBy = nearest ? nearest->rootCanvas() : nullptr;
  if (drawnBy && drawnBy != canvas)
    ApplyCanvasWishes(*popup, drawnBy, drawnBy->gameObject().GetComponent<ui::CanvasScaler>());
}

void PopupManager::RefreshActivePopups() {
  std::vector<engine::Ref<Popup>> snapshot = _popupQueue;
  for (auto& p : snapshot)
    if (Popup* popup = p.get()) popup->RefreshPopup();
}

}  // namespace UI::Popups
