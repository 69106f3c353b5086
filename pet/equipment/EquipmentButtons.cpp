/*
 * Runs the wardrobe's mode tabs and filters: how they slide in, how the selected one is marked,
 * and what a click sets off. A click first moves the shared selection and the highlight, then asks
 * the selection controller to open the mode or apply the filter. The tabs share one selection,
 * while item and emote filters each have their own. Tweens are started on enable and killed on
 * disable, and an older tween on the same target is killed before most new ones.
 */
#include "pet/equipment/EquipmentButtons.h"

#include "pet/equipment/EquipmentManager.h"
#include "pet/equipment/EquipmentSelectionController.h"
#include "pet/equipment/GearscorePanel.h"
#include "platform/tween/Shortcuts.h"

using UI::Equipment::EquipmentSelectionController;
using UI::Equipment::GearscorePanel;

namespace {

// Anchored x positions: tabs enter from 115 and rest at -30, or at -80 when selected.
constexpr float kTabFrom = 115.0f;
constexpr float kTabSelected = -80.0f;
constexpr float kTabIdle = -30.0f;
constexpr float kFilterFrom = -160.0f;

// Killing the old fade matters when a tab is selected again within 0.3 seconds: the fade-out from
// Unselected() would otherwise end by switching the sprite off.
void FadeTo(const engine::Ref<ui::Image>& image, float alpha, float seconds) {
  if (ui::Image* i = image.get()) {
    tween::Kill(*i);
    tween::Fade(*i, alpha, seconds);
  }
}

GearscorePanel* Gearscore() {
  EquipmentSelectionController* c = EquipmentSelectionController::Instance();
  return c ? c->eqStats.get() : nullptr;
}

// Staggers the slide-in by place among the siblings: with a step of 0.1 the third child, index 2,
// waits 0.2 seconds.
float SiblingDelay(const engine::SceneObject& o, float step) { return static_cast<float>(o.GetSiblingIndex()) * step; }

}  // namespace

// ---- mode tabs -------------------------------------------------------------------

EquipmentMode EquipmentModeButton::selectedMode() {
  EquipmentModeButton* tab = selectedModeBttn.get();
  return tab ? tab->equipmentMode : EquipmentMode::NORMAL;
}

// The rect must be fetched before Selected(), which moves it. The NORMAL tab selects itself here,
// so a mode is chosen as soon as that tab exists.
void EquipmentModeButton::Awake() {
  _rectTransform = ui::GetRectTransform(&gameObject());
  if (ui::Image* sprite = selectedSprite.get()) sprite->gameObject().SetActive(false);
  if (equipmentMode == EquipmentMode::NORMAL) Selected();
}

void EquipmentModeButton::OnEnable() {
  if (ui::RectTransform* r = _rectTransform.get()) {
    tween::Kill(*r);
    // Only x is reset; y stays where the layout put it.
    r->SetAnchoredPosition({kTabFrom, r->anchoredPosition().y});
  }
  DoMove();
}

void EquipmentModeButton::OnDisable() {
  if (ui::RectTransform* r = _rectTransform.get()) tween::Kill(*r);
}

void EquipmentModeButton::DoMove() {
  ui::RectTransform* r = _rectTransform.get();
  if (!r) return;
  // The target depends on the shared selection, so a tab chosen before the wardrobe was closed
  // slides straight to its selected place.
  const float to = selectedModeBttn.get() == this ? kTabSelected : kTabIdle;
  tween::AnchorPosX(*r, to, 0.7f).SetEase(tween::Ease::OutBack).SetDelay(SiblingDelay(gameObject(), 0.1f));
}

