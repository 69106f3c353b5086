// The game's own data: every table loads, and every id a row names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/GameAssets.h"
#include "foundation/SpecialEvent.h"
#include "foundation/records/DailyTaskConfig.h"
#include "foundation/records/DazerediConfig.h"
#include "foundation/records/LeagueConfig.h"
#include "foundation/records/MinigameConfig.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace {

// Stands for the root object of the task file, so that one FromJson call in the remote files test
// reads the whole list.
struct DailyTasksFile {
  std::vector<dailytask_config> daily_task_list;
  PET_JSON(daily_task_list)
};

struct SeasonPassFile {
  std::vector<dazeredi_config> dino_pass;
  PET_JSON(dino_pass)
};

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up only
// when the caller parses the text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds the path from the source tree. PET_CONTENT_DIR does not affect it: that variable moves
// only the tables loaded in SetUpTestSuite.
std::string Bucket(const std::string& name) {
  return ReadFile(std::string(PET_SOURCE_DIR) + "/backend/bucket/configs_global/pet_1.0v1_" + name);
}

// Loads the tables and asset lists once for the whole suite and shares them through static
// members. Tests must treat them as read-only, because a change made in one would be seen by the
// next. The small helpers answer whether an id has a row in its table.
class Content : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* dir = std::getenv("PET_CONTENT_DIR");
    storage::Resources::SetRoot(dir ? std::string(dir) : std::string(PET_SOURCE_DIR) + "/content");
    data = new DataTSV();
    // The result is kept instead of checked here, and the first test asserts it.
    loaded = data->LoadFromResources();
    assets = GameAssetsSO::LoadFromResources();
  }
  static void TearDownTestSuite() { delete data; }
  static DataTSV* data;
  static bool loaded;
  static std::shared_ptr<GameAssetsSO> assets;

  bool Item(int id) const { return data->items.Find(id) != nullptr; }
  bool Emote(int id) const { return data->emotes.Find(id) != nullptr; }
  bool Chest(int id) const { return data->chests.Find(id) != nullptr; }
  bool Skin(int id) const { return data->room_skins.Find(id) != nullptr; }
  // Powerups are checked against a fixed list, not a table, so a new powerup has to be added here
  // before a chest may name it. The ids have gaps: 13 is accepted, 14 is not.
  static bool PowerupId(int id) {
    static const std::set<int> kIds{0, 10, 11, 12, 13, 20, 21, 30, 31, 32};
    return kIds.count(id) > 0;
  }
};
DataTSV* Content::data = nullptr;
bool Content::loaded = false;
std::shared_ptr<GameAssetsSO> Content::assets;

TEST_F(Content, EveryTableLoadsAndKeysAreUnique) {
  ASSERT_TRUE(loaded);
  // Puts each row's key in a set and returns false at the first key already there. An empty table
  // also returns false, so one call covers both loading and uniqueness. The rows[0] inside
  // decltype only names the key's type and is never evaluated, so it is harmless on an empty
  // table.
  auto unique = [](auto& rows, auto key) {
    std::set<decltype(key(rows[0]))> seen;
    for (auto& r : rows)
      if (!seen.insert(key(r)).second) return false;
    return !rows.empty();
  };
  EXPECT_TRUE(unique(data->dinos, [](auto& r) { return r.dino_id; }));
  EXPECT_TRUE(unique(data->dino_levels, [](auto& r) { return r.level; }));
  EXPECT_TRUE(unique(data->items, [](auto& r) { return r.item_id; }));
  EXPECT_TRUE(unique(data->emotes, [](auto& r) { return r.emote_id; }));
  EXPECT_TRUE(unique(data->consumables_food, [](auto& r) { return r.food_id; }));
  EXPECT_TRUE(unique(data->consumables_bath, [](auto& r) { return r.bath_id; }));
  EXPECT_TRUE(unique(data->chests, [](auto& r) { return r.chest_id; }));
  EXPECT_TRUE(unique(data->room_skins, [](auto& r) { return r.skin_id; }));
  EXPECT_TRUE(unique(data->shop, [](auto& r) { return r.shop_id; }));
  EXPECT_TRUE(unique(data->audio_source, [](auto& r) { return r.trigger; }));
}

