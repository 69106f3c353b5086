#pragma once
// The runtime item and emote objects: one per table row, joining the row to
// its saved record. They answer cost, shards, unlock state, alert and
// availability, and change the saved unlock, shard and alert state.
#include <cstddef>
#include <vector>

#include "foundation/records/EquipmentData.h"
#include "foundation/tables/GameEnums.h"

struct item_tsv;
struct emote_tsv;

namespace PetCore {

// A saved record kept by its place in its list, so the object stays valid
// when later records are appended to the list.
template <class T>
class RecordSlot {
 public:
  RecordSlot() = default;
  RecordSlot(std::vector<T>& list, size_t index) : list_(&list), index_(index) {}
  explicit RecordSlot(T& single) : single_(&single) {}
  T& operator*() const { return list_ ? (*list_)[index_] : *single_; }
  T* operator->() const { return &**this; }

 private:
  std::vector<T>* list_ = nullptr;
  size_t index_ = 0;
  T* single_ = nullptr;
};

class Item {
 public:
  // For a row: the saved record is fetched, or created, in the inventory record.
  Item(const item_tsv& itemTSV, EquipmentData& equipment);
  // For a record: the row is looked up by the record's id (it must exist).
  Item(RecordSlot<ItemData> item_data, const item_tsv& itemTSV);

  int id() const;
  ItemType type() const;
  RarityType rarity() const;
  bool IsUnlocked() const { return _itemData->unlocked; }
  bool HasAlert() const { return _itemData->alert; }
  int shardsOwned() const { return _itemData->shards; }
  bool IsPremium() const;
  bool IsEvent() const;
  int softCost() const;
  int hardCost() const;
  int shardsCost() const;
  bool HasEnoughShards() const { return shardsOwned() >= shardsCost(); }
  float bonus_gearscore() const;
  float bonus_health() const;
  float bonus_strength() const;
  bool IsAllowedByContent() const;
  // Whether the wardrobe lists it.
  bool available() const;

  void Unlock();
  void AddShards(int amount);
  void SetAlert(bool enabled) { _itemData->alert = enabled; }

  const item_tsv& itemTSV() const { return *_itemTSV; }
  ItemData& itemData() const { return *_itemData; }

 private:
  const item_tsv* _itemTSV;
  RecordSlot<ItemData> _itemData;
};

class Emote {
 public:
  Emote(const emote_tsv& emoteTSV, EquipmentData& equipment);
  Emote(RecordSlot<EmoteData> emote_data, const emote_tsv& emoteTSV);

  int id() const;
  EmoteType type() const;
  RarityType rarity() const;
  bool IsUnlocked() const { return _emoteData->unlocked; }
  bool IsEvent() const;
  bool IsAllowedByContent() const;
  bool HasAlert() const { return _emoteData->alert; }
  int softCost() const;
  int hardCost() const;
  int shardsCost() const;
  int shardsOwned() const { return _emoteData->shards; }
  bool HasEnoughShards() const { return shardsOwned() >= shardsCost(); }
  bool available() const;

  void Unlock() { _emoteData->unlocked = true; }
  void AddShards(int amount) { _emoteData->shards += amount; }
  void SetAlert(bool enabled) { _emoteData->alert = enabled; }

  const emote_tsv& emoteTSV() const { return *_emoteTSV; }
  EmoteData& emoteData() const { return *_emoteData; }

 private:
  const emote_tsv* _emoteTSV;
  RecordSlot<EmoteData> _emoteData;
};

}  // namespace PetCore
