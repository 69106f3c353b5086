#pragma once
// One food row of a kitchen carousel: the slot with its stock label and the
// draggable piece, and the drop target over the dino that eats it.
#include <string>

#include "foundation/tables/TSVRows.h"
#include "pet/care/ConsumablePiece.h"
#include "platform/ui/Graphic.h"

class ConsumableFoodSlot;

class ConsumableFoodItem : public ConsumablePiece {
 public:
  const consumable_food_tsv* itemTSV = nullptr;
  engine::Ref<ui::Image> foodImage, plateImage;
  engine::Ref<ConsumableFoodSlot> foodSlot;
  bool UsePlate = true;

  // The piece being carried, or nullptr.
  static ConsumableFoodItem* foodBeingDragged();

  void Init(const consumable_food_tsv& consumableTSV);
  // Eats the piece when there is stock and its need has room; the slot
  // refreshes either way.
  void TryToEat();

 protected:
  engine::Ref<ConsumablePiece>& beingDragged() const override;
  int Stock() const override;
  bool Effect(NeedStatType& need, float& value) const override;
  ui::Image* image() const override { return foodImage.get(); }
  bool shadowFollows() const override { return !UsePlate; }
  bool copySize() const override { return true; }
};

class ConsumableFoodSlot : public engine::Component {
 public:
  const consumable_food_tsv* foodTSV = nullptr;
  engine::Ref<ui::Text> foodAmountText;
  engine::Ref<ConsumableFoodItem> foodItem;

  void Init(const consumable_food_tsv& row);
  void Refresh();
  void BuyFood();
  void ClaimFoodAds();
  int GetAmount() const;
  std::string GetCost() const;
  std::string GetCostIcon() const;
  bool CanClaimAds() const;
  // Negative when this slot stands before the other in the carousel order.
  int CompareTo(const ConsumableFoodSlot& other) const;

  void OnEnable() override;
  void OnDisable() override;
};

class ConsumableFoodDropdown : public engine::Component, public ui::IDropHandler {
 public:
  void OnDrop(ui::PointerEventData& e) override;
};

namespace pet {
// Whether a need at `value` of `maximum` takes a piece: only with 3 to spare.
inline bool HasRoomFor(float value, float maximum) { return value <= maximum - 3.0f; }
}  // namespace pet