TEST_F(Content, DinosLevelsAndNeeds) {
  for (int id = 0; id < 3; ++id) {
    const dino_tsv* d = data->dinos.Find(id);
    ASSERT_NE(d, nullptr) << id;
    // The id doubles as the numeric value of the dino type, so the rows cannot be renumbered apart
    // from the enum.
    EXPECT_EQ(static_cast<int>(d->dino_type), id);
    // Every measure is a pair of lower and upper bound. The size is asserted first because the
    // next check reads both entries; equal bounds are allowed.
    for (auto* range : {&d->height_child, &d->weight_child, &d->height_teen, &d->weight_teen, &d->height_adult,
                        &d->weight_adult, &d->height_level_add, &d->weight_level_add}) {
      ASSERT_EQ(range->size(), 2u) << d->dino_name;
      EXPECT_LE((*range)[0], (*range)[1]);
    }
  }
  ASSERT_FALSE(data->dino_levels.empty());
  for (size_t i = 0; i < data->dino_levels.size(); ++i) {
    const dino_level_tsv& l = data->dino_levels[i];
    // Row i holds level i + 1, so the levels run from 1 without gaps and a row's position can be
    // worked out from its level.
    EXPECT_EQ(l.level, static_cast<int>(i) + 1);
    EXPECT_LT(l.experience_min, l.experience_max);
    if (i > 0) {
      // Each level begins at exactly the experience where the one before ends. With the strict
      // check above, every level spans at least one point and no amount falls between two levels:
      // if level 1 ends at 100, level 2 must start at 100, not 101.
      EXPECT_EQ(l.experience_min, data->dino_levels[i - 1].experience_max);
    }
    // -1 stands for a level without a chest.
    EXPECT_TRUE(l.chest_id == -1 || Chest(l.chest_id)) << l.level;
  }
  const constants_tsv& c = data->constants;
  const int maxLevel = data->GetMaxDinoLevel();
  // The three lists hold one entry per birth stage, and at() throws if one is shorter. Teen must
  // come strictly before adult, and the adult and egg levels must not exceed the highest level in
  // the table, or they could not be reached.
  for (size_t birth = 0; birth < 3; ++birth) {
    EXPECT_LT(c.teen_dino_level_required.at(birth), c.adult_dino_level_required.at(birth));
    EXPECT_LE(c.adult_dino_level_required.at(birth), maxLevel);
    EXPECT_LE(c.egg_dino_level_required.at(birth), maxLevel);
  }
  for (auto* maxima : {&data->min_max_values.energy_max, &data->min_max_values.starvation_max,
                       &data->min_max_values.hygiene_max, &data->min_max_values.mood_max})
    EXPECT_EQ(maxima->size(), 3u);
  EXPECT_EQ(data->auto_regen.size(), 2u);  // position 0 off, 1 the bought care
}

TEST_F(Content, ItemsCoverEverySlotAndRarity) {
  // Slot and rarity are collected as pairs. A slot with rarities 0 and 1 only therefore fails at
  // slot/2, even when other slots have items of rarity 2.
  std::set<std::pair<int, int>> seen;
  for (const item_tsv& i : data->items) seen.insert({static_cast<int>(i.item_type), static_cast<int>(i.item_rarity)});
  for (int slot = 0; slot <= static_cast<int>(ItemType::FEET); ++slot)
    for (int rarity = 0; rarity <= 2; ++rarity) EXPECT_TRUE(seen.count({slot, rarity})) << slot << "/" << rarity;
  // The tutorial's clothes chest dresses head, legs and feet from set 2.
  for (ItemType slot : {ItemType::HEAD, ItemType::LEGS, ItemType::FEET})
    EXPECT_TRUE(std::any_of(data->items.begin(), data->items.end(),
                            [&](const item_tsv& i) { return i.item_set == 2 && i.item_type == slot; }));
  // The start emotes of every dino.
  EXPECT_EQ(data->emotes.Find(0)->emote_type, EmoteType::WELCOME);
  EXPECT_EQ(data->emotes.Find(6)->emote_type, EmoteType::WIN);
  EXPECT_EQ(data->emotes.Find(12)->emote_type, EmoteType::LOSE);
  // Food and ice cream share one table, so each kind needs its own check that at least one row
  // exists.
  EXPECT_TRUE(
      std::any_of(data->consumables_food.begin(), data->consumables_food.end(), [](auto& f) { return f.IsFood(); }));
  EXPECT_TRUE(std::any_of(data->consumables_food.begin(), data->consumables_food.end(),
                          [](auto& f) { return f.IsIceCream(); }));
}

