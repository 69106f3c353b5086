/*
 * Shows what the active dino's gearscore would become with a candidate item in one battle slot, on
 * a panel that slides in and out. Both Refresh overloads lead to PreviewWith, which swaps the
 * candidate into a copy of the worn battle gear, scores that copy and stores the result in
 * preview_gearscore. SetGearscoreLabel then compares this with the dino's present score to pick
 * text and colour. IsShown outlives a disable, so OnEnable can replay the slide for a panel that
 * was open.
 */
#include "pet/equipment/GearscorePanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/tables/TSV.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Equipment {

namespace {
constexpr float kShownX = -20.0f;
constexpr float kHiddenX = 230.0f;
}  // namespace

// Must follow the same formula as Dedu::gearscore(), or the label would show a difference for
// unchanged gear. With a row score of 100 and items worth 10, 20, none and 5 it returns 135; the
// multiplier touches only the item sum.
float GearscorePanel::GearscoreWith(const Dedu& dino, const Gear& gear) {
  float sum = 0;
  for (const auto& item : gear)
    if (item) sum += item->bonus_gearscore();
  const auto& first = gear[0];
  const bool sameEverywhere =
      first && std::all_of(gear.begin(), gear.end(), [&first](const auto& i) { return i == first; });
  if (sameEverywhere) sum *= TSV::Data().minigame_battle_core.set_gearscore_multiplier;
  return (dino.dinoTSV() ? dino.dinoTSV()->gearscore : 0.0f) + sum;
}

void GearscorePanel::Awake() { _rectTransform = ui::GetRectTransform(&gameObject()); }

void GearscorePanel::OnEnable() {
  // A panel that was hidden stays where it is; an open one is put back at the hidden x, keeping
  // its y, and slides in without delay.
  if (!IsShown) return;
  if (ui::RectTransform* r = _rectTransform.get()) r->SetAnchoredPosition({kHiddenX, r->anchoredPosition().y});
  ShowPanel(0.0f);
}

void GearscorePanel::OnDisable() {
  if (ui::RectTransform* r = _rectTransform.get()) tween::Kill(*r, true);
}

void GearscorePanel::ShowPanel(float delay) {
  // Set before the null check, so the wish to be shown is kept for OnEnable even when there is no
  // transform yet.
  IsShown = true;
  ui::RectTransform* r = _rectTransform.get();
  if (!r) return;
  // The running slide is stopped first, otherwise two tweens would pull x towards different ends.
  tween::Kill(*r);
  tween::AnchorPosX(*r, kShownX, 0.5f).SetEase(tween::Ease::OutBack).SetDelay(delay);
}

void GearscorePanel::HidePanel() {
  IsShown = false;
  ui::RectTransform* r = _rectTransform.get();
  if (!r) return;
  tween::Kill(*r);
  tween::AnchorPosX(*r, kHiddenX, 0.5f);
}

void GearscorePanel::Refresh(const std::shared_ptr<PetCore::Item>& selectedItem) {
  // No selection leaves the last preview and label as they were.
  if (!selectedItem) return;
  PreviewWith(static_cast<int>(selectedItem->type()), selectedItem, selectedItem->id());
}

void GearscorePanel::Refresh(int itemType, int itemID) {
  EquipmentManager* inventory = EquipmentManager::Instance();
  // A negative or unknown id gives no item, and the preview then shows the slot of itemType
  // emptied. When an item is found, its own type overrides itemType.
  std::shared_ptr<PetCore::Item> found = inventory && itemID >= 0 ? inventory->GetItem(itemID) : nullptr;
  PreviewWith(found ? static_cast<int>(found->type()) : itemType, found, itemID);
}

bool GearscorePanel::PreviewWith(int slotType, const std::shared_ptr<PetCore::Item>& item, int itemID) {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return false;
  if (slotType < 0 || slotType > static_cast<int>(ItemType::FEET)) {
    // The gear has four slots; a type past them previews as no change.
    engine::Log::Warning(fmt::format("[GearscorePanel] Item {} of type {} has no slot", itemID, slotType));
    // Equal to the current score, so the label falls into the white, unchanged case.
    preview_gearscore = dino->gearscore();
    SetGearscoreLabel();
    return false;
  }
  // A copy: trying the item on must not alter what the dino wears.
  Gear gear = dino->equippedBattleItems();
  gear[static_cast<size_t>(slotType)] = item;
  preview_gearscore = GearscoreWith(*dino, gear);
  SetGearscoreLabel();
  return true;
}

void GearscorePanel::SetGearscoreLabel() {
  ui::Text* label = gearscoreLabel.get();
  Dedu* dino = ActiveDino::dino();
  if (!label || !dino) return;
  const float current = dino->gearscore();
  // With a current score of 120 and a preview of 135, d is 15 and the label reads 135 in green; a
  // preview of 110 reads 110 in red.
  const float d = preview_gearscore - current;
  if (d != 0.0f) {
    label->text = fmt::format("{}", preview_gearscore);
    label->color = d > 0 ? kGreen : kRed;
  } else {
    label->text = fmt::format("{}", current);
    label->color = kWhite;
  }
}

}  // namespace UI::Equipment
