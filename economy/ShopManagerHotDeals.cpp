// The six daily hot deals: renewal at the next midnight of the server clock
// (or earlier for a fee), purchase and grant.
#include <fmt/format.h>

#include "economy/HotDealDraw.h"
#include "economy/ShopManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "pet/equipment/EquipmentManager.h"

namespace {

// Taking the remainder by this value cuts a time back to its own midnight. For 15:30 it removes
// 15.5 hours and adds a day, giving the coming 00:00. Exactly at 00:00 the remainder is 0 and the
// result is a full day ahead, so a renewal never sets a time already reached.
constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerSecond * 86400;

// 00:00 of the day after `now`.
DateTime NextMidnight(DateTime now) { return DateTime{now.ticks - now.ticks % kTicksPerDay} + TimeSpan{kTicksPerDay}; }

}  // namespace

void ShopManager::RefreshHotDeals(bool forceRefresh) {
  AccountData& a = account();
  // A timer that was never set counts as due, which gives a new record its first deals.
  if (!forceRefresh && a.hotDealsTimer.IsInitialized() && !a.hotDealsTimer.IsCompleted()) return;
  a.hotDealList.clear();
  // A forced renewal also lasts only until the coming midnight. The time is set whatever the draw
  // yields, so slots left empty stay so until then.
  a.hotDealsTimer.SetDateTime(NextMidnight(ServerTime::Now()));

  EquipmentManager* inventory = EquipmentManager::Instance();
  economy::HotDealAvailability available;
  // Without an inventory both tests stay empty, and only rows that need no candidate, such as
  // chest deals, can fill slots.
  if (inventory) {
    available.item = [inventory](int id) { return inventory->IsItemAvailable_HotDeal(id); };
    available.emote = [inventory](int id) { return inventory->IsEmoteAvailable_HotDeal(id); };
  }
  a.hotDealList = economy::DrawHotDeals(economy::HotDealPool(TSV::Data()), available, kHotDealSlots, kMaxHotDealDraws);
  if (a.hotDealList.size() < static_cast<size_t>(kHotDealSlots))
    LogWarning(fmt::format("Hot deals: {0} of {1} slots found no row to offer and stay empty",
                           kHotDealSlots - static_cast<int>(a.hotDealList.size()), kHotDealSlots));
}

bool ShopManager::TryToPurchaseHotDeal(HotDealData& deal) {
  const shop_tsv* row = TSV::Data().shop.Find(deal.dealID);
  if (!row) return false;
  // The price is cut to a whole number once, so the check and the charge use the same amount.
  const int price = static_cast<int>(row->cost_money);
  // The row and the balance are both checked before the charge, so a refusal changes nothing.
  if (!PurchasePossible(price, CurrencyType::HARD)) return false;
  DebitBalance(price, CurrencyType::HARD);
  AwardHotDealRewards(deal);
  return true;
}

void ShopManager::AwardHotDealRewards(HotDealData& deal) {
  // The caller's slot itself is marked, so the mark is part of the record when the save below is
  // requested.
  deal.offerBought = true;
  const shop_tsv* row = TSV::Data().shop.Find(deal.dealID);
  EquipmentManager* inventory = EquipmentManager::Instance();
  if (row && inventory) {
    if (row->IsItemHotDeal()) {
      // The item is the one drawn for this slot, while the amount is the row's first, whichever
      // candidate was drawn.
      inventory->AddItemShards(deal.dealItemID, row->item_shard_amount[0]);
      if (CanLog())
        Log(fmt::format("Award Item HotDeal | {0} | {1} - {2}", deal.dealID, deal.dealItemID,
                        row->item_shard_amount[0]));
    } else if (row->IsEmoteHotDeal()) {
      inventory->AddEmoteShards(deal.dealItemID, row->emote_shard_amount[0]);
      if (CanLog())
        Log(fmt::format("Award Emote HotDeal | {0} | {1} - {2}", deal.dealID, deal.dealItemID,
                        row->emote_shard_amount[0]));
    } else if (row->IsChestHotDeal()) {
      // The list is read as copies of its first chest: 7, 7, 7 grants three of chest 7.
      const int amount = static_cast<int>(row->chest_id.size());
      if (CanLog()) Log(fmt::format("Award Chest HotDeal | {0} | {1} - {2}", deal.dealID, row->chest_id[0], amount));
      EquipmentManager::AddChestWithPopup(row->chest_id[0], amount);
    }
  }
  GameData::InvokeSave();
}
