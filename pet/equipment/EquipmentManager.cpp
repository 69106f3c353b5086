/*
 * Serves the pet's wardrobe and stock: items, emotes, room skins, consumables, chests and minigame
 * power-ups. Init builds one object per table row on top of the saved records, and lookups by id
 * go through an index into those lists. The other operations are mostly static and work directly
 * on the saved data or the player settings, so they need no instance. Effects beyond that data,
 * such as debiting the balance or showing popups, go out through the pet hooks.
 */
#include "pet/equipment/EquipmentManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "pet/PetHooks.h"

// Borrowed pointers into the game data, set by Init() and cleared by OnDestroy(); nothing here
// deletes them.
EquipmentData* EquipmentManager::_equipmentData = nullptr;
AccountData* EquipmentManager::_accountData = nullptr;
MinigameData* EquipmentManager::_minigameData = nullptr;

// Before Init() and after OnDestroy() the pointers are null and the data is fetched from GameData
// directly, which keeps the static operations usable at both times.
EquipmentData& EquipmentManager::equipment() { return _equipmentData ? *_equipmentData : GameData::equipmentData(); }
AccountData& EquipmentManager::account() { return _accountData ? *_accountData : GameData::accountData(); }
MinigameData& EquipmentManager::minigame() { return _minigameData ? *_minigameData : GameData::minigameData(); }

// May run again: lists and indices are rebuilt from nothing. Objects handed out earlier live on
// through their shared_ptr but are no longer the ones in the lists.
void EquipmentManager::Init() {
  _equipmentData = &GameData::equipmentData();
  _accountData = &GameData::accountData();
  _minigameData = &GameData::minigameData();
  const DataTSV& tables = TSV::Data();
  itemList.clear();
  emoteList.clear();
  itemIndex_.clear();
  emoteIndex_.clear();
  // Records first: a save started before rows were added to a table gets the
  // missing records here, and appending them cannot move an object's record.
  for (const auto& row : tables.items) _equipmentData->GetItemData(row.item_id);
  for (const auto& row : tables.emotes) _equipmentData->GetEmoteData(row.emote_id);
  for (const auto& row : tables.items) {
    // The index is stored before the push, so it equals the position the new object gets. emplace
    // keeps the first entry for a repeated id, so lookups would find the first of two equal rows.
    itemIndex_.emplace(row.item_id, itemList.size());
    itemList.push_back(std::make_shared<PetCore::Item>(row, *_equipmentData));
  }
  for (const auto& row : tables.emotes) {
    emoteIndex_.emplace(row.emote_id, emoteList.size());
    emoteList.push_back(std::make_shared<PetCore::Emote>(row, *_equipmentData));
  }
  IsInitialized = true;
}

void EquipmentManager::OnDestroy() {
  // Only the registered instance may clear the shared pointers; another one going away must not
  // cut it off from its data.
  if (Instance() != this) return;
  _equipmentData = nullptr;
  _accountData = nullptr;
  _minigameData = nullptr;
}

// ---- items ------------------------------------------------------------------

std::shared_ptr<PetCore::Item> EquipmentManager::GetItem(int itemID) const {
  // The index holds positions in itemList, so that list must not be reordered or shortened without
  // rebuilding it. An unknown id logs a warning and gives null, which the methods taking an item
  // id turn into no effect, false or 0.
  auto it = itemIndex_.find(itemID);
  if (it != itemIndex_.end()) return itemList[it->second];
  LogWarning(fmt::format("No item with {0} exists!", itemID));
  return nullptr;
}

void EquipmentManager::UnlockItem(int itemID) {
  if (auto item = GetItem(itemID)) item->Unlock();
}

bool EquipmentManager::IsItemUnlocked(int itemID) const {
  auto item = GetItem(itemID);
  return item && item->IsUnlocked();
}

bool EquipmentManager::HasItemEnoughShards(int itemID) const {
  auto item = GetItem(itemID);
  return item && item->HasEnoughShards();
}

