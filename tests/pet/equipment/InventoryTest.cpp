/*
 * Checks how the inventory grants, unlocks, sells and equips things, and what that leaves in the
 * saved data. Calls go through the inventory manager, partly on the started instance and partly
 * through static functions, and both work on the same global game data. The tests therefore read
 * results from that data, from the manager's answers and from hooks that record what was reported.
 * Refused ids get as much attention as valid ones: they must leave the records as they were. The
 * last test adds an active dino to equip.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "foundation/ContentLimitingSystem.h"
#include "foundation/PlayerSettings.h"
#include "platform/engine/Log.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

// The inventory tables only; equipping a dino adds its records and rates.
class Inventory : public PetWorld {
 protected:
  // Takes the table set as a parameter so that a derived fixture can load more tables and still
  // share the same start of the inventory.
  explicit Inventory(TableSet set = {.inventory = true}) : PetWorld(set) {}
  void SetUp() override {
    PetWorld::SetUp();
    inventory = StartInventory();
  }
  EquipmentManager* inventory = nullptr;
};

// Equipping needs an active dino, so the species and needs tables are loaded as well.
class Wardrobe : public Inventory {
 protected:
  Wardrobe() : Inventory({.species = true, .needs = true, .inventory = true}) {}
};

TEST_F(Inventory, ASaveFromBeforeNewRowsGetsRecordsForThem) {
  // SetUp has already run once for this test. The engine is shut down and the world built anew, so
  // that the save can be cut short before the inventory starts on it again.
  engine::Engine::Shutdown();
  SetUp();
  GameData::equipmentData().itemList.resize(2);  // the save knew only the first two items
  GameData::equipmentData().emoteList.clear();
  inventory = StartInventory();
  EXPECT_EQ(GameData::equipmentData().itemList.size(), tables->items.size());
  EXPECT_EQ(GameData::equipmentData().emoteList.size(), tables->emotes.size());
  // Item 5 had no record in the shortened save. The grant must reach the saved record and the item
  // object alike.
  inventory->AddItemShards(5, 3);
  EXPECT_EQ(GameData::equipmentData().GetItemData(5).shards, 3);
  EXPECT_EQ(inventory->GetItem(5)->shardsOwned(), 3);
}

TEST_F(Inventory, ShardGrantsAndAlerts) {
  engine::LogCapture log;
  std::vector<std::pair<int, int>> reported;
  pet::Hooks().obtain_shards_item_x = [&](int id, int amount) { reported.emplace_back(id, amount); };

  // An amount of zero, a negative id and an unknown id grant nothing. None of them may appear in
  // the reported list that is compared below.
  inventory->AddItemShards(0, 0);
  inventory->AddItemShards(-1, 5);
  inventory->AddItemShards(99, 5);
  EXPECT_EQ(inventory->GetItem(0)->shardsOwned(), 0);
  EXPECT_TRUE(log.Contains("[Manager] No item with 99 exists!"));

  // Seven shards raise no alert and fourteen do, so the cost lies above 7 and at most at 14. The
  // total is not capped at the cost.
  inventory->AddItemShards(0, 7);
  EXPECT_FALSE(inventory->HasItemAlert(0));
  inventory->AddItemShards(0, 7);
  EXPECT_EQ(inventory->GetItem(0)->shardsOwned(), 14) << "shards beyond the cost keep counting";
  EXPECT_TRUE(inventory->HasItemAlert(0));
  EXPECT_TRUE(inventory->HasItemAlert(ItemType::HEAD));
  EXPECT_FALSE(inventory->HasItemAlert(ItemType::FEET));

  inventory->AddItemShards(1, 20);  // premium: unlocked from the start
  EXPECT_FALSE(inventory->HasItemAlert(1));
  // The grant for the premium item is reported too, although it raises no alert.
  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{0, 7}, {0, 7}, {1, 20}}));

  inventory->DisableItemAlert(ItemType::HEAD);
  // Without an argument the question covers all items, so clearing the head alert must leave none
  // behind.
  EXPECT_FALSE(inventory->HasItemAlert());

  inventory->AddEmoteShards(13, 5);
  EXPECT_TRUE(inventory->HasEmoteAlert(EmoteType::WIN));
  EXPECT_TRUE(inventory->IsEmoteUnlocked(6)) << "the start emotes are owned";
}

TEST_F(Inventory, UnlockReportsOnlyTheFirstTime) {
  int reports = 0;
  // Counts reports over three calls: the first unlock of item 0 is the only one that changes
  // anything.
  pet::Hooks().purchase_skin_dino_x = [&](int) { ++reports; };
  inventory->UnlockItem(0);
  inventory->UnlockItem(0);
  inventory->UnlockItem(1);  // premium, already unlocked
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(inventory->IsItemUnlocked(0));
}

TEST_F(Inventory, AvailabilityFollowsTheContentLock) {
  const int64_t nowTicks = now->ticks;
  const int64_t day = int64_t(86400) * TimeSpan::kTicksPerSecond;
  // The lock system reads the time through this function on each question. Moving the fixture's
  // clock is then enough to enter or leave the event, with no need to load it again.
  ContentLimitingSystem::SetNowTicks([&] { return now->ticks; });
  // The event starts one day from now and ends after two. The doubled braces are how fmt writes a
  // literal brace.
  ContentLimitingSystem::Init()->InitEvents(fmt::format(
      R"({{"events":[{{"start_time":{},"end_time":{},"items":[2],"emotes":[13],"room_skins":[],"shop":[]}}]}})",
      nowTicks + day, nowTicks + 2 * day));
  auto eventItem = inventory->GetItem(2);
  auto eventEmote = inventory->GetEmote(13);

  EXPECT_FALSE(eventItem->available()) << "an event item outside its event";
  EXPECT_FALSE(eventEmote->available());
  EXPECT_TRUE(inventory->GetItem(0)->available());
  EXPECT_TRUE(inventory->GetItem(1)->available()) << "premium";

  *now += TimeSpan{day + 1};
  // The clock now stands one tick after the start.
  EXPECT_TRUE(eventItem->available()) << "during its event";
  EXPECT_TRUE(eventEmote->available());
  *now += TimeSpan{2 * day};
  // Three days and one tick have passed, and the event ended after two days.
  EXPECT_FALSE(eventItem->available());
  // Ten shards are not an unlock, yet owning some is enough to keep the item visible after its
  // event.
  inventory->AddItemShards(2, 10);
  EXPECT_TRUE(eventItem->available()) << "collected: it stays, though still locked";
  EXPECT_FALSE(eventItem->IsUnlocked());

  // Hot deals never offer event or premium items; chests never premium ones.
  EXPECT_FALSE(inventory->IsItemAvailable_HotDeal(1));
  EXPECT_FALSE(inventory->IsItemAvailable_Chest(1));
  EXPECT_TRUE(inventory->IsItemAvailable_HotDeal(3));
  EXPECT_FALSE(inventory->IsItemAvailable_HotDeal(-1));
  EXPECT_FALSE(inventory->IsEmoteAvailable_HotDeal(13));
  EXPECT_TRUE(inventory->IsEmoteAvailable_Chest(13));
  EXPECT_EQ(inventory->GetItemTotalHardValue(0), 40 + 10 * 2);
  EXPECT_EQ(inventory->GetItemTotalHardValue(99), 0);
}

TEST_F(Inventory, ConsumablesAreBoughtWithOneCurrency) {
  std::vector<std::string> calls;
  int hardBalance = 5, softBalance = 50;
  auto& hooks = pet::Hooks();
  // Checks and debits run against two local balances, so the test can tell which currency was
  // charged and what remains of it.
  hooks.purchasePossible = [&](int amount, CurrencyType c) {
    return (c == CurrencyType::HARD ? hardBalance : softBalance) >= amount;
  };
  hooks.debitBalance = [&](int amount, CurrencyType c) {
    (c == CurrencyType::HARD ? hardBalance : softBalance) -= amount;
    calls.push_back(fmt::format("debit {} {}", amount, static_cast<int>(c)));
  };
  hooks.showPopupNotEnoughCurrency = [&](int amount, CurrencyType c) {
    calls.push_back(fmt::format("popup {} {}", amount, static_cast<int>(c)));
  };

  EXPECT_TRUE(EquipmentManager::TryToBuyConsumableFood(0));   // 3 hard, never its 100 soft
  EXPECT_FALSE(EquipmentManager::TryToBuyConsumableFood(1));  // 100 soft, 50 owned
  EXPECT_FALSE(EquipmentManager::TryToBuyConsumableBath(7));  // no such row
  // The second number is the currency, 2 for hard and 1 for soft. Food 0 brings 5 hard down to 2,
  // food 1 is 50 soft short and only opens the popup, and the bath without a row makes no call at
  // all.
  EXPECT_EQ(calls, (std::vector<std::string>{"debit 3 2", "popup 100 1"}));
  EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(0), 1);
  EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(1), 0);
  EXPECT_EQ(hardBalance, 2);

  // Two added and one removed leave one, so the bath still counts as owned.
  EquipmentManager::AddConsumableBath(0, 2);
  EquipmentManager::RemoveConsumableBath(0);
  EXPECT_TRUE(EquipmentManager::HasConsumableBath(0));
  EXPECT_FALSE(EquipmentManager::HasConsumableFood(1));
}

// The save file keeps the stock lists: asking about an id without a record
// (a row removed from the table, an id from a remote file) must not add one.
TEST_F(Inventory, ReadingAStockWritesNothing) {
  EquipmentManager::AddConsumableFood(1, 4);
  const EquipmentData& e = GameData::equipmentData();
  // Comparing the whole record as JSON catches an added entry in any of its lists, even one with
  // an amount of zero.
  const auto before = jsonrec::ToJson(e);
  for (int id : {7, -1}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(id), 0);
    EXPECT_EQ(EquipmentManager::GetConsumableBathCount(id), 0);
    EXPECT_FALSE(EquipmentManager::HasConsumableFood(id));
    EXPECT_FALSE(EquipmentManager::HasConsumableBath(id));
  }
  EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(1), 4);
  EXPECT_EQ(jsonrec::ToJson(e), before) << "the stock lists are unchanged";
}

TEST_F(Inventory, ChestGrants) {
  int obtained = 0, popups = 0;
  pet::Hooks().chest_obtain = [&] { ++obtained; };
  pet::Hooks().showChestPopups = [&] { ++popups; };
  // Three chests of id 2 arrive with one popup for the lot, while the obtain hook fires for each
  // chest.
  EquipmentManager::AddChestWithPopup(2, 3);
  EquipmentManager::AddChest(3);  // three chest rows: ids 0 to 2
  EquipmentManager::AddChest(-1);
  EXPECT_EQ(GameData::equipmentData().chestList, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(obtained, 3);
  EXPECT_EQ(popups, 1);
  // Again one popup for the whole list, which brings the total to two.
  EquipmentManager::AddChests({0, 1});
  EXPECT_EQ(popups, 2);
  EquipmentManager::AddVictoryChest(1);
  EXPECT_EQ(EquipmentManager::GetChestAmount(1), 2);
  // Takes away a single chest of that id and not all three. What remains is two of id 2, one of id
  // 0 and two of id 1, five in all.
  EquipmentManager::RemoveChest(2);
  EXPECT_EQ(EquipmentManager::GetChestAmount(2), 2);
  EXPECT_EQ(EquipmentManager::GetChestAmount(), 5);
  EXPECT_EQ(EquipmentManager::GetFirstChest(), 2);
}

TEST_F(Inventory, PowerupGrantsWriteTheirStock) {
  struct Case {
    int id;
    // A pointer to member names the expected counter, so one loop can check every power-up id in
    // the table.
    int MinigameData::*field;
  } cases[] = {{0, &MinigameData::subway_shield},    {10, &MinigameData::match_hammer},
               {11, &MinigameData::match_torpedo},   {12, &MinigameData::match_pot},
               {13, &MinigameData::match_randomize}, {20, &MinigameData::rise_shield},
               {21, &MinigameData::rise_timeslow},   {30, &MinigameData::orb_shield},
               {31, &MinigameData::orb_timeslow},    {32, &MinigameData::orb_speed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    MinigameData before = GameData::minigameData();
    EquipmentManager::AddMinigamePowerup(c.id, 3);
    MinigameData expected = before;
    expected.*(c.field) += 3;
    // Compares the complete record with a copy in which one counter was raised by 3. A grant that
    // also touched another counter would show up here.
    EXPECT_EQ(jsonrec::ToJson(GameData::minigameData()), jsonrec::ToJson(expected)) << "power-up " << c.id;
  }
  EquipmentManager::AddMinigamePowerup(0, -2);
  // The stock began at 4, the loop added 3 and this call takes 2 away, leaving 5.
  EXPECT_EQ(GameData::minigameData().subway_shield, 4 + 3 - 2) << "negative amounts are added as given";

  const std::string before = jsonrec::ToJson(GameData::minigameData());
  for (int unknown : {40, 41, 42, 1, 14, -1, 33}) EquipmentManager::AddMinigamePowerup(unknown, 5);
  EXPECT_EQ(jsonrec::ToJson(GameData::minigameData()), before) << "knife-throw and unknown ids change nothing";
}

TEST_F(Inventory, RoomSkinsOwnedInTheAccountAndEquippedPerSlot) {
  std::vector<int> bought;
  int designer = 0;
  pet::Hooks().purchase_skin_house_x = [&](int id) { bought.push_back(id); };
  pet::Hooks().interiorDesigner = [&] { ++designer; };
  EquipmentManager::UnlockRoomSkin(7);
  EquipmentManager::UnlockRoomSkin(7);
  EquipmentManager::UnlockRoomSkin(-1);
  // The second unlock of skin 7 and the id -1 are not reported.
  EXPECT_EQ(bought, (std::vector<int>{7}));
  EXPECT_TRUE(EquipmentManager::IsRoomSkinUnlocked(7));
  EXPECT_FALSE(EquipmentManager::IsRoomSkinEquipped(7));

  EquipmentManager::EquipRoomSkin(7);
  // The fallback of -5 differs from the -1 used for an empty slot, so a key that was never written
  // cannot be mistaken for a stored value.
  EXPECT_EQ(PlayerSettings::LoadInt("room_skin_id_11", -5), 7);
  EXPECT_TRUE(EquipmentManager::IsRoomSkinEquipped(7));
  // The kitchen wall shows picture 70 of skin 7. The floor is a slot of its own and still has
  // nothing equipped, hence -1.
  EXPECT_EQ(EquipmentManager::GetEquippedRoomSkinSpriteID(RoomSkinType::KITCHEN_WALL), 70);
  EXPECT_EQ(EquipmentManager::GetEquippedRoomSkinSpriteID(RoomSkinType::KITCHEN_FLOOR), -1);
  EXPECT_EQ(EquipmentManager::GetRoomSkinHardCost(7), 15);
  EXPECT_EQ(designer, 1);
}

TEST_F(Wardrobe, EquippingRefusesItemsWithoutASlot) {
  NewGameDinos();
  Hatched(GameData::dinoData()[0]);
  DinoManager* dinos = StartDinos();
  // The calls below act on the active dino, so one has to be chosen first.
  dinos->ChangeActiveHero(0);
  engine::LogCapture log;

  // Item 4 has type 4, while the lists have the four entries 0 to 3. Both ways of equipping must
  // refuse it with a log line and leave their list at four empty slots.
  ActiveDino::EquipItem(inventory->GetItem(4));
  ActiveDino::EquipBattleItem(inventory->GetItem(4));
  EXPECT_EQ(log.Count("[ActiveDino] Item 4 of type 4 has no slot"), 2u);
  EXPECT_EQ(GameData::dinoData()[0].equippedItems, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(GameData::dinoData()[0].equippedBattleItems, (std::vector<int>{-1, -1, -1, -1}));

  int fashion = 0;
  pet::Hooks().fashionDesigner = [&] { ++fashion; };
  ActiveDino::EquipItem(inventory->GetItem(0));
  EXPECT_EQ(fashion, 1);
  EXPECT_TRUE(ActiveDino::HasItemEquipped(inventory->GetItem(0)));
  // Only the type of the given item decides which slot is cleared, not whether that item is the
  // one being worn.
  ActiveDino::UnequipItem(inventory->GetItem(5));  // another head item: the head slot empties all the same
  EXPECT_EQ(ActiveDino::GetEquippedItem(ItemType::HEAD), nullptr);
  EXPECT_EQ(GameData::dinoData()[0].equippedItems[0], -1);

  ActiveDino::UnequipEmote(EmoteType::WIN);
  EXPECT_EQ(ActiveDino::GetEquippedEmoteID(EmoteType::WIN), -1);
  EXPECT_EQ(ActiveDino::GetEquippedEmoteID(0), 0);
  ActiveDino::EquipEmote(inventory->GetEmote(13));
  // The win emote sits in the middle entry. Emptying it and equipping emote 13 leaves its
  // neighbours 0 and 12 in place.
  EXPECT_EQ(GameData::dinoData()[0].equippedEmotes, (std::vector<int>{0, 13, 12}));
}