// Moves the shared selection here and restyles both tabs. It does not tell the controller;
// BttnModeClicked() does that. The gearscore panel follows BATTLE: this shows it, and Unselected()
// on the BATTLE tab hides it.
void EquipmentModeButton::Selected() {
  // The test against this keeps a tab that is selected again from fading itself out.
  if (EquipmentModeButton* previous = selectedModeBttn.get(); previous && previous != this) previous->Unselected();
  selectedModeBttn = this;
  // The sprite must be active before the fade below can be seen, as Unselected() leaves it
  // inactive.
  if (ui::Image* sprite = selectedSprite.get()) sprite->gameObject().SetActive(true);
  if (ui::RectTransform* r = _rectTransform.get()) {
    tween::Kill(*r);
    tween::AnchorPosX(*r, kTabSelected, 0.3f);
  }
  FadeTo(selectedSprite, 1.0f, 0.3f);
  FadeTo(selectedIcon, 1.0f, 0.3f);
  if (equipmentMode == EquipmentMode::BATTLE)
    if (GearscorePanel* panel = Gearscore()) panel->ShowPanel(0.2f);
}

void EquipmentModeButton::Unselected() {
  if (ui::RectTransform* r = _rectTransform.get()) {
    tween::Kill(*r);
    tween::AnchorPosX(*r, kTabIdle, 0.3f);
  }
  FadeTo(selectedIcon, 0.0f, 0.3f);
  if (ui::Image* sprite = selectedSprite.get()) {
    tween::Kill(*sprite);
    // The callback holds a Ref rather than the raw pointer because the image may be gone when the
    // fade ends.
    engine::Ref<ui::Image> target(sprite);
    tween::Fade(*sprite, 0.0f, 0.3f).OnComplete([target] {
      if (ui::Image* s = target.get()) s->gameObject().SetActive(false);
    });
  }
  if (equipmentMode == EquipmentMode::BATTLE)
    if (GearscorePanel* panel = Gearscore()) panel->HidePanel();
}

void EquipmentModeButton::BttnModeClicked() {
  // A click on the current tab does nothing, so the open mode is not opened again.
  if (selectedModeBttn.get() == this) return;
  // Selecting comes before opening, so whatever the controller triggers already reads the new mode
  // from selectedMode().
  Selected();
  EquipmentSelectionController* c = EquipmentSelectionController::Instance();
  if (!c) return;
  switch (equipmentMode) {
    case EquipmentMode::NORMAL: c->OpenNormalMode(); break;
    case EquipmentMode::EMOTE: c->OpenEmoteMode(); break;
    case EquipmentMode::BATTLE: c->OpenBattleMode(); break;
  }
}

namespace UI::Equipment {

// ---- filters ---------------------------------------------------------------------

template <class Self, class Type>
void FilterButton<Self, Type>::Awake() {
  _rectTransform = ui::GetRectTransform(&gameObject());
  if (ui::Image* sprite = selectedSprite.get()) sprite->gameObject().SetActive(false);
}

template <class Self, class Type>
void FilterButton<Self, Type>::OnEnable() {
  // Sets the highlight from the shared selection, whatever state it was in when the filter was
  // disabled.
  if (ui::Image* sprite = selectedSprite.get()) sprite->gameObject().SetActive(selected() == this);
  DoMove();
  RefreshAlertIcon();
}

template <class Self, class Type>
void FilterButton<Self, Type>::OnDisable() {
  if (ui::RectTransform* r = _rectTransform.get()) tween::Kill(*r);
  // The alert pulse loops without end, so it has to be killed here.
  if (engine::SceneObject* alert = alertIcon.get()) tween::Kill(alert->transform());
}

template <class Self, class Type>
void FilterButton<Self, Type>::DoMove() {
  ui::RectTransform* r = _rectTransform.get();
  if (!r) return;
  tween::Kill(*r);
  // Each showing starts again at -160 and slides to 0, with a shorter stagger than the tabs: index
  // 4 waits 4 * 0.05 = 0.2 seconds.
  r->SetAnchoredPosition({kFilterFrom, r->anchoredPosition().y});
  tween::AnchorPosX(*r, 0.0f, 0.5f).SetEase(tween::Ease::OutBack).SetDelay(SiblingDelay(gameObject(), 0.05f));
}

template <class Self, class Type>
void FilterButton<Self, Type>::RefreshAlertIcon() {
  engine::SceneObject* alert = alertIcon.get();
  if (!alert) return;
  tween::Kill(alert->transform());
  // Back to the small end of the pulse, so repeated refreshes always swing between 0.8 and 1.0.
  alert->transform().SetLocalScale(glm::vec3(0.8f));
  const bool show = HasAlert();
  alert->SetActive(show);
  if (show)
    tween::Scale(alert->transform(), 1.0f, 1.0f).SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Yoyo);
}

