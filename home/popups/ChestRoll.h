#pragma once
// The reward roll of an opened chest kind, kept apart from the popup so the
// same draw can be checked with a seeded random source and timed alone.
// Rolling only draws; granting hands the draw to the inventory and the shop.
#include <functional>
#include <vector>

#include "foundation/tables/TSVRows.h"

class EquipmentManager;
class ShopManager;

namespace UI::Popups {

enum class ChestRewardKind { Soft, Hard, Food, Bath, ItemShards, EmoteShards, Powerup };

struct ChestReward {
  ChestRewardKind kind;
  int id = -1;  // -1 for currencies
  int amount = 0;
  bool operator==(const ChestReward&) const = default;
};

// What the roll asks of the inventory: the chest tests and whether an id
// exists at all (an id the tables do not know is skipped, logged once).
struct ChestRollInventory {
  std::function<bool(int)> itemAvailable;
  std::function<bool(int)> emoteAvailable;
  std::function<bool(int)> itemKnown;
  std::function<bool(int)> emoteKnown;
};

// The inventory's live answers.
ChestRollInventory LiveChestInventory(const EquipmentManager& equipment);

// Every reward of `chestAmount` chests of this row, in box order.
std::vector<ChestReward> RollChestRewards(const chest_tsv& row, int chestAmount, const ChestRollInventory& inventory);

// Credits and adds every reward (shop may be null: currencies are then lost
// with a warning, never doubled elsewhere).
void GrantChestRewards(const std::vector<ChestReward>& rewards, EquipmentManager& equipment, ShopManager* shop);

// Weighted choice of an index: a uniform u in [0, 1] times the weight sum,
// the first entry with a positive weight whose running sum reaches it; with
// every weight 0 the first index. Negative weights count as 0.
int PickWeightedIndex(const std::vector<int>& weights, float u);

}  // namespace UI::Popups
