/*
 * Switches the shop's panels and animates its tab buttons. A click moves the shared selection from
 * the old button to the new one, then has ShopController swap the panel. Each time a button is
 * enabled it starts from a hidden position and rises to the height its selection calls for.
 */
#include "home/shop/ShopController.h"

#include "home/shell/HomeHooks.h"
#include "platform/tween/Shortcuts.h"

// ---- panels -----------------------------------------------------------------------

void ShopController::Awake() { instance_ = this; }

void ShopController::OnDestroy() {
  if (instance_.get() == this) instance_ = {};
}

// Hides the old panel before showing the new one, so reopening the same panel leaves it visible. A
// null panel leaves nothing shown.
void ShopController::Open(engine::SceneObject* panel) {
  if (engine::SceneObject* shown = currentActivePanel.get()) shown->SetActive(false);
  if (panel) panel->SetActive(true);
  currentActivePanel = panel;
}

// ---- tab buttons ---------------------------------------------------------------------

namespace {
constexpr float kUpY = 15.0f;
constexpr float kDownY = -35.0f;
constexpr float kHiddenY = -180.0f;
}  // namespace

ShopMode ShopModeButton::selectedMode() {
  ShopModeButton* b = selected_.get();
  return b ? b->shopMode : ShopMode::SHOP;
}

void ShopModeButton::Awake() { _rectTransform = ui::GetRectTransform(&gameObject()); }

void ShopModeButton::Start() {
  // A newly loaded home opens on the shop tab.
  if (shopMode == ShopMode::SHOP) BttnModeClicked();
}

// Selected() must run before selected_ changes, because it finds the button to lower there. A
// click on the selected tab does nothing.
void ShopModeButton::BttnModeClicked() {
  if (selected_.get() == this) return;
  Selected();
  selected_ = this;
  ShopController* controller = ShopController::Instance();
  if (!controller) return;
  switch (shopMode) {
    case ShopMode::SHOP: controller->OpenShopMode(); break;
    case ShopMode::DAZEREDI: controller->OpenDazerediMode(); break;
    case ShopMode::DAILYTASKS: controller->OpenDailytasksMode(); break;
  }
}

void ShopModeButton::Selected() {
  if (ShopModeButton* previous = selected_.get(); previous && previous != this) previous->Unselected();
  if (ui::Image* s = selectedSprite.get()) s->gameObject().SetActive(true);
  if (ui::RectTransform* r = _rectTransform.get()) {
    tween::Kill(*r);
    tween::AnchorPosY(*r, kUpY, 0.3f).SetEase(tween::Ease::OutBack);
  }
  // Kills a fade-out still running from Unselected, which would otherwise end by hiding the sprite
  // again.
  for (ui::Image* image : {selectedSprite.get(), selectedIcon.get()}) {
    if (!image) continue;
    tween::Kill(*image);
    glm::vec4 c = image->color;
    c.a = 0.0f;
    image->color = c;
    tween::Fade(*image, 1.0f, 0.3f);
  }
}

void ShopModeButton::Unselected() {
  if (ui::RectTransform* r = _rectTransform.get()) {
    tween::Kill(*r);
    tween::AnchorPosY(*r, kDownY, 0.3f).SetEase(tween::Ease::Linear);
  }
  if (ui::Image* icon = selectedIcon.get()) {
    tween::Kill(*icon);
    tween::Fade(*icon, 0.0f, 0.3f);
  }
  if (ui::Image* sprite = selectedSprite.get()) {
    tween::Kill(*sprite);
    engine::Ref<ui::Image> target(sprite);
    // The callback holds a reference and checks it, since the sprite may be gone when the fade
    // ends.
    tween::Fade(*sprite, 0.0f, 0.3f).OnComplete([target] {
      if (ui::Image* s = target.get()) s->gameObject().SetActive(false);
    });
  }
}

void ShopModeButton::OnEnable() {
  if (ui::RectTransform* r = _rectTransform.get()) {
    tween::Kill(*r);
    glm::vec2 p = r->anchoredPosition();
    r->SetAnchoredPosition({p.x, kHiddenY});
  }
  RefreshAlertIcon();
  // The buttons rise one after the other.
  Invoke("DoMove", static_cast<float>(gameObject().GetSiblingIndex()) * 0.1f, [this] { DoMove(); });
}

void ShopModeButton::OnDisable() { CancelInvoke("DoMove"); }

// Clears the shared selection only if it is this button, so another button's selection survives.
void ShopModeButton::OnDestroy() {
  if (selected_.get() == this) selected_ = {};
}

void ShopModeButton::DoMove() {
  ui::RectTransform* r = _rectTransform.get();
  if (!r) return;
  // selectedMode() also answers SHOP when nothing is selected, so selected_ is checked too;
  // otherwise the shop button would rise unselected.
  tween::AnchorPosY(*r, selectedMode() == shopMode && selected_ ? kUpY : kDownY, 0.7f).SetEase(tween::Ease::OutBack);
}

void ShopModeButton::RefreshAlertIcon() {
  engine::SceneObject* badge = alertIcon.get();
  if (!badge) return;
  badge->SetActive(false);
  if (shopMode == ShopMode::DAZEREDI && home::Ask(home::Hooks().hasSeasonPassRewardsToClaim)) badge->SetActive(true);
  if (shopMode == ShopMode::DAILYTASKS && home::Ask(home::Hooks().hasTasksToClaim)) badge->SetActive(true);
}
