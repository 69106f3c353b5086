/*
 * Tests the game data tables without shipped content. Rows are filled by hand and indexed before
 * lookups, parsed from short JSON texts, or loaded through a callback that supplies text by table
 * name. The cases cover key lookup, level and difficulty rules, the predicates of chest and shop
 * rows, code defaults, and the date and reward records of downloaded files.
 */
#include <gtest/gtest.h>

#include "foundation/records/DazerediConfig.h"
#include "foundation/records/MinigameConfig.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Log.h"

namespace {

TEST(TSVLookups, FirstRowWinsAndMissingKeysAnswerNone) {
  DataTSV d;
  // Rows 0 and 1 share id 1 to show which one is found, and row 2 has id 0 to show that zero is a
  // usable key.
  d.dinos.resize(3);
  d.dinos[0].dino_id = 1;
  d.dinos[0].dino_name = "first";
  d.dinos[1].dino_id = 1;
  d.dinos[1].dino_name = "second";
  d.dinos[2].dino_id = 0;
  d.chests.resize(2);
  d.chests[0].chest_id = 70000;  // beyond the dense range
  // Very large and negative ids must still be found, although they cannot be served from a dense
  // array.
  d.chests[1].chest_id = -5;
  d.BuildIndices();
  EXPECT_EQ(d.dinos.Find(1)->dino_name, "first");
  EXPECT_NE(d.dinos.Find(0), nullptr);
  EXPECT_EQ(d.dinos.Find(2), nullptr);
  EXPECT_EQ(d.dinos.Find(-1), nullptr);
  EXPECT_EQ(d.chests.Find(70000), &d.chests[0]);
  EXPECT_EQ(d.chests.Find(-5), &d.chests[1]);
  EXPECT_EQ(d.items.Find(0), nullptr);  // empty table
}

TEST(TSVLookups, ShopIdsAreCaseSensitive) {
  DataTSV d;
  d.shop.resize(2);
  d.shop[0].shop_id = "SP_RISE_0";
  d.shop[1].shop_id = "sp_rise_1";
  d.BuildIndices();
  EXPECT_EQ(d.shop.Find("sp_rise_0"), nullptr);
  EXPECT_NE(d.shop.Find("SP_RISE_0"), nullptr);
  EXPECT_EQ(d.shop.Find("sp_rise_1"), &d.shop[1]);
}

TEST(TSVLookups, SpecialOfferRowsByTypeAndByTierAlone) {
  DataTSV d;
  // Row 0 sets only a tier and row 1 only a type, so each lookup has to work from its own column.
  d.shop_special_offers.resize(2);
  d.shop_special_offers[0].sp_tier_id = 3;
  d.shop_special_offers[1].sp_type_id = 5;
  d.BuildIndices();
  EXPECT_EQ(d.GetSpecialOfferByType(5), &d.shop_special_offers[1]);
  EXPECT_EQ(d.GetSpecialOfferByTier(3), &d.shop_special_offers[0]);
  EXPECT_EQ(d.GetSpecialOfferByTier(1), nullptr);
}

TEST(TSVLookups, DifficultyStepByListPosition) {
  DataTSV d;
  d.minigame_level.resize(5);
  d.minigame_level[4].difficulty_id = 99;  // not consulted
  d.minigame_level[4].lower_level_chance = 20;
  d.minigame_level[4].higher_level_chance = 30;
  // With chances of 20 and 30 at level 4, a draw below 20 steps down, one above 100 - 30 = 70
  // steps up, and anything between stays. Both borders belong to staying, which the draws 20 and
  // 70 check.
  struct Case {
    float x;
    int next;
  } cases[] = {{0, 3}, {19.9f, 3}, {20, 4}, {70, 4}, {70.1f, 5}, {100, 5}};
  for (const Case& c : cases) EXPECT_EQ(d.NextDifficultyFor(4, c.x), c.next) << c.x;
  engine::LogCapture log;
  // Five rows give positions 0 to 4, so 5 is one past the end. Each of the two bad positions logs
  // one line.
  EXPECT_EQ(d.GetMinigameLevelTSV(5), nullptr);
  EXPECT_EQ(d.GetNextMinigameDifficultyLevel(-1), -1);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(TSVLookups, MaxLevelIsTheLastRowAndEmptyIsLogged) {
  DataTSV d;
  engine::LogCapture log;
  EXPECT_EQ(d.GetMaxDinoLevel(), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
  d.dino_levels.resize(3);
  d.dino_levels[0].level = 1;
  // The highest level sits in the middle on purpose: the answer is 3, from the last row, and not
  // 7. The table therefore has to list its levels in rising order.
  d.dino_levels[1].level = 7;
  d.dino_levels[2].level = 3;
  EXPECT_EQ(d.GetMaxDinoLevel(), 3);
}

TEST(TSVRows, ConstantsCodeDefaults) {
  constants_tsv c;
  EXPECT_EQ(c.wc_cooldown, 180);
  EXPECT_EQ(c.wc_hygiene_regen, 50);
  EXPECT_EQ(c.teen_dino_level_required, (std::vector<int>{15, 15, 15}));
  EXPECT_EQ(c.adult_dino_level_required, (std::vector<int>{35, 35, 35}));
  EXPECT_EQ(c.egg_dino_level_required, (std::vector<int>{40, 30, -1}));
  EXPECT_EQ(c.shard_to_hard_ratio, 1);
  EXPECT_EQ(c.change_name_cost, 5);
  EXPECT_EQ(c.dailytasks_count, 3);
  EXPECT_EQ(c.hot_deals_refresh_cost, 10);
  // A file that leaves members out keeps the code defaults.
  ASSERT_TRUE(jsonrec::FromJson(R"({"start_soft":7})", c));
  EXPECT_EQ(c.start_soft, 7);
  // The file was read into the same record, so a member it leaves out keeps its earlier value.
  EXPECT_EQ(c.wc_cooldown, 180);
}

// A soft prize needs both ends of a range, so one number is not enough. Food and item shards need
// a prize list as well as a two-number amount.
TEST(TSVRows, ChestDropTests) {
  chest_tsv c;
  c.soft_prize = {50};
  EXPECT_FALSE(c.CanDropSoft());
  c.soft_prize = {50, 100};
  EXPECT_TRUE(c.CanDropSoft());
  c.food_prize = {1};
  EXPECT_FALSE(c.CanDropFood());
  c.food_amount = {1, 2};
  EXPECT_TRUE(c.CanDropFood());
  c.item_amount = {1, 2};
  EXPECT_FALSE(c.CanDropItemShards());  // no prizes
}

TEST(TSVRows, ShopRowKinds) {
  // The same row is changed step by step, so each check also sees the values set before it.
  shop_tsv r;
  r.item_id = {3, 4};
  r.item_shard_amount = {10};
  EXPECT_FALSE(r.IsItemSpecialOffer());  // lengths differ
  // The hot deal test accepts this row although two ids stand against one amount. Only the special
  // offer test compares the lengths.
  EXPECT_TRUE(r.IsItemHotDeal());
  r.item_shard_amount = {10, 20};
  EXPECT_TRUE(r.IsItemSpecialOffer());
  // An id of -1 in first place means there is no item, even though the lengths now match.
  r.item_id = {-1, 4};
  EXPECT_FALSE(r.IsItemSpecialOffer());
  r.chest_id = {-1};
  EXPECT_TRUE(r.IsChestOffer());
  EXPECT_FALSE(r.IsChestHotDeal());
  r.emote_id = {2};
  // A shard amount of 0 rules out the hot deal but not the special offer.
  r.emote_shard_amount = {0};
  EXPECT_FALSE(r.IsEmoteHotDeal());
  EXPECT_TRUE(r.IsEmoteSpecialOffer());
}

TEST(TSVLoad, MissingOrBrokenTableKeepsDefaultsAndIsLogged) {
  DataTSV d;
  engine::LogCapture log;
  // The callback returns good text for one table, broken text for another and null for the rest,
  // which covers all three outcomes in one load.
  bool ok = d.Load([](const std::string& table) -> std::shared_ptr<const std::string> {
    if (table == "dinos") return std::make_shared<std::string>(R"([{"dino_id":4}])");
    if (table == "items") return std::make_shared<std::string>("not json");
    return nullptr;
  });
  EXPECT_FALSE(ok);
  // The overall result is false, yet the readable table is kept and already indexed, with no
  // separate call to build the indices.
  EXPECT_NE(d.dinos.Find(4), nullptr);
  EXPECT_TRUE(d.items.empty());
  EXPECT_EQ(d.constants.wc_cooldown, 180);
  EXPECT_TRUE(log.Contains("[TSV] table \"items\" is not readable"));
  EXPECT_TRUE(log.Contains("[TSV] table \"logos\" is missing"));
}

TEST(TSVRecords, DatesOfDownloadedFiles) {
  dazeredi_config season;
  ASSERT_TRUE(jsonrec::FromJson(
      R"({"dazeredi_start_date":"01/02/2026 03:04:05","dazeredi_end_date":"2026-04-01T00:00:00"})", season));
  // The serialized texts are filled by this hook, so it has to run before they are compared.
  season.OnBeforeSerialize();
  EXPECT_EQ(season.dazeredi_start_date_serialized, "01/02/2026 03:04:05");
  EXPECT_EQ(season.dazeredi_end_date_serialized, "04/01/2026 00:00:00");
  minigame_config league;
  EXPECT_TRUE(league.league_start_dates.has_value());  // starts as an empty list
  ASSERT_TRUE(jsonrec::FromJson(R"({"league_start_dates":["02/01/2026 00:00:00","bad"]})", league));
  // The unreadable entry is dropped and the good one kept.
  EXPECT_EQ(league.StartDateTicks().size(), 1u);
  dazeredi_tier tier;
  ASSERT_TRUE(jsonrec::FromJson(R"({"tier_id":1,"rewards_free":{"reward_soft":5}})", tier));
  // An absent reward block stays empty, while a present one keeps defaults for the members it
  // omits, such as chest -1.
  EXPECT_FALSE(tier.rewards_premium.has_value());
  EXPECT_EQ(tier.rewards_free->reward_chest, -1);
  EXPECT_EQ(tier.rewards_free->GetCurrencyType(), CurrencyType::SOFT);
}

}  // namespace
