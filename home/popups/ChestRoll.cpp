/*
 * Turns one chest row and a chest count into a flat list of rewards, and pays that list out in a
 * separate step. RollChestRewards runs its helpers in a fixed order on one output vector, so the
 * order of those calls sets both the order of the list and the order in which random numbers are
 * used up. Answers about items and emotes come in through callbacks, while food and bath ids are
 * looked up in the tables directly. GrantChestRewards then walks the finished list and hands each
 * entry to the shop or the equipment manager.
 */
#include "home/popups/ChestRoll.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "economy/ShopManager.h"
#include "foundation/tables/TSV.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace UI::Popups {
namespace {

void Skip(const chest_tsv& row, const std::string& why) {
  engine::Log::Warning(fmt::format("[PopupOpenChest] chest {0}: {1}; skipped", row.chest_id, why));
}

// Per-id totals in first-drawn order.
class Totals {
 public:
  // Merges repeated draws of one id: Add(7, 2), Add(3, 1), Add(7, 4) leaves (7, 6), (3, 1).
  // Negative ids and amounts of zero or less are dropped, so they leave no entry.
  void Add(int id, int amount) {
    if (id < 0 || amount <= 0) return;
    for (auto& [k, v] : entries_)
      if (k == id) {
        v += amount;
        return;
      }
    entries_.emplace_back(id, amount);
  }
  void AppendTo(ChestRewardKind kind, std::vector<ChestReward>& out) const {
    for (const auto& [k, v] : entries_) out.push_back({kind, k, v});
  }

 private:
  std::vector<std::pair<int, int>> entries_;
};

void RollCurrency(const chest_tsv& row, const std::vector<int>& prize, int chests, ChestRewardKind kind,
                  std::vector<ChestReward>& out) {
  // Both bounds are read by index below, so a shorter list means the row has no prize of this
  // currency.
  if (prize.size() < 2) return;
  int total = 0;
  for (int i = 0; i < chests; ++i) total += engine::Random::Range(prize[0], prize[1]);
  (void)row;
  if (total > 0) out.push_back({kind, -1, total});
}

void RollUniform(const chest_tsv& row, const std::vector<int>& ids, const std::vector<int>& amounts, int chests,
                 ChestRewardKind kind, const std::function<bool(int)>& known, const char* what,
                 std::vector<ChestReward>& out) {
  if (ids.empty() || amounts.size() < 2) return;
  // The ids are checked before the first draw, so one unknown id drops the whole roll of this kind
  // and uses no random numbers. Negative ids pass, and Totals::Add drops them later, which makes
  // them blanks: with ids {-1, 4} about half the chests give nothing.
  for (int id : ids)
    if (id >= 0 && known && !known(id)) {
      Skip(row, fmt::format("unknown {0} id {1}", what, id));
      return;
    }
  Totals totals;
  for (int i = 0; i < chests; ++i) {
    // Relies on the integer Range leaving out its upper bound: for three ids it must give 0, 1 or
    // 2.
    const int id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    // Drawn even when the id is a blank, so a chest uses two random numbers whatever it holds.
    const int amount = engine::Random::Range(amounts[0], amounts[1]);
    totals.Add(id, amount);
  }
  totals.AppendTo(kind, out);
}

void RollShards(const chest_tsv& row, const std::vector<int>& ids, const std::vector<int>& weights,
                const std::vector<int>& amounts, int chests, ChestRewardKind kind,
                const std::function<bool(int)>& available, const std::function<bool(int)>& known, const char* what,
                std::vector<ChestReward>& out) {
  if (ids.empty() || amounts.size() < 2) return;
  // Weights belong to ids by position, so a shorter list would be read past its end. Surplus
  // weights are ignored.
  if (weights.size() < ids.size()) {
    Skip(row, fmt::format("{0} weights fewer than {0} prizes", what));
    return;
  }
  // Negative ids get no exemption here, unlike in RollUniform: they are put to the known test too.
  for (int id : ids)
    if (known && !known(id)) {
      Skip(row, fmt::format("unknown {0} id {1}", what, id));
      return;
    }
  // Judged once, before any shard of this roll lands, so every chest of the
  // popup sees the same list.
  std::vector<int> availableIds;
  std::vector<int> availableWeights;
  for (size_t k = 0; k < ids.size(); ++k) {
    const int id = ids[k];
    // A repeated id counts once, with the weight of its first place: ids {5, 5, 8} with weights
    // {10, 20, 30} become {5, 8} with {10, 30}.
    if (std::find(availableIds.begin(), availableIds.end(), id) != availableIds.end()) continue;
    // An empty available callback makes every id unavailable, whereas an empty known callback
    // merely skips its check.
    if (!available || !available(id)) continue;
    const size_t first = static_cast<size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    availableIds.push_back(id);
    availableWeights.push_back(weights[first]);
  }
  Totals totals;
  for (int i = 0; i < chests; ++i) {
    // With nothing left to win, a chest pays soft currency at three times the drawn amount, so a
    // draw of 4 gives 12. These entries bypass the totals, so several chests give several Soft
    // entries.
    if (availableIds.empty()) {
      const int amount = engine::Random::Range(amounts[0], amounts[1]);
      if (amount > 0) out.push_back({ChestRewardKind::Soft, -1, amount * 3});
      continue;
    }
    const int id = availableIds[static_cast<size_t>(PickWeightedIndex(availableWeights, engine::Random::value()))];
    const int amount = engine::Random::Range(amounts[0], amounts[1]);
    totals.Add(id, amount);
  }
  totals.AppendTo(kind, out);
}

}  // namespace