// A negative id or an amount of 0 or less is dropped before the lookup, so it logs nothing.
void EquipmentManager::AddItemShards(int itemID, int shardsAmount) {
  if (itemID < 0 || shardsAmount <= 0) return;
  auto item = GetItem(itemID);
  if (!item) return;
  item->AddShards(shardsAmount);
  // Checked after adding, so the shards that complete the cost raise the alert. Further shards
  // raise it again, even if it was dismissed, until the item is unlocked.
  if (item->HasEnoughShards() && !item->IsUnlocked()) item->SetAlert(true);
}

// Offers an item only while shards for it are still of use: not unlocked and not yet fully
// collected. Premium and event items are left out.
bool EquipmentManager::IsItemAvailable_HotDeal(int itemID) const {
  if (itemID < 0) return false;
  auto item = GetItem(itemID);
  return item && !item->HasEnoughShards() && !item->IsUnlocked() && !item->IsPremium() && !item->IsEvent();
}

// As for the hot deal, except that event items may come from chests.
bool EquipmentManager::IsItemAvailable_Chest(int itemID) const {
  if (itemID < 0) return false;
  auto item = GetItem(itemID);
  return item && !item->HasEnoughShards() && !item->IsUnlocked() && !item->IsPremium();
}

int EquipmentManager::GetItemTotalHardValue(int itemID) const {
  auto item = GetItem(itemID);
  if (!item) return 0;
  // Converts the full shard cost, whatever the player already owns: 50 hard plus 20 shards at a
  // ratio of 3 gives 50 + 60 = 110.
  return item->hardCost() + item->shardsCost() * TSV::Data().constants.shard_to_hard_ratio;
}

bool EquipmentManager::HasItemAlert() const {
  return std::any_of(itemList.begin(), itemList.end(), [](const auto& i) { return i->HasAlert(); });
}

bool EquipmentManager::HasItemAlert(int itemID) const {
  auto item = GetItem(itemID);
  return item && item->HasAlert();
}

// Answers for a whole filter. The argument's type picks the overload: an ItemType comes here,
// while a plain int is taken as an item id.
bool EquipmentManager::HasItemAlert(ItemType itemType) const {
  return std::any_of(itemList.begin(), itemList.end(),
                     [itemType](const auto& i) { return i->type() == itemType && i->HasAlert(); });
}

void EquipmentManager::DisableItemAlert(int itemID) {
  if (auto item = GetItem(itemID)) item->SetAlert(false);
}

void EquipmentManager::DisableItemAlert(ItemType itemType) {
  for (auto& i : itemList)
    if (i->type() == itemType) i->SetAlert(false);
}

// ---- emotes -----------------------------------------------------------------

std::shared_ptr<PetCore::Emote> EquipmentManager::GetEmote(int emoteID) const {
  // Works like GetItem(), with its own index, so an item and an emote may share an id.
  auto it = emoteIndex_.find(emoteID);
  if (it != emoteIndex_.end()) return emoteList[it->second];
  LogWarning(fmt::format("No emote with {0} exists!", emoteID));
  return nullptr;
}

void EquipmentManager::UnlockEmote(int emoteID) {
  if (auto emote = GetEmote(emoteID)) emote->Unlock();
}

bool EquipmentManager::IsEmoteUnlocked(int emoteID) const {
  auto emote = GetEmote(emoteID);
  return emote && emote->IsUnlocked();
}

bool EquipmentManager::HasEmoteEnoughShards(int emoteID) const {
  auto emote = GetEmote(emoteID);
  return emote && emote->HasEnoughShards();
}

void EquipmentManager::AddEmoteShards(int emoteID, int shardsAmount) {
  if (emoteID < 0 || shardsAmount <= 0) return;
  auto emote = GetEmote(emoteID);
  if (!emote) return;
  emote->AddShards(shardsAmount);
  // Same rule as for items: the alert means that the emote can be unlocked but is not yet.
  if (emote->HasEnoughShards() && !emote->IsUnlocked()) emote->SetAlert(true);
}