// A dino wears items in four slots, HEAD to FEET, and the save keeps four
// entries per list: an item of any other type could be granted and never worn.
TEST_F(Content, EveryGrantedItemCanBeWorn) {
  // An id without a row counts as not wearable. The comparison relies on the enum keeping the
  // wearable types together, from HEAD up to FEET.
  auto wearable = [&](int id) {
    const item_tsv* row = data->items.Find(id);
    return row && row->item_type >= ItemType::HEAD && row->item_type <= ItemType::FEET;
  };
  for (const chest_tsv& c : data->chests)
    for (int i : c.item_prize) EXPECT_TRUE(wearable(i)) << "chest " << c.chest_id << " item " << i;
  for (const shop_tsv& r : data->shop)
    for (int i : r.item_id) EXPECT_TRUE(wearable(i)) << "shop " << r.shop_id << " item " << i;
  // Goes over the whole table, not just the granted items, so a weapon row fails even if no chest
  // or shop row names it.
  for (const item_tsv& i : data->items) EXPECT_NE(i.item_type, ItemType::WEAPON) << i.item_id;
}

TEST_F(Content, ChestsNameOnlyExistingPrizes) {
  // Chests are granted by id only below the row count, so ids run 0..n-1.
  for (size_t i = 0; i < data->chests.size(); ++i) EXPECT_EQ(data->chests[i].chest_id, static_cast<int>(i));
  // These chests must exist whatever else the table holds; 39 and 40 are the tutorial's, looked at
  // more closely at the end of this test.
  for (int id : {4, 39, 40, 41}) EXPECT_TRUE(Chest(id)) << id;
  for (const chest_tsv& c : data->chests) {
    SCOPED_TRACE(c.chest_id);
    EXPECT_GT(c.chest_taps, 0);
    for (int f : c.food_prize) EXPECT_NE(data->consumables_food.Find(f), nullptr);
    for (int b : c.bath_prize) EXPECT_NE(data->consumables_bath.Find(b), nullptr);
    for (int i : c.item_prize) EXPECT_TRUE(Item(i));
    for (int e : c.emote_prize) EXPECT_TRUE(Emote(e));
    for (int p : c.powerup_prize) EXPECT_TRUE(PowerupId(p));
    // A chance belongs to the prize at the same position, so the chance list may be longer than
    // the prize list but never shorter.
    EXPECT_GE(c.item_prize_chance.size(), c.item_prize.size());
    EXPECT_GE(c.emote_prize_chance.size(), c.emote_prize.size());
    // An amount is either left empty or given as a lower and an upper bound. {1,3} and {2,2} pass,
    // {3} and {3,1} fail.
    for (auto* range : {&c.food_amount, &c.bath_amount, &c.item_amount, &c.emote_amount, &c.powerup_amount,
                        &c.soft_prize, &c.hard_prize})
      EXPECT_TRUE(range->empty() || (range->size() == 2 && (*range)[0] <= (*range)[1]));
    // The roll skips (and logs) a kind whose amounts come without prizes, and
    // a weighted kind whose weights are all 0 always pays its first prize.
    for (auto [prizes, amounts] : {std::pair{&c.food_prize, &c.food_amount}, std::pair{&c.bath_prize, &c.bath_amount},
                                   std::pair{&c.item_prize, &c.item_amount}, std::pair{&c.emote_prize, &c.emote_amount},
                                   std::pair{&c.powerup_prize, &c.powerup_amount}})
      EXPECT_TRUE(amounts->empty() || !prizes->empty());
    for (auto [prizes, weights] :
         {std::pair{&c.item_prize, &c.item_prize_chance}, std::pair{&c.emote_prize, &c.emote_prize_chance}}) {
      // With no prizes there is nothing to weigh, and the sum below would be 0 and fail for no
      // reason.
      if (prizes->empty()) continue;
      int sum = 0;
      // Only weights that have a prize beside them count. With two prizes and weights {0,3,9} the
      // sum is 3; with {0,0,9} it is 0 and the chest fails, although the list holds a positive
      // number.
      for (size_t k = 0; k < prizes->size() && k < weights->size(); ++k) {
        EXPECT_GE((*weights)[k], 0);
        sum += (*weights)[k];
      }
      EXPECT_GT(sum, 0);
    }
    // At least one kind must be able to drop, or opening the chest would give nothing.
    EXPECT_TRUE(c.CanDropSoft() || c.CanDropHard() || c.CanDropFood() || c.CanDropBath() || c.CanDropItemShards() ||
                c.CanDropEmoteShards() || c.CanDropPowerups());
  }
  // The tutorial's chests: 39 fills the fridge, 40 the bath stock.
  const chest_tsv* fridge = data->chests.Find(39);
  // Asserted before the loop because an empty prize list would let the loop pass without checking
  // anything.
  ASSERT_TRUE(fridge->CanDropFood());
  for (int f : fridge->food_prize) EXPECT_TRUE(data->consumables_food.Find(f)->IsFood());
  EXPECT_TRUE(data->chests.Find(40)->CanDropBath());
}

