/*
 * Fills and draws one wardrobe entry and answers what the rest of the screen asks about it. Init
 * stores an item or an emote and sets its artwork, then Refresh derives ownership, background and
 * badges from the active dino. Most answers depend on the shared mode and filter selection, so
 * these must be set before an entry is initialised or refreshed. An entry with neither item nor
 * emote stands for the empty slot of the selected filter.
 */
#include "pet/equipment/EquipmentItem.h"

#include "foundation/GameAssets.h"
#include "pet/model/ActiveDino.h"
#include "pet/equipment/EquipmentSelectionController.h"

namespace UI::Equipment {

// The mode decides what the number means: an EmoteType in EMOTE, an ItemType otherwise. The upper
// bounds are LOSE and FEET, so a slot type added after them would count as not empty until its
// bound is moved.
bool IsSlotEmpty(int slotType) {
  if (EquipmentModeButton::selectedMode() == EquipmentMode::EMOTE) {
    if (slotType < 0 || slotType > static_cast<int>(EmoteType::LOSE)) return false;
    return ActiveDino::GetEquippedEmote(static_cast<EmoteType>(slotType)) == nullptr;
  }
  if (slotType < 0 || slotType > static_cast<int>(ItemType::FEET)) return false;
  const auto type = static_cast<ItemType>(slotType);
  return (EquipmentModeButton::selectedMode() == EquipmentMode::BATTLE ? ActiveDino::GetEquippedBattleItem(type)
                                                                       : ActiveDino::GetEquippedItem(type)) == nullptr;
}

int SelectedFilterType() {
  if (EquipmentModeButton::selectedMode() == EquipmentMode::EMOTE) {
    EmoteFilterButton* f = EmoteFilterButton::selected();
    return f ? static_cast<int>(f->type) : -1;
  }
  ItemFilterButton* f = ItemFilterButton::selected();
  return f ? static_cast<int>(f->type) : -1;
}

// The four getters look at the item first, then the emote, and give 0 for the empty entry.
int EquipmentItem::softCost() const { return item ? item->softCost() : emote ? emote->softCost() : 0; }
int EquipmentItem::hardCost() const { return item ? item->hardCost() : emote ? emote->hardCost() : 0; }
int EquipmentItem::shardsCost() const { return item ? item->shardsCost() : emote ? emote->shardsCost() : 0; }
int EquipmentItem::shardsOwned() const { return item ? item->shardsOwned() : emote ? emote->shardsOwned() : 0; }

void EquipmentItem::SetRarity(RarityType rarity) {
  ui::Image* badge = rarityIcon.get();
  if (!badge) return;
  const int at = static_cast<int>(rarity);
  // A rarity outside the badges shows none rather than reading past the list.
  const bool known = at >= 0 && static_cast<size_t>(at) < raritySpriteList.size();
  // With three badges in the list, rarities 0 to 2 show one and rarity 3 hides the icon.
  badge->sprite = known ? raritySpriteList[static_cast<size_t>(at)] : std::string();
  badge->gameObject().SetActive(known);
}

// Switches the label's parent, so whatever surrounds the number goes with it.
void EquipmentItem::ShowGearscoreBadge(bool show) {
  if (ui::Text* label = gearscoreValue.get())
    if (engine::SceneObject* block = label->gameObject().parent()) block->SetActive(show);
}

// Setting one pointer clears the other, so an entry is never item and emote at once. A null item
// makes it the empty entry, and Refresh() draws that state.
void EquipmentItem::Init(const std::shared_ptr<PetCore::Item>& newItem) {
  item = newItem;
  emote = nullptr;
  if (!item) return Refresh();
  SetRarity(item->rarity());
  // The number is written in every mode; Refresh() decides whether it is visible.
  if (ui::Text* label = gearscoreValue.get()) label->text = std::to_string(static_cast<int>(item->bonus_gearscore()));
  if (ui::Image* icon = spriteIcon.get()) {
    icon->sprite = GameAssets::GetItemSprite(item->id());
    icon->color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  Refresh();
}

void EquipmentItem::Init(const std::shared_ptr<PetCore::Emote>& newEmote) {
  emote = newEmote;
  item = nullptr;
  if (!emote) return Refresh();
  SetRarity(emote->rarity());
  if (ui::Image* icon = spriteIcon.get()) icon->sprite = GameAssets::GetEmoteSprite(emote->id());
  Refresh();
}

void EquipmentItem::Refresh() {
  ui::Image* bg = background.get();
  if (IsEmpty()) {
    const int type = SelectedFilterType();
    // The empty entry looks selected when the dino wears nothing in the filter's slot. Without a
    // filter the type is -1 and it stays unselected.
    if (bg) bg->sprite = type >= 0 && IsSlotEmpty(type) ? selectedSprite : unselectedSprite;
    if (engine::SceneObject* owned = ownedIcon.get()) owned->SetActive(false);
    ShowGearscoreBadge(false);
    return;
  }
  if (engine::SceneObject* owned = ownedIcon.get()) owned->SetActive(IsUnlocked());
  if (bg) bg->sprite = IsEquipped() ? selectedSprite : unselectedSprite;
  // Emotes never get here with the badge on, as it needs BATTLE mode.
  ShowGearscoreBadge(EquipmentModeButton::selectedMode() == EquipmentMode::BATTLE);
  RefreshAlertIcon();
}

void EquipmentItem::RefreshAlertIcon() {
  engine::SceneObject* alert = alertIcon.get();
  if (!alert) return;
  alert->SetActive((item && item->HasAlert()) || (emote && emote->HasAlert()));
}

// For the empty entry, being equipped means that the slot is empty, matching the background chosen
// in Refresh(). Otherwise the mode picks the outfit to search, so the same item can be worn in
// NORMAL and not in BATTLE.
bool EquipmentItem::IsEquipped() const {
  if (IsEmpty()) {
    const int type = SelectedFilterType();
    return type >= 0 && IsSlotEmpty(type);
  }
  switch (EquipmentModeButton::selectedMode()) {
    case EquipmentMode::NORMAL: return ActiveDino::HasItemEquipped(item);
    case EquipmentMode::BATTLE: return ActiveDino::HasBattleItemEquipped(item);
    case EquipmentMode::EMOTE: return ActiveDino::HasEmoteEquipped(emote);
  }
  return false;
}

// The mode picks the pointer to ask: an item entry asked in EMOTE mode has no emote and answers
// false. HasEnoughShards() works the same way.
bool EquipmentItem::IsUnlocked() const {
  if (EquipmentModeButton::selectedMode() == EquipmentMode::EMOTE) return emote && emote->IsUnlocked();
  return item && item->IsUnlocked();
}

bool EquipmentItem::HasEnoughShards() const {
  if (EquipmentModeButton::selectedMode() == EquipmentMode::EMOTE) return emote && emote->HasEnoughShards();
  return item && item->HasEnoughShards();
}

void EquipmentItem::OnPointerClick() {
  // The entry keeps no selection of its own; the controller gets it by reference and decides what
  // follows.
  if (EquipmentSelectionController* c = EquipmentSelectionController::Instance()) c->SetCurrentSelectedItem(*this);
}

}  // namespace UI::Equipment
