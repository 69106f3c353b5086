#pragma once
// A room's decoration panel: slot filter buttons, a carousel of the room's
// skins that previews the centred one in the room, and the select and buy
// buttons. Closing the panel puts the equipped skins back in place of any
// preview.
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "foundation/tables/TSVRows.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

class ItemView;
class RoomAdjustmentItem;

class RoomAdjustmentController : public engine::Component {
 public:
  static inline engine::Ref<RoomAdjustmentController> ActiveInstance;

  RoomType roomType = RoomType::KITCHEN;
  std::vector<engine::Ref<RoomAdjustmentItem>> skinItemList;
  engine::Ref<engine::SceneObject> skinSelection;
  engine::Ref<ui::Button> bttnSkinSelect, bttnSkinBuySoft, bttnSkinBuyHard;
  engine::Ref<ui::Text> softPriceLabel, hardPriceLabel;
  engine::Ref<ui::RectTransform> skinListTransform;
  std::string skinItemTemplate = "RoomAdjustmentItem";
  engine::Ref<engine::SceneObject> filterList;
  engine::Ref<ItemView> _itemView;

  // The items of every row of the room, in table order, between the
  // carousel's two leading and two trailing spacers.
  void BuildSkinList();

  void FilterSkinType(RoomSkinType slot);
  void SetCurrentSelectedItem(RoomAdjustmentItem* item);
  void BttnSkinSelect();
  void BttnSkinBuySoft();
  void BttnSkinBuyHard();
  void RefreshSkinList();
  void OnSkinChanged();

  // The item at the carousel's centre, or nullptr on a spacer.
  RoomAdjustmentItem* CentreItem() const;
  // Whether a row is offered now: not an event row, or allowed by the
  // content lock, owned or equipped.
  static bool IsOffered(const room_skin_tsv& row);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BttnSkinBuy(CurrencyType currency);
  void HideButtons();
  void FilterEntrance();
  void StopFilterEntrance();
  // Shown items in list order.
  std::vector<RoomAdjustmentItem*> ShownItems() const;
  void RebuildCarousel();
  int pageChangeId_ = -1;
};

class RoomAdjustmentItem : public engine::Component {
 public:
  room_skin_tsv skinTSV;
  engine::Ref<engine::SceneObject> ownedIcon;
  engine::Ref<ui::Image> skinSprite, background;
  std::string unselectedSprite = "decoration_item";
  std::string selectedSprite = "decoration_item_selected";
  bool IsEquipped = false;

  // What a mini picture shows when the registry has none for the skin.
  static constexpr const char* kErrorPicture = "error";

  bool IsActive() const { return gameObject().activeInHierarchy(); }
  void Init(const room_skin_tsv& row);
  void Refresh();
  void BttnClick();
};

class AdjustmentFilterButton : public engine::Component {
 public:
  RoomSkinType type = RoomSkinType::NONE;
  engine::Ref<ui::Image> selectedSprite;
  static inline engine::Ref<AdjustmentFilterButton> selectedFilterBttn;

  void BttnFilterClicked();
  void Selected();
  void Unselected();
  void OnEnable() override;
};

namespace home {

// Fills a room's (inactive) decoration panel: its filters, carousel and
// buttons, and the items of the room's skins.
RoomAdjustmentController* BuildRoomAdjustmentPanel(engine::SceneObject* panel, RoomType roomType);
// The decoration's templates (the carousel item, the interaction icon).
void RegisterDecorationTemplates();

}  // namespace home
