/*
 * Builds the inventory from the game tables and finds records by id. Init rebuilds the four lists
 * and then sets the starting unlocks, while the getters search a list and append a record when the
 * id is missing, so asking for an unknown id changes the saved data.
 */
#include "foundation/records/EquipmentData.h"

#include "foundation/tables/TSV.h"

ItemData::ItemData(const item_tsv& row) : ID(row.item_id) {}
EmoteData::EmoteData(const emote_tsv& row) : ID(row.emote_id) {}
ConsumableData::ConsumableData(const consumable_food_tsv& row) : consumableID(row.food_id) {}
ConsumableData::ConsumableData(const consumable_bath_tsv& row) : consumableID(row.bath_id) {}

void EquipmentData::Init() {
  const DataTSV& data = TSV::Data();
  itemList.clear();
  emoteList.clear();
  consumableFoodList.clear();
  consumableBathList.clear();
  for (const auto& row : data.items) itemList.emplace_back(row);
  for (const auto& row : data.emotes) emoteList.emplace_back(row);
  for (const auto& row : data.consumables_food) consumableFoodList.emplace_back(row);
  for (const auto& row : data.consumables_bath) consumableBathList.emplace_back(row);
  // Unlocks the first record with each id; a start emote without a table row is skipped.
  for (int startEmote : {0, 6, 12}) {
    for (auto& e : emoteList) {
      if (e.ID == startEmote) {
        e.unlocked = true;
        break;
      }
    }
  }
  // itemList was just filled from data.items in the same order, so index i means the same item in
  // both. Adding or sorting records before this loop would unlock the wrong ones.
  for (size_t i = 0; i < itemList.size(); ++i)
    if (data.items[i].item_premium) itemList[i].unlocked = true;
}

namespace {
template <class List, class Id>
auto* FindById(List& list, Id id) {
  for (auto& r : list)
    if (r.ID == id) return &r;
  // The cast gives both returns the same pointer type, which the deduced auto* needs.
  return static_cast<typename List::value_type*>(nullptr);
}
template <class List>
ConsumableData* FindConsumable(List& list, int id) {
  for (auto& r : list)
    if (r.consumableID == id) return &r;
  return nullptr;
}
}  // namespace

// The reference points into the vector, so a later call that appends may leave it dangling.
ItemData& EquipmentData::GetItemData(int itemID) {
  if (auto* r = FindById(itemList, itemID)) return *r;
  return itemList.emplace_back(itemID);
}

EmoteData& EquipmentData::GetEmoteData(int emoteID) {
  if (auto* r = FindById(emoteList, emoteID)) return *r;
  return emoteList.emplace_back(emoteID);
}

ConsumableData& EquipmentData::GetConsumableFoodData(int consumableID) {
  if (auto* r = FindConsumable(consumableFoodList, consumableID)) return *r;
  // ConsumableData has no constructor from a bare id, so the id is set after the append.
  auto& made = consumableFoodList.emplace_back();
  made.consumableID = consumableID;
  return made;
}

ConsumableData& EquipmentData::GetConsumableBathData(int consumableID) {
  if (auto* r = FindConsumable(consumableBathList, consumableID)) return *r;
  auto& made = consumableBathList.emplace_back();
  made.consumableID = consumableID;
  return made;
}
