/*
 * Checks how ShopManager changes the soft and hard balances and hands out the contents of a shop
 * row. A change is watched from several sides at once: the balance itself, the
 * BalanceChangedEvent, the sound clips played and the log. Most cases sit in one table whose loop
 * resets the data and the recorders, runs the action and steps a frame before comparing. The
 * smaller tests after it cover chests, affordability and the silent mode.
 */
#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/ShopManager.h"
#include "foundation/audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {

using Change = std::pair<int, CurrencyType>;

class Shop : public PetWorld {
 protected:
  Shop() : PetWorld({.species = true, .levels = true, .needs = true, .inventory = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    // The clip is named after its trigger, so the recorded clips show which trigger was used.
    // There is no "HardUp" row because a hard credit is expected to play "SoftUp".
    for (const char* trigger : {"SoftUp", "SoftDown", "HardDown"}) {
      audio_source_tsv row;
      row.trigger = trigger;
      row.audo_file = std::string("clip_") + trigger;
      tables->audio_source.push_back(row);
    }
    AudioManager::Init();
    inventory = StartInventory();
    shop = engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
    shop->Init();
    Step();  // the sound player builds its sources when it starts
    // Cleared after the first step, so that nothing played while setting up counts as a sound of
    // the test.
    audio::AudioLog::Clear();
    listener =
        ShopManager::BalanceChangedEvent.Add([this](int delta, CurrencyType c) { changes.emplace_back(delta, c); });
  }
  void TearDown() override {
    // The event is static and outlives the fixture, while the listener holds this. Left
    // registered, it would write into a destroyed object on the next balance change.
    ShopManager::BalanceChangedEvent.Remove(listener);
    PetWorld::TearDown();
  }
  // The clips in the order they were played. A sound shows up here only after the Step that
  // follows its trigger.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& r : audio::AudioLog::Played()) out.push_back(r.clip);
    return out;
  }

  EquipmentManager* inventory = nullptr;
  ShopManager* shop = nullptr;
  std::vector<Change> changes;
  int listener = 0;
};

shop_tsv Row(std::function<void(shop_tsv&)> fill) {
  shop_tsv r;
  r.shop_id = "sp_test";
  fill(r);
  return r;
}

// One row of the table. Changes and sounds are compared as complete ordered lists, so an empty
// list means that nothing may happen. Logs are looser: the listed lines must appear, but others
// may too, and an empty list checks nothing.
struct Case {
  const char* name;
  int soft, hard;  // balances before
  std::function<void(ShopManager&, EquipmentManager&)> act;
  int softAfter, hardAfter;
  std::vector<Change> changes;
  std::vector<std::string> sounds;
  std::vector<std::string> logs;  // lines that must appear
  std::function<void(EquipmentManager&)> check;
};

}  // namespace

