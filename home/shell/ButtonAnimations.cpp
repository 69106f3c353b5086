/*
 * Moves and scales menu buttons with short tweens as they are enabled, pressed, released and
 * disabled. The press and release handlers first kill the tweens on their transform, so the latest
 * gesture decides the size. The back button also turns the Escape key into a press of its
 * ui::Button. The settings button slides in and out, and its IsShown flag keeps presses from
 * disturbing the way out.
 */
#include "home/shell/ButtonAnimations.h"

#include "home/popups/PopupManager.h"
#include "home/TutorialControllers.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Input.h"

namespace UI::Animations {

// A button disabled in mid-press has its tween killed at up to 0.9 of its size, so the full scale
// is restored on enabling.
void ButtonAnimation::OnEnable() { transform().SetLocalScale(glm::vec3(1.0f)); }
void ButtonAnimation::OnDisable() { tween::Kill(transform()); }

void ButtonAnimation::OnPointerDown(ui::PointerEventData&) {
  tween::Kill(transform());
  tween::Scale(transform(), 0.9f, 0.1f).SetEase(tween::Ease::Linear).SetUpdate(true);
}

void ButtonAnimation::OnPointerUp(ui::PointerEventData&) {
  tween::Kill(transform());
  tween::Scale(transform(), 1.0f, 0.2f).SetEase(tween::Ease::OutBack).SetUpdate(true);
}

void BttnBackAnimation::Awake() {
  _rectTransform = ui::RectTransform::Of(&gameObject());
  _button = GetComponent<ui::Button>();
}

void BttnBackAnimation::OnEnable() {
  // Update compares against this frame, so the Escape press that brought the button up does not
  // press it as well.
  enabledFrame_ = engine::Time::frameCount();
  if (ui::RectTransform* r = _rectTransform.get()) {
    // Each enabling starts from -120, so the slide to 30 plays in full wherever the last one
    // stopped.
    r->SetAnchoredPositionX(-120.0f);
    tween::AnchorPosX(*r, 30.0f, 0.5f).SetEase(tween::Ease::OutBack);
  }
  if (ui::RectTransform* icon = backIcon.get()) {
    icon->transform().SetLocalScale(glm::vec3(0.0f));
    // The icon is mirrored.
    tween::Scale(icon->transform(), glm::vec3(-1.0f, 1.0f, 1.0f), 0.5f).SetEase(tween::Ease::OutBack);
  }
}

void BttnBackAnimation::OnDisable() {
  tween::Kill(transform());
  if (ui::RectTransform* icon = backIcon.get()) tween::Kill(icon->transform());
}

void BttnBackAnimation::Update() {
  if (!worksWhenPopupActive && UI::Popups::PopupManager::AnyPopupActive()) return;
  // The tutorial blocks Escape even when worksWhenPopupActive is set; that flag only lifts the
  // popup check above.
  if (Tutorial::AnyMainTutorialRunning() || !ui::Input::GetKeyDownEscape()) return;
  if (engine::Time::frameCount() == enabledFrame_) return;
  if (ui::Button* button = _button.get()) button->Press();
}

}  // namespace UI::Animations

// ---- decoration button -------------------------------------------------------------

void BttnAdjustAnimation::Awake() {
  _rectTransform = ui::RectTransform::Of(&gameObject());
  // Zero is the resting scale while disabled: OnEnable grows the button from it and OnDisable
  // returns to it.
  transform().SetLocalScale(glm::vec3(0.0f));
}

void BttnAdjustAnimation::OnEnable() { tween::Scale(transform(), 1.0f, 0.4f).SetEase(tween::Ease::OutBack); }

void BttnAdjustAnimation::OnDisable() {
  tween::Kill(transform());
  transform().SetLocalScale(glm::vec3(0.0f));
}

void BttnAdjustAnimation::OnPointerDown(ui::PointerEventData&) {
  tween::Kill(transform());
  tween::Scale(transform(), 0.9f, 0.1f).SetEase(tween::Ease::Linear);
}

void BttnAdjustAnimation::OnPointerUp(ui::PointerEventData&) {
  tween::Kill(transform());
  tween::Scale(transform(), 1.0f, 0.2f).SetEase(tween::Ease::OutBack);
}

// ---- settings button ---------------------------------------------------------------

namespace UI::Settings {

void BttnSettingsAnimation::Awake() { _rectTransform = ui::RectTransform::Of(&gameObject()); }

void BttnSettingsAnimation::OnEnable() { DoShow(); }

void BttnSettingsAnimation::OnDisable() {
  tween::Kill(transform());
  CancelInvoke();
}

void BttnSettingsAnimation::DoShow() {
  IsShown = true;
  // Stops a slide-out still under way, whose completion would switch the object off after it was
  // asked to show.
  tween::Kill(transform());
  ui::RectTransform* r = _rectTransform.get();
  if (!r) return;
  engine::Ref<BttnSettingsAnimation> self(this);
  tween::AnchorPosX(*r, -30.0f, 0.7f).SetEase(tween::Ease::OutBack).OnComplete([self] {
    if (BttnSettingsAnimation* s = self.get()) s->IsShown = true;
  });
}

void BttnSettingsAnimation::DoHide() {
  // Cleared before the slide starts, so the pointer handlers return early. Their Kill would
  // otherwise stop the slide, and the completion that deactivates the object would not come.
  IsShown = false;
  tween::Kill(transform());
  ui::RectTransform* r = _rectTransform.get();
  if (!r) {
    // With nothing to slide, the object is switched off at once, so hiding ends in the same state.
    gameObject().SetActive(false);
    return;
  }
  // The object may be destroyed during the 0.3 seconds of the slide, so the completion holds a Ref
  // and checks it.
  engine::Ref<engine::SceneObject> object(&gameObject());
  tween::AnchorPosX(*r, 130.0f, 0.3f).OnComplete([object] {
    if (engine::SceneObject* o = object.get()) o->SetActive(false);
  });
}

void BttnSettingsAnimation::OnPointerDown(ui::PointerEventData&) {
  if (!IsShown) return;
  tween::Kill(transform());
  tween::Scale(transform(), 0.9f, 0.1f).SetEase(tween::Ease::Linear);
}

void BttnSettingsAnimation::OnPointerUp(ui::PointerEventData&) {
  if (!IsShown) return;
  tween::Kill(transform());
  tween::Scale(transform(), 1.0f, 0.2f).SetEase(tween::Ease::OutBack);
}

}  // namespace UI::Settings