TEST_F(Content, EverySlotHasItsStartSkin) {
  // These 21 ids fill 3 rooms of 7 slots with one skin each. The insert below fails when two of
  // them share a slot, and the later loop fails when a slot has none, so replacing an id means
  // choosing another skin of the same slot.
  const std::vector<int> start{0, 1, 2, 5, 6, 7, 8, 9, 10, 12, 14, 16, 17, 18, 19, 20, 23, 25, 26, 27, 28};
  std::set<int> slotsWithStart;
  for (int id : start) {
    const room_skin_tsv* s = data->room_skins.Find(id);
    ASSERT_NE(s, nullptr) << id;
    // A start skin must not be an event skin, since every player needs it at any time.
    EXPECT_FALSE(s->event_object);
    EXPECT_TRUE(slotsWithStart.insert(static_cast<int>(s->skin_type)).second) << "two start skins in slot " << id;
  }
  // A slot's number is the room times ten plus the place in the room, so the slots are 10 to 16,
  // 20 to 26 and 30 to 36. The check on all skins below undoes this by division: skin type 23
  // belongs to room 2.
  for (int room = 1; room <= 3; ++room)
    for (int slot = 0; slot <= 6; ++slot) EXPECT_TRUE(slotsWithStart.count(room * 10 + slot)) << room * 10 + slot;
  for (const room_skin_tsv& s : data->room_skins)
    EXPECT_EQ(static_cast<int>(s.room_type), static_cast<int>(s.skin_type) / 10) << s.skin_id;
}

