/*
 * Checks the rewards rolled from a chest row: amounts, order, weighted choice and what replaces a
 * prize that cannot be won. Inventory and Row build the input, and RollChestRewards is compared
 * with a full expected list, so order and grouping count too. Most table rows are built to have a
 * single outcome whatever the random numbers are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/popups/ChestRoll.h"
#include "platform/engine/Random.h"

using UI::Popups::ChestReward;
using UI::Popups::ChestRewardKind;
using UI::Popups::ChestRollInventory;
using UI::Popups::PickWeightedIndex;
using UI::Popups::RollChestRewards;

namespace {

// Items 1..4 exist; the listed ones are still to win.
ChestRollInventory Inventory(std::vector<int> available) {
  ChestRollInventory inv;
  // Captures the list by value, because the parameter is gone when the returned inventory calls
  // this. Known and available differ: id 1 may be known but no longer to win, while id 99 is not
  // known at all.
  inv.itemAvailable = [available](int id) {
    for (int a : available)
      if (a == id) return true;
    return false;
  };
  inv.emoteAvailable = inv.itemAvailable;
  inv.itemKnown = [](int id) { return id >= 1 && id <= 4; };
  inv.emoteKnown = inv.itemKnown;
  return inv;
}

struct Case {
  std::string name;
  chest_tsv row;
  int chests;
  std::vector<int> available;
  std::vector<ChestReward> expected;
};

// Takes a callable that fills in the fields a case needs; the other lists keep their defaults.
chest_tsv Row(auto fill) {
  chest_tsv r;
  r.chest_id = 7;
  fill(r);
  return r;
}

}  // namespace

TEST(ChestRoll, GrantsExactlyWhatTheRowAllows) {
  const std::vector<Case> cases = {
      {"only soft, summed over chests",
       Row([](chest_tsv& r) {
         // The upper end is exclusive, so {10, 11} always rolls 10, and two chests give 20.
         r.soft_prize = {10, 11};
       }),
       2,
       {},
       {{ChestRewardKind::Soft, -1, 20}}},
      {"soft min 0 adds nothing",
       Row([](chest_tsv& r) {
         r.soft_prize = {0, 0};
       }),
       3,
       {},
       {}},
      {"soft with one entry cannot drop", Row([](chest_tsv& r) { r.soft_prize = {50}; }), 1, {}, {}},
      {"weighted item: the only weighted one always wins, summed into one box",
       Row([](chest_tsv& r) {
         // Just id 2 has a weight, so each of the three chests picks it: 3 x 5 = 15 shards in one
         // box.
         r.item_prize = {1, 2, 3};
         r.item_prize_chance = {0, 7, 0};
         r.item_amount = {5, 5};
       }),
       3,
       {1, 2, 3},
       {{ChestRewardKind::ItemShards, 2, 15}}},
      {"weight of an unavailable item does not count",
       Row([](chest_tsv& r) {
         // Id 1 has the larger weight but cannot be won, so both chests pick id 2: 2 x 4 = 8.
         r.item_prize = {1, 2};
         r.item_prize_chance = {9, 1};
         r.item_amount = {4, 5};
       }),
       2,
       {2},
       {{ChestRewardKind::ItemShards, 2, 8}}},
      {"all weights 0: the first available item",
       Row([](chest_tsv& r) {
         r.item_prize = {3, 4};
         r.item_prize_chance = {0, 0};
         r.item_amount = {2, 3};
       }),
       2,
       {3, 4},
       {{ChestRewardKind::ItemShards, 3, 4}}},
      {"nothing available: soft, 3 per shard, one box per chest, before the power-ups",
       Row([](chest_tsv& r) {
         // Four shards at 3 soft each make 12 per chest. These boxes stay separate, unlike the
         // power-ups, which are summed to 2 x 1 = 2.
         r.item_prize = {1, 2};
         r.item_prize_chance = {1, 1};
         r.item_amount = {4, 4};
         r.powerup_prize = {6};
         r.powerup_amount = {1, 2};
       }),
       2,
       {},
       {{ChestRewardKind::Soft, -1, 12}, {ChestRewardKind::Soft, -1, 12}, {ChestRewardKind::Powerup, 6, 2}}},
      {"unknown item id: the item prizes are skipped, the soft stays",
       Row([](chest_tsv& r) {
         r.soft_prize = {3, 4};
         // One unknown id drops the whole item list, although id 1 could be won.
         r.item_prize = {1, 99};
         r.item_prize_chance = {1, 1};
         r.item_amount = {4, 5};
       }),
       1,
       {1},
       {{ChestRewardKind::Soft, -1, 3}}},
      {"fewer weights than prizes: skipped, never read past the list",
       Row([](chest_tsv& r) {
         r.emote_prize = {1, 2};
         r.emote_prize_chance = {1};
         r.emote_amount = {4, 5};
       }),
       1,
       {1, 2},
       {}},
      {"hard and emotes in their order",
       Row([](chest_tsv& r) {
         r.hard_prize = {2, 3};
         r.emote_prize = {4};
         r.emote_prize_chance = {1};
         r.emote_amount = {1, 2};
       }),
       2,
       {4},
       {{ChestRewardKind::Hard, -1, 4}, {ChestRewardKind::EmoteShards, 4, 2}}},
  };
  for (const Case& c : cases) {
    // The generator is shared, so a fixed seed keeps a case independent of those before it.
    engine::Random::InitState(1234);
    EXPECT_EQ(RollChestRewards(c.row, c.chests, Inventory(c.available)), c.expected) << c.name;
  }
}

TEST(ChestRoll, SoftRangeNeverReachesItsMax) {
  chest_tsv row;
  row.soft_prize = {10, 20};
  // Two chests roll 10 to 19 each, so the sum lies between 20 and 38; a 39 or 40 would mean that
  // the maximum itself was rolled.
  for (uint32_t seed = 0; seed < 200; ++seed) {
    engine::Random::InitState(seed);
    auto rewards = RollChestRewards(row, 2, Inventory({}));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_GE(rewards[0].amount, 20);
    EXPECT_LE(rewards[0].amount, 38);
  }
}

TEST(ChestRoll, WeightedPickSkipsZeroWeights) {
  struct Pick {
    std::vector<int> weights;
    float u;
    int expected;
  };
  // The pick compares u times the total weight with the running sum. For {1, 1}, 0.5 gives 1.0,
  // which the first weight still covers, and 0.51 gives 1.02, which falls to the second. At u = 0
  // the leading zero weight must not win. In {3, -4, 1} the negative weight counts as nothing: the
  // total is 4 and u = 1 lands on index 2.
  for (const Pick& p : std::vector<Pick>{{{0, 5}, 0.0f, 1},
                                         {{0, 0, 0}, 0.3f, 0},
                                         {{}, 0.5f, 0},
                                         {{1, 1}, 0.5f, 0},
                                         {{1, 1}, 0.51f, 1},
                                         {{2, 0}, 1.0f, 0},
                                         {{3, -4, 1}, 1.0f, 2}})
    EXPECT_EQ(PickWeightedIndex(p.weights, p.u), p.expected) << p.u;
}