// Emotes have no premium check; event emotes are kept out of the hot deal but not out of chests.
bool EquipmentManager::IsEmoteAvailable_HotDeal(int emoteID) const {
  if (emoteID < 0) return false;
  auto emote = GetEmote(emoteID);
  return emote && !emote->HasEnoughShards() && !emote->IsEvent() && !emote->IsUnlocked();
}

bool EquipmentManager::IsEmoteAvailable_Chest(int emoteID) const {
  if (emoteID < 0) return false;
  auto emote = GetEmote(emoteID);
  return emote && !emote->HasEnoughShards() && !emote->IsUnlocked();
}

bool EquipmentManager::HasEmoteAlert() const {
  return std::any_of(emoteList.begin(), emoteList.end(), [](const auto& e) { return e->HasAlert(); });
}

bool EquipmentManager::HasEmoteAlert(int emoteID) const {
  auto emote = GetEmote(emoteID);
  return emote && emote->HasAlert();
}

bool EquipmentManager::HasEmoteAlert(EmoteType emoteType) const {
  return std::any_of(emoteList.begin(), emoteList.end(),
                     [emoteType](const auto& e) { return e->type() == emoteType && e->HasAlert(); });
}

void EquipmentManager::DisableEmoteAlert(int emoteID) {
  if (auto emote = GetEmote(emoteID)) emote->SetAlert(false);
}

void EquipmentManager::DisableEmoteAlert(EmoteType emoteType) {
  // Clears the alert on every emote of the type, so the filter's own mark goes out at its next
  // refresh.
  for (auto& e : emoteList)
    if (e->type() == emoteType) e->SetAlert(false);
}

// ---- room skins ---------------------------------------------------------------

void EquipmentManager::UnlockRoomSkin(int roomSkinID) {
  // An owned skin returns here, so the list holds no duplicates and the purchase hook fires once
  // per skin.
  if (roomSkinID < 0 || IsRoomSkinUnlocked(roomSkinID)) return;
  account().roomSkinList.push_back(roomSkinID);
  pet::Call(pet::Hooks().purchase_skin_house_x, roomSkinID);
}

bool EquipmentManager::IsRoomSkinUnlocked(int roomSkinID) {
  const auto& owned = account().roomSkinList;
  return std::find(owned.begin(), owned.end(), roomSkinID) != owned.end();
}

// Skins are stored per skin type, and the type comes from the table row. Equipping one replaces
// the skin of the same type and leaves the other types alone.
void EquipmentManager::EquipRoomSkin(int roomSkinID) {
  const room_skin_tsv* row = TSV::Data().room_skins.Find(roomSkinID);
  if (!row) {
    StaticWarning(fmt::format("No room skin with {0} exists!", roomSkinID));
    return;
  }
  PlayerSettings::SetRoomSkinID(static_cast<int>(row->skin_type), roomSkinID);
  pet::Call(pet::Hooks().interiorDesigner);
}

bool EquipmentManager::IsRoomSkinEquipped(int roomSkinID) {
  const room_skin_tsv* row = TSV::Data().room_skins.Find(roomSkinID);
  // Compares with the setting for the skin's own type; an id without a row counts as not equipped.
  return row && PlayerSettings::GetRoomSkinID(static_cast<int>(row->skin_type)) == roomSkinID;
}

// Null when the stored id has no row in the table, so callers have to check.
const room_skin_tsv* EquipmentManager::GetEquippedRoomSkin(RoomSkinType roomSkinType) {
  return TSV::Data().room_skins.Find(PlayerSettings::GetRoomSkinID(static_cast<int>(roomSkinType)));
}

