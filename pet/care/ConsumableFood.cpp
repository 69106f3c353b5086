/*
 * Ties one row of the food table to what the player sees and does with it. A slot keeps a pointer
 * to its row and passes it on to its piece on every Refresh, so label and piece are redrawn
 * together from the current stock. Carrying a piece is handled in the base class; a drop over the
 * target ends in TryToEat, which spends the stock and then refreshes the slot through the piece's
 * back link. Buying and ad claims change the stock first and refresh afterwards.
 */
#include "pet/care/ConsumableFood.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/care/ConsumableLists.h"
#include "pet/care/ConsumableSlot.h"
#include "pet/model/Dedu.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"

namespace {
// One reference shared by all food pieces. The base class sets and clears it through
// beingDragged(), and the drop target reads it.
engine::Ref<ConsumablePiece> gFoodBeingDragged;

// Effects compared by the column of the slot's own kind.
float Effect(const consumable_food_tsv& row, bool iceCream) { return iceCream ? row.energy_add : row.starvation_add; }
}  // namespace

// ---- the piece ----------------------------------------------------------------------

ConsumableFoodItem* ConsumableFoodItem::foodBeingDragged() {
  // The downcast holds because only food pieces hand this reference to the base class, so nothing
  // but a food piece is stored in it.
  return static_cast<ConsumableFoodItem*>(gFoodBeingDragged.get());
}
engine::Ref<ConsumablePiece>& ConsumableFoodItem::beingDragged() const { return gFoodBeingDragged; }

int ConsumableFoodItem::Stock() const {
  return itemTSV ? EquipmentManager::GetConsumableFoodCount(itemTSV->food_id) : 0;
}

// On false, need and value are left unwritten, so callers must test the result before reading
// them.
bool ConsumableFoodItem::Effect(NeedStatType& need, float& value) const {
  if (!itemTSV) return false;
  if (itemTSV->IsIceCream()) {
    need = NeedStatType::ENERGY;
    value = itemTSV->energy_add;
  } else {
    need = NeedStatType::STARVATION;
    value = itemTSV->starvation_add;
  }
  return true;
}

void ConsumableFoodItem::Init(const consumable_food_tsv& consumableTSV) {
  itemTSV = &consumableTSV;
  if (ui::Image* i = foodImage.get()) i->sprite = GameAssets::GetFoodSprite(consumableTSV.food_id);
  // Pieces that look wrong on a plate lose it for good.
  if (consumableTSV.IsIceCream()) {
    UsePlate = false;
    return;
  }
  int id = consumableTSV.food_id;
  if (id == 2 || id == 4 || id == 7) UsePlate = false;
  // Plate and ground shadow are alternatives: id 4 gets the shadow and no plate, while a food such
  // as id 3 keeps the plate and has its shadow switched off.
  if (ui::Image* plate = plateImage.get()) plate->gameObject().SetActive(UsePlate);
  if (ui::Image* shadow = shadowImage.get()) shadow->gameObject().SetActive(!UsePlate);
}

void ConsumableFoodItem::TryToEat() {
  Dedu* dino = ActiveDino::dino();
  if (itemTSV && dino && Stock() > 0) {
    // The row's kind picks the need that is tested. With a maximum of 100, a need at 97 still
    // takes a piece and one at 98 does not, so no stock is spent.
    bool room = itemTSV->IsFood() ? pet::HasRoomFor(dino->starvation(), dino->starvation_max())
                                  : pet::HasRoomFor(dino->energy(), dino->energy_max());
    if (room) {
      ActiveDino::UseFoodConsumable(*itemTSV);
      EquipmentManager::RemoveConsumableFood(itemTSV->food_id);
      if (HomeDinoAvatarController* home = HomeDinoAvatarController::Instance()) home->PlayEatingAnimation();
      FadeInNext();
    }
  }
  // Comes after the removal so that the label reads the new count.
  if (ConsumableFoodSlot* slot = foodSlot.get()) slot->Refresh();
}

// ---- the slot -----------------------------------------------------------------------

void ConsumableFoodSlot::Init(const consumable_food_tsv& row) {
  foodTSV = &row;
  if (!foodItem) foodItem = gameObject().GetComponentInChildren<ConsumableFoodItem>(true);
  // Without this back link the piece could not refresh its slot after being eaten.
  if (ConsumableFoodItem* item = foodItem.get()) item->foodSlot = this;
  Refresh();
}

void ConsumableFoodSlot::Refresh() {
  if (!foodTSV) return;
  if (ui::Text* label = foodAmountText.get()) label->SetText(fmt::format("{}", GetAmount()));
  if (ConsumableFoodItem* item = foodItem.get()) item->Init(*foodTSV);
}

int ConsumableFoodSlot::GetAmount() const {
  return foodTSV ? EquipmentManager::GetConsumableFoodCount(foodTSV->food_id) : 0;
}

std::string ConsumableFoodSlot::GetCost() const {
  if (!foodTSV) return {};
  return pet::CostText(foodTSV->food_hard, foodTSV->food_soft);
}

std::string ConsumableFoodSlot::GetCostIcon() const { return pet::CostIcon(foodTSV ? foodTSV->food_hard : 0); }

bool ConsumableFoodSlot::CanClaimAds() const {
  return foodTSV && foodTSV->food_id == PlayerSettings::GetFreeAdsFoodID();
}

void ConsumableFoodSlot::BuyFood() {
  // A refused purchase changes nothing, so the label is left alone.
  if (foodTSV && EquipmentManager::TryToBuyConsumableFood(foodTSV->food_id)) Refresh();
}

void ConsumableFoodSlot::ClaimFoodAds() {
  if (!foodTSV) return;
  AnalyticsManager::consume_ad();
  EquipmentManager::AddConsumableFood(foodTSV->food_id, 1);
  PlayerSettings::SetFreeAdsFoodID();
  // The whole list is refreshed when there is one; a slot standing outside a list refreshes only
  // itself.
  if (FoodItemList* list = gameObject().GetComponentInParent<FoodItemList>())
    list->RefreshFoodList();
  else
    Refresh();
}

int ConsumableFoodSlot::CompareTo(const ConsumableFoodSlot& other) const {
  if (!foodTSV || !other.foodTSV) return 0;
  // This slot's kind chooses the column for both rows, so the order is only meaningful between
  // slots of one kind. A slot without a row compares as equal to every other.
  bool iceCream = foodTSV->IsIceCream();
  return pet::CompareSlots(GetAmount() > 0, other.GetAmount() > 0, Effect(*foodTSV, iceCream),
                           Effect(*other.foodTSV, iceCream), foodTSV->food_id, other.foodTSV->food_id);
}

void ConsumableFoodSlot::OnEnable() { pet::ShowAmountLabel(foodAmountText.get(), gameObject().GetSiblingIndex()); }

void ConsumableFoodSlot::OnDisable() { pet::ResetAmountLabel(foodAmountText.get()); }

void ConsumableFoodDropdown::OnDrop(ui::PointerEventData&) {
  // The drop must arrive before the piece's OnEndDrag, which clears the carried reference; after
  // that there is nothing to eat.
  if (ConsumableFoodItem* item = ConsumableFoodItem::foodBeingDragged()) item->TryToEat();
}