TEST_F(Content, ShopRowsAndSpecialOffers) {
  for (const char* id : {"soft_0", "soft_1", "soft_2"}) {
    const shop_tsv* row = data->shop.Find(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_TRUE(row->IsSoftOffer());
  }
  int deals = 0;
  for (const shop_tsv& r : data->shop) {
    SCOPED_TRACE(r.shop_id);
    // The kind of a row is read from its id, and the text may stand anywhere in it. The sum must
    // be exactly 1: "sp_rise_3" counts once, an id such as "sp_soft" would count twice and an id
    // with none of the three would count as 0.
    const bool soft = r.shop_id.find("soft") != std::string::npos;
    const bool deal = r.shop_id.find("deal") != std::string::npos;
    const bool sp = r.shop_id.find("sp") != std::string::npos;
    EXPECT_EQ(int(soft) + int(deal) + int(sp), 1) << "one kind per row";
    // Adds 1 for each deal row. The check after the loop then shows that the deal branch really
    // ran.
    deals += deal;
    for (int i : r.item_id) EXPECT_TRUE(Item(i));
    for (int e : r.emote_id) EXPECT_TRUE(Emote(e));
    for (int c : r.chest_id) EXPECT_TRUE(Chest(c));
    for (int s : r.room_skin_id) EXPECT_TRUE(Skin(s));
    EXPECT_EQ(r.currency_type, CurrencyType::HARD);
    // A special offer needs a type that has its own row in the special offers table, and a
    // positive duration, as it runs for a limited time.
    if (sp) {
      EXPECT_NE(r.sp_type, -1);
      EXPECT_NE(data->GetSpecialOfferByType(r.sp_type), nullptr);
      EXPECT_GT(r.pack_duration, 0);
      // A row that gives nothing new is never offered; chests keep every offer live.
      EXPECT_TRUE(r.IsChestOffer());
    }
    if (deal) {
      EXPECT_TRUE(r.IsItemHotDeal() || r.IsEmoteHotDeal() || r.IsChestHotDeal());
    }
  }
  EXPECT_GT(deals, 0);
  // Every type with a trigger has its counting row, every tier its transition row.
  for (int type : {0, 1, 2, 4, 5, 6, 7}) EXPECT_NE(data->GetSpecialOfferByType(type), nullptr) << type;
  // Type 6 needs trigger counts as well as a row.
  EXPECT_FALSE(data->GetSpecialOfferByType(6)->sp_trigger_count_list.empty());
  // Each tier names the tiers that follow a purchase and the one that follows when nothing is
  // bought. All of them must have a row, so that a move from any tier ends at one the table knows.
  for (const shop_special_offers_tsv& r : data->shop_special_offers) {
    for (int t : r.sp_purchase_tier) EXPECT_NE(data->GetSpecialOfferByTier(t), nullptr);
    EXPECT_NE(data->GetSpecialOfferByTier(r.sp_no_purchase_tier), nullptr);
  }
  for (int tier : {0, 1, 2}) EXPECT_NE(data->GetSpecialOfferByTier(tier), nullptr);
}

TEST_F(Content, MinigameSoundAndTemplateRows) {
  // The chances decide whether a player moves to the row below or above. The first row must never
  // lead down and the last never up, as a step there would leave the table.
  const auto& levels = data->minigame_level;
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front().lower_level_chance, 0);  // the walk is not clamped
  EXPECT_EQ(levels.back().higher_level_chance, 0);
  const minigame_subway_core_tsv& s = data->minigame_subway_core;
  // All these lists are held to the length of the magnet's durations. Adding an upgrade level to
  // one powerup therefore means adding an entry to every list here.
  for (auto* l : {&s.magnet_upgrade_soft, &s.magnet_upgrade_hard, &s.jetpack_duration, &s.jetpack_upgrade_soft,
                  &s.jetpack_upgrade_hard, &s.shoes_duration, &s.shoes_upgrade_soft, &s.shoes_upgrade_hard,
                  &s.x2_duration, &s.x2_upgrade_soft, &s.x2_upgrade_hard})
    EXPECT_EQ(l->size(), s.magnet_duration.size());
  EXPECT_EQ(data->minigame_battle_core.powerup_count.size(), 2u);
  EXPECT_EQ(data->minigame_battle_core.damage_margin.size(), 2u);
  for (const char* trigger : {"Tap", "Back", "Open", "OpenAutomat", "Eats", "UseToilet", "Wash", "Hit", "SoftUp",
                              "SoftDown", "HardDown", "LevelUp", "Chest", "OpenChest", "Win", "Lose"})
    EXPECT_NE(data->audio_source.Find(trigger), nullptr) << trigger;
  EXPECT_FALSE(data->templates.internetPopup.empty());
  EXPECT_FALSE(data->templates.agePopup.empty());
  // Covers 16 pairs of attacker and defender element, with -1 as a value on either side, so the
  // table needs a row for every combination.
  for (int a = -1; a <= 2; ++a)
    for (int d = -1; d <= 2; ++d)
      EXPECT_NE(data->GetClanHandicup(static_cast<DinoElement>(a), static_cast<DinoElement>(d)), nullptr);
}