// Example: weights {2, 0, 3} sum to 5. With u = 0.25, r is 1.25 and index 0 is reached at once;
// with u = 0.5, r is 2.5, which passes 2 and stops at 5, index 2.
int PickWeightedIndex(const std::vector<int>& weights, float u) {
  double total = 0;
  for (int w : weights) total += std::max(w, 0);
  // An empty list also gives 0, which is no valid index, so the caller has to rule that case out
  // first.
  if (weights.empty() || total <= 0) return 0;
  const double r = total * static_cast<double>(std::clamp(u, 0.0f, 1.0f));
  double running = 0;
  int lastPositive = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    // Skipped before the comparison, so u = 0 cannot land on a leading entry without weight.
    if (weights[i] <= 0) continue;
    running += weights[i];
    lastPositive = static_cast<int>(i);
    if (r <= running) return lastPositive;
  }
  return lastPositive;
}

// The two availability lambdas hold the manager by reference, so it must outlive the returned
// struct.
ChestRollInventory LiveChestInventory(const EquipmentManager& equipment) {
  ChestRollInventory inv;
  inv.itemAvailable = [&equipment](int id) { return equipment.IsItemAvailable_Chest(id); };
  inv.emoteAvailable = [&equipment](int id) { return equipment.IsEmoteAvailable_Chest(id); };
  inv.itemKnown = [](int id) { return TSV::Data().items.Find(id) != nullptr; };
  inv.emoteKnown = [](int id) { return TSV::Data().emotes.Find(id) != nullptr; };
  return inv;
}

std::vector<ChestReward> RollChestRewards(const chest_tsv& row, int chestAmount, const ChestRollInventory& inventory) {
  std::vector<ChestReward> out;
  // A negative count becomes 0: nothing is drawn, though the id checks still run and may log.
  const int chests = std::max(chestAmount, 0);
  RollCurrency(row, row.soft_prize, chests, ChestRewardKind::Soft, out);
  RollCurrency(row, row.hard_prize, chests, ChestRewardKind::Hard, out);
  RollUniform(
      row, row.food_prize, row.food_amount, chests, ChestRewardKind::Food,
      [](int id) { return TSV::Data().consumables_food.Find(id) != nullptr; }, "food", out);
  RollUniform(
      row, row.bath_prize, row.bath_amount, chests, ChestRewardKind::Bath,
      [](int id) { return TSV::Data().consumables_bath.Find(id) != nullptr; }, "bath", out);
  RollShards(row, row.item_prize, row.item_prize_chance, row.item_amount, chests, ChestRewardKind::ItemShards,
             inventory.itemAvailable, inventory.itemKnown, "item", out);
  RollShards(row, row.emote_prize, row.emote_prize_chance, row.emote_amount, chests, ChestRewardKind::EmoteShards,
             inventory.emoteAvailable, inventory.emoteKnown, "emote", out);
  // No known test is passed, so power-up ids reach the grant unchecked.
  RollUniform(row, row.powerup_prize, row.powerup_amount, chests, ChestRewardKind::Powerup, nullptr, "power-up", out);
  return out;
}

// Entries are not marked as granted, so passing the same list twice pays it twice.
void GrantChestRewards(const std::vector<ChestReward>& rewards, EquipmentManager& equipment, ShopManager* shop) {
  for (const ChestReward& r : rewards) {
    switch (r.kind) {
      case ChestRewardKind::Soft:
      case ChestRewardKind::Hard:
        if (shop)
          shop->CreditBalance(r.amount, r.kind == ChestRewardKind::Soft ? CurrencyType::SOFT : CurrencyType::HARD);
        else
          engine::Log::Warning("[PopupOpenChest] no shop: a currency reward is lost");
        break;
      case ChestRewardKind::Food: EquipmentManager::AddConsumableFood(r.id, r.amount); break;
      case ChestRewardKind::Bath: EquipmentManager::AddConsumableBath(r.id, r.amount); break;
      case ChestRewardKind::ItemShards: equipment.AddItemShards(r.id, r.amount); break;
      case ChestRewardKind::EmoteShards: equipment.AddEmoteShards(r.id, r.amount); break;
      case ChestRewardKind::Powerup: EquipmentManager::AddMinigamePowerup(r.id, r.amount); break;
    }
  }
}

}  // namespace UI::Popups
