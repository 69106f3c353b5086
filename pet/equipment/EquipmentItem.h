#pragma once
// One wardrobe entry: an item, an emote, or (neither) the entry that leaves
// the selected filter's slot empty. It shows ownership, whether the active
// dino wears it in the current mode, its alert mark and, in BATTLE mode, its
// gearscore badge.
#include <memory>
#include <string>
#include <vector>

#include "pet/equipment/EquipmentButtons.h"
#include "pet/equipment/Item.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace UI::Equipment {

class EquipmentItem : public engine::Component, public ui::IPointerClickHandler {
 public:
  std::shared_ptr<PetCore::Item> item;
  std::shared_ptr<PetCore::Emote> emote;
  engine::Ref<ui::Image> spriteIcon;
  engine::Ref<engine::SceneObject> ownedIcon;
  engine::Ref<engine::SceneObject> alertIcon;
  engine::Ref<ui::Image> background;
  std::string unselectedSprite = "equipment_item_bg";
  std::string selectedSprite = "equipment_item_bg_selected";
  engine::Ref<ui::Image> rarityIcon;
  std::vector<std::string> raritySpriteList;
  engine::Ref<ui::Text> gearscoreValue;

  bool IsEmpty() const { return !item && !emote; }
  bool IsItem() const { return item != nullptr; }
  bool IsEmote() const { return emote != nullptr; }
  int softCost() const;
  int hardCost() const;
  int shardsCost() const;
  int shardsOwned() const;

  void Init(const std::shared_ptr<PetCore::Item>& newItem);
  void Init(const std::shared_ptr<PetCore::Emote>& newEmote);
  void Refresh();
  void RefreshAlertIcon();
  bool IsEquipped() const;
  bool IsUnlocked() const;
  bool HasEnoughShards() const;

  virtual void OnPointerClick();
  void OnPointerClick(ui::PointerEventData&) override { OnPointerClick(); }

 private:
  void SetRarity(RarityType rarity);
  void ShowGearscoreBadge(bool show);
};

// Whether the active dino's slot of that type is empty in the current mode
// (NORMAL: clothing, BATTLE: battle gear, EMOTE: emotes); a type without a
// slot counts as not empty.
bool IsSlotEmpty(int slotType);
// The selected filter's type for the current mode (the emote filter in EMOTE
// mode, else the item filter); -1 without one.
int SelectedFilterType();

}  // namespace UI::Equipment