TEST_F(Content, AssetListsCoverEveryTableId) {
  ASSERT_NE(assets, nullptr);
  // The id is used directly as the position in the list, and the entry there must not be empty: a
  // list of 3 names covers ids 0 to 2 at most. Negative ids are turned away before the cast, which
  // would make -1 a huge position.
  auto covers = [](const std::vector<std::string>& list, int id) {
    return id >= 0 && static_cast<size_t>(id) < list.size() && !list[static_cast<size_t>(id)].empty();
  };
  for (auto& i : data->items) EXPECT_TRUE(covers(assets->itemSpriteList, i.item_id));
  for (auto& e : data->emotes) EXPECT_TRUE(covers(assets->emoteSpriteList, e.emote_id));
  for (auto& f : data->consumables_food) EXPECT_TRUE(covers(assets->foodSpriteList, f.food_id));
  // Each bath row needs two pictures under the same id, its own and its bubble.
  for (auto& b : data->consumables_bath) {
    EXPECT_TRUE(covers(assets->bathSpriteList, b.bath_id));
    EXPECT_TRUE(covers(assets->bubbleSpriteList, b.bath_id));
  }
  // Chests are looked up by their two sprite columns, not by chest id, so several chests may share
  // a picture.
  for (auto& c : data->chests) {
    EXPECT_TRUE(covers(assets->eggSpriteList, c.chest_sprite)) << c.chest_id;
    EXPECT_TRUE(covers(assets->eggTypeSpriteList, c.chest_type_sprite)) << c.chest_id;
  }
  for (auto& r : data->shop) {
    // A negative sprite number is read as 0 here, so entry 0 must exist in both lists even when no
    // row names it.
    EXPECT_TRUE(covers(assets->softSpriteList, std::max(r.sprite_soft, 0)));
    EXPECT_TRUE(covers(assets->hardSpriteList, std::max(r.sprite_hard, 0)));
  }
  for (auto& d : data->dinos) EXPECT_TRUE(covers(assets->dinoElementSpriteList, static_cast<int>(d.dino_element)));
  // Room skins are found by searching for slot and sprite id together, since the same sprite id
  // may occur in several slots. The position in the list plays no part.
  for (auto& s : data->room_skins)
    EXPECT_TRUE(std::any_of(
        assets->roomSkinMiniSpriteList.begin(), assets->roomSkinMiniSpriteList.end(),
        [&](const RoomSkinMiniSprite& m) { return m.roomSkinType == s.skin_type && m.spriteID == s.sprite_id; }))
        << s.skin_id;
  EXPECT_EQ(assets->dinoAvatarTemplateList.size(), 9u);
  EXPECT_EQ(assets->dinoAvatarSpriteList.size(), 9u);
  EXPECT_EQ(assets->dinoBodySpriteList.size(), 9u);
  EXPECT_EQ(assets->minigameMiniSpriteList.size(), 6u);
  EXPECT_EQ(assets->rankBadgeSpriteList.size(), 6u);
  EXPECT_GE(assets->minigamePowerupSpriteList.size(), 11u);
  EXPECT_FALSE(assets->specialOfferSpriteList.empty());
  EXPECT_FALSE(assets->eggAvatar.empty());
}