int EquipmentManager::GetEquippedRoomSkinSpriteID(RoomSkinType roomSkinType) {
  const room_skin_tsv* row = GetEquippedRoomSkin(roomSkinType);
  // -1 stands for no equipped skin found.
  return row ? row->sprite_id : -1;
}

int EquipmentManager::GetRoomSkinHardCost(int roomSkinID) {
  const room_skin_tsv* row = TSV::Data().room_skins.Find(roomSkinID);
  // An unknown skin costs 0, the same as a row whose price is 0, so the result does not tell the
  // two apart.
  return row ? row->skin_hard_cost : 0;
}

// The static operations warn through the service when it exists, so they
// carry its tag and keep to its logging switch.
void EquipmentManager::StaticWarning(const std::string& message) {
  if (EquipmentManager* m = Instance())
    m->LogWarning(message);
  else
    engine::Log::Warning("[Manager] " + message);
}

// ---- consumables ----------------------------------------------------------------

void EquipmentManager::AddConsumableFood(int foodID, int amount) {
  // The getter returns the saved record by reference, so the addition changes the stock itself.
  equipment().GetConsumableFoodData(foodID).consumableAmount += amount;
}
void EquipmentManager::AddConsumableBath(int bathID, int amount) {
  equipment().GetConsumableBathData(bathID).consumableAmount += amount;
}
namespace {
// Reading a stock never writes: an id without a record has none, and the list
// that the save file keeps stays as it was.
int StockOf(const std::vector<ConsumableData>& list, int id) {
  // The first record with the id decides.
  for (const ConsumableData& r : list)
    if (r.consumableID == id) return r.consumableAmount;
  return 0;
}
}  // namespace

int EquipmentManager::GetConsumableFoodCount(int foodID) { return StockOf(equipment().consumableFoodList, foodID); }
int EquipmentManager::GetConsumableBathCount(int bathID) { return StockOf(equipment().consumableBathList, bathID); }
// A count of 0 or below means none.
bool EquipmentManager::HasConsumableFood(int foodID) { return GetConsumableFoodCount(foodID) > 0; }
bool EquipmentManager::HasConsumableBath(int bathID) { return GetConsumableBathCount(bathID) > 0; }
void EquipmentManager::RemoveConsumableFood(int foodID) {
  equipment().GetConsumableFoodData(foodID).consumableAmount -= 1;
}
void EquipmentManager::RemoveConsumableBath(int bathID) {
  equipment().GetConsumableBathData(bathID).consumableAmount -= 1;
}

// Checks, then debits, then adds one unit. stock refers to the saved record, so the unit is stored
// at once, and a refusal changes neither balance nor stock.
bool EquipmentManager::TryToBuy(int price, CurrencyType currency, int& stock) {
  auto& hooks = pet::Hooks();
  // Without the purchasePossible hook nothing can be confirmed as affordable, so the purchase is
  // refused.
  if (!hooks.purchasePossible || !hooks.purchasePossible(price, currency)) {
    pet::Call(hooks.showPopupNotEnoughCurrency, price, currency);
    return false;
  }
  pet::Call(hooks.debitBalance, price, currency);
  stock += 1;
  return true;
}

bool EquipmentManager::TryToBuyConsumableFood(int consumableID) {
  const consumable_food_tsv* row = TSV::Data().consumables_food.Find(consumableID);
  // The row is checked before the record is fetched, so an unknown id never reaches the stock.
  if (!row) {
    StaticWarning(fmt::format("No food with {0} exists!", consumableID));
    return false;
  }
  // A hard price above 0 wins over the soft one: 5 hard and 200 soft costs 5 HARD, while 0 hard
  // and 200 soft costs 200 SOFT.
  bool hard = row->food_hard > 0;
  return TryToBuy(hard ? row->food_hard : row->food_soft, hard ? CurrencyType::HARD : CurrencyType::SOFT,
                  equipment().GetConsumableFoodData(consumableID).consumableAmount);
}

