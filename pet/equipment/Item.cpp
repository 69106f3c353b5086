/*
 * Joins a fixed table row with a saved record for wearable items and for emotes. Costs, types and
 * bonuses are read from the row, while unlock state, shards and alerts live in the record, so
 * changes made through these objects land directly in the saved data. Item reports unlocks and
 * shard gains through the pet hooks.
 */
#include "pet/equipment/Item.h"

#include "foundation/ContentLimitingSystem.h"
#include "foundation/tables/TSV.h"
#include "pet/PetHooks.h"

namespace PetCore {
namespace {
template <class T>
size_t IndexOf(std::vector<T>& list, const T& record) {
  // The record must be an element of this very list, since the index is the distance from its
  // first element. The data pointer is read after the argument calls are done, so a list that grew
  // while the record was fetched still gives a matching pair.
  return static_cast<size_t>(&record - list.data());
}
}  // namespace

// Only the address of the row is kept, and the record is reached through the list in equipment, so
// both must outlive the item.
Item::Item(const item_tsv& itemTSV, EquipmentData& equipment)
    : _itemTSV(&itemTSV),
      _itemData(equipment.itemList, IndexOf(equipment.itemList, equipment.GetItemData(itemTSV.item_id))) {}

// The row and the record must belong to the same id; nothing here compares them, and a mismatch
// would weigh one item's shards against another's cost.
Item::Item(RecordSlot<ItemData> item_data, const item_tsv& itemTSV) : _itemTSV(&itemTSV), _itemData(item_data) {}

int Item::id() const { return _itemTSV->item_id; }
ItemType Item::type() const { return _itemTSV->item_type; }
RarityType Item::rarity() const { return _itemTSV->item_rarity; }
bool Item::IsPremium() const { return _itemTSV->item_premium; }
bool Item::IsEvent() const { return _itemTSV->item_event; }
int Item::softCost() const { return _itemTSV->item_soft_cost; }
int Item::hardCost() const { return _itemTSV->item_hard_cost; }
int Item::shardsCost() const { return _itemTSV->item_shard_cost; }
// Feeds both Dedu's cached item sum and the panel's preview.
float Item::bonus_gearscore() const { return _itemTSV->item_gearscore; }
float Item::bonus_health() const { return _itemTSV->item_health; }
float Item::bonus_strength() const { return _itemTSV->item_strength; }

bool Item::IsAllowedByContent() const {
  return ContentLimitingSystem::Instance()->IsAllowed(id(), SpecialEventObjectType::ITEM);
}

bool Item::available() const {
  if (IsPremium()) return true;
  // Content limits matter only for an event item that is still locked and short of shards. With a
  // cost of 50, owning 50 lists it at once, while 49 leaves the answer to IsAllowedByContent.
  if (!IsEvent() || HasEnoughShards() || IsUnlocked()) return true;
  return IsAllowedByContent();
}

void Item::Unlock() {
  // The hook fires on the first unlock only, and before the flag is set, so a handler still sees
  // the item as locked.
  if (!_itemData->unlocked) pet::Call(pet::Hooks().purchase_skin_dino_x, id());
  _itemData->unlocked = true;
}

void Item::AddShards(int amount) {
  // The total is updated before the hook, which receives the amount added and not the new total.
  _itemData->shards += amount;
  pet::Call(pet::Hooks().obtain_shards_item_x, id(), amount);
}

Emote::Emote(const emote_tsv& emoteTSV, EquipmentData& equipment)
    : _emoteTSV(&emoteTSV),
      _emoteData(equipment.emoteList, IndexOf(equipment.emoteList, equipment.GetEmoteData(emoteTSV.emote_id))) {}

Emote::Emote(RecordSlot<EmoteData> emote_data, const emote_tsv& emoteTSV)
    : _emoteTSV(&emoteTSV), _emoteData(emote_data) {}

int Emote::id() const { return _emoteTSV->emote_id; }
EmoteType Emote::type() const { return _emoteTSV->emote_type; }
RarityType Emote::rarity() const { return _emoteTSV->emote_rarity; }
bool Emote::IsEvent() const { return _emoteTSV->emote_event; }
int Emote::softCost() const { return _emoteTSV->emote_soft_cost; }
int Emote::hardCost() const { return _emoteTSV->emote_hard_cost; }
int Emote::shardsCost() const { return _emoteTSV->emote_shard_cost; }

bool Emote::IsAllowedByContent() const {
  return ContentLimitingSystem::Instance()->IsAllowed(id(), SpecialEventObjectType::EMOTE);
}

bool Emote::available() const {
  // Same rule as for items, without the premium shortcut.
  if (!IsEvent() || HasEnoughShards() || IsUnlocked()) return true;
  return IsAllowedByContent();
}

}  // namespace PetCore
