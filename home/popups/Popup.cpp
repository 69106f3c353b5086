#include "home/popups/Popup.h"

#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace UI::Popups {
namespace {

// An owner that is being torn down with its scene must not be touched.
template <class T>
T* Alive(T* c) {
  return c && !c->isDestroying() ? c : nullptr;
}

}  // namespace

void Popup::TryToOpenPopup() {
  gameObject().SetActive(false);
  PopupManager* queue = PopupManager::Instance();
  if (!queue) {
    engine::Log::Error("[PopupManager] No popup queue exists: " + gameObject().name() + " is dropped");
    engine::Destroy(&gameObject());
    return;
  }
  queue->TryToOpenPopup(this);
}

void Popup::OpenPopup() {
  open_ = true;
  if (MenuController* menu = Alive(MenuController::Instance())) {
    flag_room_swipe = menu->IsSwipeEnabled();
    menu->EnableSwipe(false);
  }
  if (showFade)
    if (MenuPopupController* popups = Alive(MenuPopupController::Instance())) popups->DoShowFade();
}

void Popup::ReleaseOpenState() {
  if (MenuController* menu = Alive(MenuController::Instance())) menu->EnableSwipe(flag_room_swipe);
  if (showFade)
    if (MenuPopupController* popups = Alive(MenuPopupController::Instance())) popups->DoHideFade();
}

void Popup::ClosePopup() {
  if (closed_) return;
  closed_ = true;
  // A popup still waiting took nothing yet, so it gives nothing back.
  if (open_) ReleaseOpenState();
  open_ = false;
  gameObject().SetActive(false);
  if (PopupManager* queue = PopupManager::Instance()) queue->PopupClosed(this);
}

void Popup::OnDestroy() {
  // Destroyed without closing (its scene went away, or its owner dropped
  // it): the queue must not wait for it.
  if (queued_)
    if (PopupManager* queue = PopupManager::Instance()) queue->PopupDestroyed(this);
}

}  // namespace UI::Popups