bool EquipmentManager::TryToBuyConsumableBath(int consumableID) {
  const consumable_bath_tsv* row = TSV::Data().consumables_bath.Find(consumableID);
  if (!row) {
    StaticWarning(fmt::format("No bath item with {0} exists!", consumableID));
    return false;
  }
  // The same choice of currency as for food.
  bool hard = row->bath_hard > 0;
  return TryToBuy(hard ? row->bath_hard : row->bath_soft, hard ? CurrencyType::HARD : CurrencyType::SOFT,
                  equipment().GetConsumableBathData(consumableID).consumableAmount);
}

// ---- chests -------------------------------------------------------------------------

void EquipmentManager::AddChest(int chestID) {
  // The table's size is the limit, so ids are expected to run from 0 without gaps: with 12 rows,
  // 11 is the last one accepted. Other ids are dropped without a warning.
  if (chestID < 0 || static_cast<size_t>(chestID) >= TSV::Data().chests.size()) return;
  pet::Call(pet::Hooks().chest_obtain);
  // One entry per chest: two chests of a kind are the same id twice, which removing and counting
  // rely on.
  equipment().chestList.push_back(chestID);
}

void EquipmentManager::AddChests(const std::vector<int>& chestIDs) {
  for (int id : chestIDs) AddChest(id);
  // Called once, after all the chests are in the list, not once per chest.
  pet::Call(pet::Hooks().showChestPopups);
}

void EquipmentManager::AddChestWithPopup(int chestID, int chestAmount) {
  // An amount of 0 or less adds nothing, but the popup hook below is still called.
  for (int i = 0; i < chestAmount; ++i) AddChest(chestID);
  pet::Call(pet::Hooks().showChestPopups);
}

// Gives the first chest of type 0 whose tier equals the level. If no row matches, no chest is
// added and no popup is asked for.
void EquipmentManager::AddVictoryChest(int wellnessLevel) {
  for (const auto& row : TSV::Data().chests) {
    if (row.chest_type == 0 && row.chest_tier == wellnessLevel) {
      AddChest(row.chest_id);
      pet::Call(pet::Hooks().showChestPopups);
      return;
    }
  }
}

void EquipmentManager::RemoveChest(int chestID) {
  auto& list = equipment().chestList;
  auto it = std::find(list.begin(), list.end(), chestID);
  // Removes a single chest of that id, the earliest; the others keep their order.
  if (it != list.end()) list.erase(it);
}

int EquipmentManager::GetFirstChest() {
  const auto& list = equipment().chestList;
  // AddChest() appends, so the front is the chest held longest; -1 means there is none.
  return list.empty() ? -1 : list.front();
}

int EquipmentManager::GetChestAmount(int chestID) {
  const auto& list = equipment().chestList;
  // Counts the repeated ids: with 3, 5, 3 in the list, chest 3 gives 2.
  return static_cast<int>(std::count(list.begin(), list.end(), chestID));
}

int EquipmentManager::GetChestAmount() { return static_cast<int>(equipment().chestList.size()); }

bool EquipmentManager::HasChest() { return !equipment().chestList.empty(); }

// ---- power-ups ----------------------------------------------------------------------

void EquipmentManager::AddMinigamePowerup(int powerupID, int powerupAmount) {
  MinigameData& m = minigame();
  int* stock = nullptr;
  switch (powerupID) {
    case 0: stock = &m.subway_shield; break;
    case 10: stock = &m.match_hammer; break;
    case 11: stock = &m.match_torpedo; break;
    case 12: stock = &m.match_pot; break;
    case 13: stock = &m.match_randomize; break;
    case 20: stock = &m.rise_shield; break;
    case 21: stock = &m.rise_timeslow; break;
    case 30: stock = &m.orb_shield; break;
    case 31: stock = &m.orb_timeslow; break;
    case 32: stock = &m.orb_speed; break;
    // Leaving here for an unknown id guarantees that stock is set when it is dereferenced below.
    default: return;
  }
  *stock += powerupAmount;
}