TEST_F(Content, RemoteFilesParseAndNameExistingContent) {
  // Content lock: every id is an event row of its table.
  SpecialEventsContainer lock;
  ASSERT_TRUE(jsonrec::FromJson(Bucket("content_lock.json"), lock));
  ASSERT_FALSE(lock.events.empty());
  // Each id must exist and also be marked as an event row in its table. The existence check comes
  // first in each condition, so the lookup after it is not reached for an unknown id.
  for (const SpecialEvent& e : lock.events) {
    EXPECT_LT(e.start_time, e.end_time);
    for (int i : e.items) EXPECT_TRUE(Item(i) && data->items.Find(i)->item_event) << i;
    for (int i : e.emotes) EXPECT_TRUE(Emote(i) && data->emotes.Find(i)->emote_event) << i;
    for (int i : e.room_skins) EXPECT_TRUE(Skin(i) && data->room_skins.Find(i)->event_object) << i;
    for (auto& s : e.shop) EXPECT_TRUE(data->shop.Find(s) && data->shop.Find(s)->sp_event) << s;
  }

  DailyTasksFile tasks;
  ASSERT_TRUE(jsonrec::FromJson(Bucket("dailytasks.txt"), tasks));
  std::set<int> ids, kinds;
  for (const dailytask_config& t : tasks.daily_task_list) {
    EXPECT_TRUE(ids.insert(t.task_id).second);
    // Works both ways: task 0 must be the COMPLETE_ALL task and no other task may be one. As ids
    // are unique, there is at most one.
    EXPECT_EQ(t.task_id == 0, t.task_type == DailyTaskType::COMPLETE_ALL);
    kinds.insert(static_cast<int>(t.task_type));
    EXPECT_FALSE(t.requirement_id.empty());
    EXPECT_TRUE(t.reward_chest == -1 || Chest(t.reward_chest));
    EXPECT_GT(t.requirement_value, 0);
  }
  // The list has to offer exactly six different task types, however many tasks it holds.
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_LE(data->constants.dailytasks_count, 5);

  SeasonPassFile pass;
  ASSERT_TRUE(jsonrec::FromJson(Bucket("dazeredi.txt"), pass));
  ASSERT_FALSE(pass.dino_pass.empty());
  for (const dazeredi_config& season : pass.dino_pass) {
    // Both dates must be readable before the next line compares them; the assert stops the test
    // otherwise.
    ASSERT_TRUE(season.StartTicks() && season.EndTicks()) << season.dazeredi_id;
    EXPECT_LT(*season.StartTicks(), *season.EndTicks());
    // Starts below zero so that the first tier may ask for 0 points. After that each tier needs
    // more than the last: 0, 50, 120 passes, 0, 50, 50 fails.
    int points = -1;
    for (size_t i = 0; i < season.dazeredi_tiers.size(); ++i) {
      const dazeredi_tier& t = season.dazeredi_tiers[i];
      EXPECT_EQ(t.tier_id, static_cast<int>(i) + 1);
      EXPECT_GT(t.points_required, points);
      points = t.points_required;
      for (auto* r : {&t.rewards_free, &t.rewards_premium}) {
        // A tier may leave out its free or its premium reward. One that is present must give
        // something, and -1 in a field means that kind is not part of it.
        if (!*r) continue;
        EXPECT_TRUE((*r)->HasAnyReward());
        EXPECT_TRUE((*r)->reward_chest == -1 || Chest((*r)->reward_chest));
        EXPECT_TRUE((*r)->reward_item_id == -1 || Item((*r)->reward_item_id));
        EXPECT_TRUE((*r)->reward_emote_id == -1 || Emote((*r)->reward_emote_id));
        EXPECT_TRUE((*r)->reward_room_skin_id == -1 || Skin((*r)->reward_room_skin_id));
      }
    }
  }

  league_config league;
  ASSERT_TRUE(jsonrec::FromJson(Bucket("league_config.txt"), league));
  // A rank's id is its position in the list, counted from 0.
  for (size_t i = 0; i < league.league_ranks.size(); ++i)
    EXPECT_EQ(league.league_ranks[i].rank_id, static_cast<int>(i));
  for (const auto& rule : league.rank_elo_gain) {
    EXPECT_FALSE(rule.elo_increment.empty());
    // Increments and score margins belong together by position, so the lists must be equally long.
    EXPECT_EQ(rule.elo_increment.size(), rule.score_margin.size());
  }
  EXPECT_FALSE(league.elo_defeat_cap.empty());
  for (const char* name : {"battle", "match", "orb", "rise", "subway"}) {
    SCOPED_TRACE(name);
    minigame_config file;
    ASSERT_TRUE(jsonrec::FromJson(Bucket(std::string("league_") + name + ".txt"), file));
    // Every minigame file needs one reward row per league rank, so adding a rank means extending
    // all five files.
    EXPECT_EQ(file.league_rewards.size(), league.league_ranks.size());
    const std::vector<int64_t> starts = file.StartDateTicks();
    // As many ticks as date texts means that no start date was lost in the conversion. The order
    // check after it allows equal dates but none earlier than the one before.
    EXPECT_EQ(starts.size(), file.league_start_dates->size());
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    for (const rank_rewards& r : file.league_rewards)
      for (int c : r.rank_reward_chest) EXPECT_TRUE(Chest(c));
  }

  auto popup = jsonrec::ParseValue(Bucket("new_app_version_popup_config.txt"));
  ASSERT_TRUE(popup && popup->contains("show_popup"));
  // The value must be a real JSON boolean; the text "true" or the number 1 would fail.
  EXPECT_TRUE((*popup)["show_popup"].is_boolean());
}

}  // namespace
