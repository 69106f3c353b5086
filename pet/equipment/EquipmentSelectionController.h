#pragma once
// The wardrobe: one carousel entry per item and emote of the inventory plus
// the empty-slot entry, filtered by the selected mode and slot filter; the
// centred entry is tried on the home model and can be equipped, bought or
// watched for shards; auto-equip fills the battle slots with the best gear.
//
// Carousel pages are the content's active children: two leading fillers, the
// empty-slot entry (when shown), the shown entries in list order, two
// trailing fillers.
#include <memory>
#include <string>
#include <vector>

#include "pet/care/ConsumableLists.h"
#include "pet/equipment/EquipmentButtons.h"
#include "pet/equipment/EquipmentItem.h"
#include "pet/equipment/GearscorePanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace UI::Equipment {

// The page template the wardrobe builds its entries from.
constexpr const char* kEquipmentItemTemplate = "EquipmentItem";
void RegisterEquipmentItemTemplate();

class EquipmentSelectionController : public engine::Component {
 public:
  static EquipmentSelectionController* Instance() { return instance_.get(); }

  engine::Ref<GearscorePanel> eqStats;
  engine::Ref<engine::SceneObject> itemSelection;
  engine::Ref<engine::SceneObject> equipmentListObject;
  // The empty-slot entry; copies of its template are the other entries.
  engine::Ref<EquipmentItem> equipmentItemTemplate;
  std::string equipmentItemTemplateName = kEquipmentItemTemplate;
  std::vector<engine::Ref<EquipmentItem>> equipmentItemList;
  engine::Ref<engine::SceneObject> bttnItemSelect, bttnItemUnselect, bttnItemBuy, bttnItemShards;
  engine::Ref<ui::Text> bttnItemBuyLabel, bttnItemShardsLabel;
  engine::Ref<ui::Image> bttnItemShardsFill;
  engine::Ref<engine::SceneObject> itemFilters, emoteFilters;
  // The carousel, seen through the page interface the home's carousel offers.
  engine::Ref<engine::Component> _itemView;

  static bool IsNormalMode() { return EquipmentModeButton::selectedMode() == EquipmentMode::NORMAL; }
  static bool IsEmoteMode() { return EquipmentModeButton::selectedMode() == EquipmentMode::EMOTE; }
  static bool IsBattleMode() { return EquipmentModeButton::selectedMode() == EquipmentMode::BATTLE; }

  void BttnItemSelect();
  void BttnItemUnselect();
  void BttnBuy();
  void BttnItemShards() {}
  void BttnAutoEquip();
  void OpenNormalMode();
  void OpenEmoteMode();
  void OpenBattleMode();
  void FilterEquipment(ItemFilterButton& filter);
  void FilterEquipment(EmoteFilterButton& filter);
  void SetCurrentSelectedItem();
  void SetCurrentSelectedItem(EquipmentItem& entry);
  void OnItemChanged();
  void HardRefreshItemList();
  void RefreshItemList();
  void RefreshItemList_Alert();

  // The entry on the centred page; none on a filler or inactive page.
  EquipmentItem* CenteredEntry() const;
  // The page an entry shows on, or -1 when it is hidden.
  int PageOf(const EquipmentItem& entry) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  PageCarousel* carousel() const;
  void Rebuild();
  void HideActionButtons();
  void ShowItemSelection();
  void HideIfEmpty();
  void OpenMode(bool emoteBar, bool battleGear);
  // The filter's slot type in the current mode; NONE without a filter.
  int SelectedSlotType() const;

  static inline engine::Ref<EquipmentSelectionController> instance_;
  int pageHandler_ = -1;
  bool built_ = false;
};

}  // namespace UI::Equipment
