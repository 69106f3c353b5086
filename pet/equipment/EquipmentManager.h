#pragma once
// The inventory service: everything the player owns besides currencies and
// dinos. Every other subsystem grants, spends and queries items, emotes,
// shards, consumables, chests, power-ups and room skins through it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Manager.h"
#include "foundation/records/AccountData.h"
#include "foundation/records/EquipmentData.h"
#include "foundation/records/MinigameData.h"
#include "foundation/tables/GameEnums.h"
#include "pet/equipment/Item.h"

struct room_skin_tsv;

class EquipmentManager : public Manager<EquipmentManager> {
 public:
  // Parts of the loaded save record; bound by Init. Before that the static
  // operations act on the save owner's record directly.
  static EquipmentData* _equipmentData;
  static AccountData* _accountData;
  static MinigameData* _minigameData;

  std::vector<std::shared_ptr<PetCore::Item>> itemList;
  std::vector<std::shared_ptr<PetCore::Emote>> emoteList;

  // Start-up step of the inventory, before the dinos.
  void Init() override;

  std::shared_ptr<PetCore::Item> GetItem(int itemID) const;
  void UnlockItem(int itemID);
  bool IsItemUnlocked(int itemID) const;
  bool HasItemEnoughShards(int itemID) const;
  void AddItemShards(int itemID, int shardsAmount);
  bool IsItemAvailable_HotDeal(int itemID) const;
  bool IsItemAvailable_Chest(int itemID) const;
  int GetItemTotalHardValue(int itemID) const;
  bool HasItemAlert() const;
  bool HasItemAlert(int itemID) const;
  bool HasItemAlert(ItemType itemType) const;
  void DisableItemAlert(int itemID);
  void DisableItemAlert(ItemType itemType);

  std::shared_ptr<PetCore::Emote> GetEmote(int emoteID) const;
  void UnlockEmote(int emoteID);
  bool IsEmoteUnlocked(int emoteID) const;
  bool HasEmoteEnoughShards(int emoteID) const;
  void AddEmoteShards(int emoteID, int shardsAmount);
  bool IsEmoteAvailable_HotDeal(int emoteID) const;
  bool IsEmoteAvailable_Chest(int emoteID) const;
  bool HasEmoteAlert() const;
  bool HasEmoteAlert(int emoteID) const;
  bool HasEmoteAlert(EmoteType emoteType) const;
  void DisableEmoteAlert(int emoteID);
  void DisableEmoteAlert(EmoteType emoteType);

  // Room skins: owned in the account record, equipped per decoration slot in
  // the preference store.
  static void UnlockRoomSkin(int roomSkinID);
  static bool IsRoomSkinUnlocked(int roomSkinID);
  static void EquipRoomSkin(int roomSkinID);
  static bool IsRoomSkinEquipped(int roomSkinID);
  static const room_skin_tsv* GetEquippedRoomSkin(RoomSkinType roomSkinType);
  static int GetEquippedRoomSkinSpriteID(RoomSkinType roomSkinType);
  static int GetRoomSkinHardCost(int roomSkinID);

  // Consumables.
  static void AddConsumableFood(int foodID, int amount);
  static void AddConsumableBath(int bathID, int amount);
  static int GetConsumableFoodCount(int foodID);
  static int GetConsumableBathCount(int bathID);
  static bool HasConsumableFood(int foodID);
  static bool HasConsumableBath(int bathID);
  static void RemoveConsumableFood(int foodID);
  static void RemoveConsumableBath(int bathID);
  static bool TryToBuyConsumableFood(int consumableID);
  static bool TryToBuyConsumableBath(int consumableID);

  // Chests.
  static void AddChest(int chestID);
  static void AddChests(const std::vector<int>& chestIDs);
  static void AddChestWithPopup(int chestID, int chestAmount);
  static void AddVictoryChest(int wellnessLevel);
  static void RemoveChest(int chestID);
  // The first owned chest; -1 when none is owned.
  static int GetFirstChest();
  static int GetChestAmount(int chestID);
  static int GetChestAmount();
  static bool HasChest();

  // Minigame power-up stocks.
  static void AddMinigamePowerup(int powerupID, int powerupAmount);

  void OnDestroy() override;

 private:
  static EquipmentData& equipment();
  static AccountData& account();
  static MinigameData& minigame();
  static bool TryToBuy(int price, CurrencyType currency, int& stock);
  static void StaticWarning(const std::string& message);

  std::unordered_map<int, size_t> itemIndex_;
  std::unordered_map<int, size_t> emoteIndex_;
};