template <class Self, class Type>
void FilterButton<Self, Type>::BttFilterClicked() {
  if (selected() == this) return;
  // The selection must be set before Filter() runs, because entries built or refreshed by it ask
  // for the selected filter's type.
  Selected();
  Filter();
}

template <class Self, class Type>
void FilterButton<Self, Type>::Selected() {
  if (Self* previous = selected(); previous && previous != this) previous->Unselected();
  // The cast relies on Self being the class that derives from FilterButton<Self, Type>. Each Self
  // has its own static, so choosing an item filter leaves the emote filter alone.
  selectedFilterBttn = static_cast<Self*>(this);
  if (ui::Image* sprite = selectedSprite.get()) {
    sprite->gameObject().SetActive(true);
    tween::Kill(*sprite);
    // The fade always starts from transparent, even if an earlier one was cut short.
    sprite->SetAlpha(0.0f);
    tween::Fade(*sprite, 1.0f, 0.3f);
  }
  engine::Transform& t = gameObject().transform();
  tween::Kill(t);
  // A short press effect of 0.14 seconds. SetTarget ties the sequence to the transform, so the
  // kill above can find it on the next click.
  tween::NewSequence().Append(tween::Scale(t, 0.9f, 0.07f)).Append(tween::Scale(t, 1.0f, 0.07f)).SetTarget(t);
}

template <class Self, class Type>
void FilterButton<Self, Type>::Unselected() {
  ui::Image* sprite = selectedSprite.get();
  if (!sprite) return;
  // Ends a fade-in still running, which would pull the alpha the other way.
  tween::Kill(*sprite);
  engine::Ref<ui::Image> target(sprite);
  tween::Fade(*sprite, 0.0f, 0.3f).OnComplete([target] {
    if (ui::Image* s = target.get()) s->gameObject().SetActive(false);
  });
}

// The template's bodies are in this .cpp, so each filter kind must be instantiated here; a new
// kind without its line would fail to link.
template class FilterButton<ItemFilterButton, ItemType>;
template class FilterButton<EmoteFilterButton, EmoteType>;

bool ItemFilterButton::HasAlert() const {
  EquipmentManager* inventory = EquipmentManager::Instance();
  // Without the manager no filter shows an alert.
  return inventory && inventory->HasItemAlert(type);
}
void ItemFilterButton::Filter() {
  if (EquipmentSelectionController* c = EquipmentSelectionController::Instance()) c->FilterEquipment(*this);
}

bool EmoteFilterButton::HasAlert() const {
  EquipmentManager* inventory = EquipmentManager::Instance();
  return inventory && inventory->HasEmoteAlert(type);
}
void EmoteFilterButton::Filter() {
  if (EquipmentSelectionController* c = EquipmentSelectionController::Instance()) c->FilterEquipment(*this);
}

// ---- slide-in --------------------------------------------------------------------

void BttnEquipmentModeAnimation::Awake() { _rectTransform = ui::GetRectTransform(&gameObject()); }

// Slides from 0 to -30 on each enable, later siblings starting later.
void BttnEquipmentModeAnimation::OnEnable() {
  ui::RectTransform* r = _rectTransform.get();
  if (!r) return;
  tween::Kill(*r);
  r->SetAnchoredPosition({0.0f, r->anchoredPosition().y});
  tween::AnchorPosX(*r, -30.0f, 0.7f).SetEase(tween::Ease::OutBack).SetDelay(SiblingDelay(gameObject(), 0.1f));
}

void BttnEquipmentModeAnimation::OnDisable() {
  if (ui::RectTransform* r = _rectTransform.get()) tween::Kill(*r);
}

}  // namespace UI::Equipment