// A credit that would overflow is cut to the room left: INT_MAX - 5 plus 500 adds 5, and the event
// and the log report 5 as well. With no room left there is no event and no sound. A debit is all
// or nothing: 11 from a balance of 10 takes nothing.
TEST_F(Shop, CreditDebitAndGrantCases) {
  using C = CurrencyType;
  // One case a row reads better than a field a line.
  // clang-format off
  const std::vector<Case> cases = {
      {"credit of 0", 5, 5, [](ShopManager& s, EquipmentManager&) { s.CreditBalance(0, C::SOFT); }, 5, 5, {}, {}, {}, {}},
      {"negative credit", 5, 5, [](ShopManager& s, EquipmentManager&) { s.CreditBalance(-3, C::HARD); }, 5, 5, {}, {}, {}, {}},
      {"credit of no currency", 5, 5,
       [](ShopManager& s, EquipmentManager&) {
         // NONE and SHARD have no balance to add to, so neither call raises an event or plays a
         // sound.
         s.CreditBalance(9, C::NONE);
         s.CreditBalance(9, C::SHARD);
       },
       5, 5, {}, {}, {}, {}},
      {"hard credit sounds like soft", 0, 2, [](ShopManager& s, EquipmentManager&) { s.CreditBalance(7, C::HARD); },
       0, 9, {{7, C::HARD}}, {"clip_SoftUp"}, {"[ShopManager] Credit Balance 7 HARD"}, {}},
      {"credit stops at the largest balance", INT_MAX - 5, 0,
       [](ShopManager& s, EquipmentManager&) { s.CreditBalance(500, C::SOFT); }, INT_MAX, 0, {{5, C::SOFT}},
       {"clip_SoftUp"}, {"[ShopManager] Credit Balance 5 SOFT"}, {}},
      {"credit at the largest balance changes nothing", 0, INT_MAX,
       [](ShopManager& s, EquipmentManager&) { s.CreditBalance(INT_MAX, C::HARD); }, 0, INT_MAX, {}, {}, {}, {}},
      {"soft credit", 1, 0, [](ShopManager& s, EquipmentManager&) { s.CreditBalance(4, C::SOFT); }, 5, 0,
       {{4, C::SOFT}}, {"clip_SoftUp"}, {"[ShopManager] Credit Balance 4 SOFT"}, {}},
      {"debit of exactly the balance", 50, 0, [](ShopManager& s, EquipmentManager&) { s.DebitBalance(50, C::SOFT); },
       0, 0, {{-50, C::SOFT}}, {"clip_SoftDown"}, {"[ShopManager] Debit Balance 50 SOFT"}, {}},
      {"hard debit", 0, 10, [](ShopManager& s, EquipmentManager&) { s.DebitBalance(3, C::HARD); }, 0, 7,
       {{-3, C::HARD}}, {"clip_HardDown"}, {"[ShopManager] Debit Balance 3 HARD"}, {}},
      {"hard debit beyond the balance", 0, 10, [](ShopManager& s, EquipmentManager&) { s.DebitBalance(11, C::HARD); },
       0, 10, {}, {}, {"[ShopManager] Not enough Hard!"}, {}},
      {"soft debit beyond the balance", 10, 0, [](ShopManager& s, EquipmentManager&) { s.DebitBalance(11, C::SOFT); },
       10, 0, {}, {}, {"[ShopManager] Not enough Soft!"}, {}},
      {"debit of no currency", 10, 10, [](ShopManager& s, EquipmentManager&) { s.DebitBalance(1, C::SHARD); }, 10, 10,
       {}, {}, {}, {}},
      {"row with soft and hard: soft first", 0, 0,
       [](ShopManager& s, EquipmentManager&) {
         // One row can hold both currencies. Each is credited by itself, which gives two events
         // and two sounds rather than one of each.
         s.AwardPurchaseRewards(Row([](shop_tsv& r) {
           r.soft_amount = 100;
           r.hard_amount = 5;
         }));
       },
       100, 5, {{100, C::SOFT}, {5, C::HARD}}, {"clip_SoftUp", "clip_SoftUp"}, {}, {}},
      {"item entry with 0 shards gives nothing", 0, 0,
       [](ShopManager& s, EquipmentManager&) {
         // The two lists run in parallel: item 0 gets 5 shards and item 3 gets 0. Item 0 is a real
         // item here, not a marker for none.
         s.AwardPurchaseRewards(Row([](shop_tsv& r) {
           r.item_id = {0, 3};
           r.item_shard_amount = {5, 0};
         }));
       },
       0, 0, {}, {}, {},
       [](EquipmentManager& inv) {
         EXPECT_EQ(inv.GetItem(0)->shardsOwned(), 5);
         EXPECT_EQ(inv.GetItem(3)->shardsOwned(), 0);
       }},
      {"unlocked item and item with enough shards pay their hard value", 0, 0,
       [](ShopManager& s, EquipmentManager& inv) {
         inv.UnlockItem(0);
         // Item 3 is not unlocked, but with 10 shards it already has all it needs, so more shards
         // are turned into hard just as for the unlocked item 0.
         inv.AddItemShards(3, 10);  // its shard cost
         s.AwardPurchaseRewards(Row([](shop_tsv& r) {
           r.item_id = {0, 3};
           // The payout does not depend on these amounts: 40 + 10 x 2 = 60 for each item, although
           // the row grants 5 shards.
           r.item_shard_amount = {5, 5};
         }));
       },
       // 40 hard cost + 10 shards at 2 hard each, twice
       0, 120, {{60, C::HARD}, {60, C::HARD}}, {"clip_SoftUp", "clip_SoftUp"}, {},
       [](EquipmentManager& inv) {
         // Paid out in hard instead of shards, so both shard counts stay where they were: 0 and
         // 10.
         EXPECT_EQ(inv.GetItem(0)->shardsOwned(), 0);
         EXPECT_EQ(inv.GetItem(3)->shardsOwned(), 10);
       }},
      {"owned room skin pays its cost, a new one is unlocked", 0, 0,
       [](ShopManager& s, EquipmentManager&) {
         // The same row is awarded twice. The first award unlocks skin 7 without an event; the
         // second finds it owned and credits its cost of 15 hard, so the case expects a single
         // change.
         auto row = Row([](shop_tsv& r) { r.room_skin_id = {7}; });
         s.AwardPurchaseRewards(row);  // new: owned, no credit
         s.AwardPurchaseRewards(row);  // owned: its hard cost
       },
       0, 15, {{15, C::HARD}}, {"clip_SoftUp"}, {},
       [](EquipmentManager&) { EXPECT_TRUE(EquipmentManager::IsRoomSkinUnlocked(7)); }},
      {"emote shards, and an owned emote pays nothing", 0, 0,
       [](ShopManager& s, EquipmentManager&) {
         // Emotes differ from items and skins here: an owned one is not turned into hard, so the
         // case ends with both balances at 0 and no event.
         s.AwardPurchaseRewards(Row([](shop_tsv& r) {
           r.emote_id = {13, 0};
           r.emote_shard_amount = {3, 3};
         }));
       },
       0, 0, {}, {}, {}, [](EquipmentManager& inv) { EXPECT_EQ(inv.GetEmote(13)->shardsOwned(), 3); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything that resets data comes before the balances are set, so that no reset can wipe
    // them. Without this the unlocks and shards of one case would decide the payouts of the next.
    GameData::gameData() = GameDataSO{};
    GameData::equipmentData().Init();
    inventory->Init();
    GameData::accountData().soft = c.soft;
    GameData::accountData().hard = c.hard;
    changes.clear();
    audio::AudioLog::Clear();
    engine::LogCapture log;
    // Runs after the recorders are cleared and the log capture has begun, so what they hold
    // belongs to this action alone.
    c.act(*shop, *inventory);
    Step();  // sounds are recorded as they play
    EXPECT_EQ(shop->GetBalance(C::SOFT), c.softAfter);
    EXPECT_EQ(shop->GetBalance(C::HARD), c.hardAfter);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(Sounds(), c.sounds);
    for (const auto& line : c.logs) EXPECT_TRUE(log.Contains(line)) << line;
    if (c.check) c.check(*inventory);
  }
}

TEST_F(Shop, ChestRowAddsEachEntryAndStartsThePopups) {
  int popups = 0;
  pet::Hooks().showChestPopups = [&] { ++popups; };
  // Chest 1 is listed twice and counts twice, while 99 is dropped without stopping the rest. The
  // popups are started once for the row, not once per chest.
  shop->AwardPurchaseRewards(Row([](shop_tsv& r) { r.chest_id = {1, 1, 99}; }));
  EXPECT_EQ(EquipmentManager::GetChestAmount(1), 2);
  EXPECT_EQ(EquipmentManager::GetChestAmount(), 2) << "an id outside the table is skipped";
  EXPECT_EQ(popups, 1);
}

TEST_F(Shop, PurchasePossibleAndBalanceOfEveryType) {
  using C = CurrencyType;
  GameData::accountData().soft = 0;
  GameData::accountData().hard = 4;
  // A balance equal to the cost is enough, so a cost of 0 is possible with nothing in hand. For
  // SHARD and NONE even 0 is refused.
  EXPECT_TRUE(shop->PurchasePossible(0, C::SOFT));
  EXPECT_FALSE(shop->PurchasePossible(1, C::SOFT));
  EXPECT_TRUE(shop->PurchasePossible(4, C::HARD));
  EXPECT_FALSE(shop->PurchasePossible(5, C::HARD));
  EXPECT_FALSE(shop->PurchasePossible(0, C::SHARD));
  EXPECT_FALSE(shop->PurchasePossible(0, C::NONE));
  // -1 stands for a currency without a balance and cannot be mistaken for an empty one, which is
  // 0.
  EXPECT_EQ(shop->GetBalance(C::SHARD), -1);
  EXPECT_EQ(shop->GetBalance(C::NONE), -1);
}

TEST_F(Shop, QuietWithoutTheDebugFlag) {
  shop->DebugMode = false;
  engine::LogCapture log;
  shop->CreditBalance(3, CurrencyType::SOFT);
  // More than the balance holds, so it is refused; with the flag off even the "Not enough Soft!"
  // line is left out. The credit before it still raises its event, as the flag silences the log
  // and nothing else.
  shop->DebitBalance(9, CurrencyType::SOFT);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(changes, (std::vector<Change>{{3, CurrencyType::SOFT}}));
}
