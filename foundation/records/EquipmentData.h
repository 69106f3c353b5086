#pragma once
// The saved inventory: items, emotes, consumable stocks and unopened chests.
#include <vector>

#include "platform/json/JsonRecord.h"

struct item_tsv;
struct emote_tsv;
struct consumable_food_tsv;
struct consumable_bath_tsv;

struct ItemData {
  int ID = 0;
  bool unlocked = false;
  bool alert = false;
  int shards = 0;

  ItemData() = default;
  explicit ItemData(int item_id) : ID(item_id) {}
  explicit ItemData(const item_tsv& row);
  PET_JSON(ID, unlocked, alert, shards)
};

struct EmoteData {
  int ID = 0;
  bool unlocked = false;
  bool alert = false;
  int shards = 0;

  EmoteData() = default;
  explicit EmoteData(int emoji_id) : ID(emoji_id) {}
  explicit EmoteData(const emote_tsv& row);
  PET_JSON(ID, unlocked, alert, shards)
};

struct ConsumableData {
  int consumableID = 0;
  int consumableAmount = 0;

  ConsumableData() = default;
  explicit ConsumableData(const consumable_food_tsv& row);
  explicit ConsumableData(const consumable_bath_tsv& row);
  PET_JSON(consumableID, consumableAmount)
};

struct EquipmentData {
  std::vector<ItemData> itemList;
  std::vector<EmoteData> emoteList;
  std::vector<ConsumableData> consumableFoodList;
  std::vector<ConsumableData> consumableBathList;
  int simulationTickets = 0;
  std::vector<int> chestList;

  // New-game seeding from the tables: one record per item, emote, food and
  // bath row; the start emotes (0, 6, 12) and every premium item unlocked.
  void Init();

  // The first record with the id; created (locked, 0 shards or amount 0) and
  // appended when there is none.
  ItemData& GetItemData(int itemID);
  EmoteData& GetEmoteData(int emoteID);
  ConsumableData& GetConsumableFoodData(int consumableID);
  ConsumableData& GetConsumableBathData(int consumableID);

  PET_JSON(itemList, emoteList, consumableFoodList, consumableBathList, simulationTickets, chestList)
};
