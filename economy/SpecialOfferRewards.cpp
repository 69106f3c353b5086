/*
 * Lays the rewards of one offer row into the given boxes through a single cursor that all reward
 * kinds share, so the order of the blocks below is the order on screen. Each block stops or does
 * nothing once the boxes run out. Skins and items the player already has are shown as hard
 * currency instead.
 */
#include "economy/SpecialOfferRewards.h"

#include <fmt/format.h>

#include <algorithm>

#include "pet/equipment/EquipmentManager.h"

namespace economy {

int FillSpecialOfferRewards(const shop_tsv& row, const std::vector<engine::Ref<RewardBox>>& boxes) {
  // Boxes may be reused from an earlier offer that hid some of them, so all are switched on before
  // filling.
  for (const auto& box : boxes)
    if (box) box->gameObject().SetActive(true);
  size_t used = 0;
  // Hands out the next box and moves the cursor past empty references, which therefore count as
  // used too.
  auto next = [&]() -> RewardBox* {
    while (used < boxes.size()) {
      RewardBox* box = boxes[used++].get();
      if (box) return box;
    }
    return nullptr;
  };
  auto left = [&] { return used < boxes.size(); };

  if (row.IsSoftOffer())
    if (RewardBox* b = next()) b->SetCurrencyReward(row.sprite_soft, row.soft_amount, CurrencyType::SOFT);
  if (row.IsHardOffer())
    if (RewardBox* b = next()) b->SetCurrencyReward(row.sprite_hard, row.hard_amount, CurrencyType::HARD);
  if (row.IsChestOffer()) {
    std::vector<int> seen;
    for (int id : row.chest_id) {
      // Repeated ids share one box: {4, 4, 7} gives chest 4 with a count of 2, then chest 7 with
      // 1.
      if (id < 0 || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
      if (!left()) break;
      seen.push_back(id);
      const int count = static_cast<int>(std::count(row.chest_id.begin(), row.chest_id.end(), id));
      if (RewardBox* b = next()) b->SetChestReward(id, count);
    }
  }
  if (row.IsRoomSkinOffer()) {
    for (int id : row.room_skin_id) {
      if (id < 0) continue;
      if (!left()) break;
      RewardBox* b = next();
      if (!b) break;
      if (EquipmentManager::IsRoomSkinUnlocked(id))
        b->SetCurrencyReward(EquipmentManager::GetRoomSkinHardCost(id), CurrencyType::HARD);
      else
        b->SetRoomSkinReward(id);
    }
  }
  EquipmentManager* inventory = EquipmentManager::Instance();
  if (row.IsItemSpecialOffer()) {
    for (size_t i = 0; i < row.item_id.size() && left(); ++i) {
      const int id = row.item_id[i];
      // Amounts belong to ids by position, so item_shard_amount needs an entry for each item_id;
      // the emote lists below are paired the same way.
      const int shards = row.item_shard_amount[i];
      if (id < 0 || shards <= 0) continue;
      RewardBox* b = next();
      if (!b) break;
      // The same ownership test as in IsSpecialOfferStuffOwned. Without an inventory the box shows
      // a currency value of 0.
      if (inventory && !inventory->IsItemUnlocked(id) && !inventory->HasItemEnoughShards(id))
        b->SetItemReward(id, shards);
      else
        b->SetCurrencyReward(inventory ? inventory->GetItemTotalHardValue(id) : 0, CurrencyType::HARD);
    }
  }
  if (row.IsEmoteSpecialOffer()) {
    for (size_t i = 0; i < row.emote_id.size() && left(); ++i) {
      const int id = row.emote_id[i];
      const int shards = row.emote_shard_amount[i];
      if (id < 0 || shards <= 0) continue;
      if (RewardBox* b = next()) b->SetEmoteReward(id, shards);
    }
  }
  for (size_t i = used; i < boxes.size(); ++i)
    if (RewardBox* b = boxes[i].get()) b->gameObject().SetActive(false);
  return static_cast<int>(used);
}

// Only {0} is replaced, as the percent sign is plain text to fmt: 30 gives "–30<size=80%>%".
std::string DiscountText(int discount) { return fmt::format("\u2013{0}<size=80%>%", discount); }

}  // namespace economy
