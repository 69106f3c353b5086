/*
 * Picks hot deals in two steps: the pool is filtered out of the shop table, then each slot draws
 * rows from it until one yields a deal. The pool holds pointers into the table, so the table must
 * outlive it and keep its rows in place.
 */
#include "economy/HotDealDraw.h"

#include "platform/engine/Random.h"

namespace economy {
namespace {

// A uniformly drawn id of `ids` that passes `test`; -1 when none does.
int DrawCandidate(const std::vector<int>& ids, const std::function<bool(int)>& test, std::vector<int>& scratch) {
  scratch.clear();
  // An empty test means no candidate at all, so item and emote rows then never become deals.
  if (test)
    for (int id : ids)
      if (test(id)) scratch.push_back(id);
  if (scratch.empty()) return -1;
  return scratch[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(scratch.size())))];
}

}  // namespace

std::vector<const shop_tsv*> HotDealPool(const DataTSV& tables) {
  std::vector<const shop_tsv*> pool;
  for (const shop_tsv& row : tables.shop)
    if (row.shop_id.find("deal") != std::string::npos) pool.push_back(&row);
  return pool;
}

std::vector<HotDealData> DrawHotDeals(const std::vector<const shop_tsv*>& pool, const HotDealAvailability& available,
                                      int slots, int maxDraws) {
  std::vector<HotDealData> deals;
  if (pool.empty()) return deals;
  deals.reserve(static_cast<size_t>(slots));
  std::vector<int> scratch;
  const int size = static_cast<int>(pool.size());
  for (int slot = 0; slot < slots; ++slot) {
    for (int draw = 0; draw < maxDraws; ++draw) {
      const shop_tsv& row = *pool[static_cast<size_t>(engine::Random::Range(0, size))];
      // A row that is neither an item nor an emote deal keeps -1 and is accepted on its first
      // draw.
      int itemID = -1;
      if (row.IsItemHotDeal()) {
        itemID = DrawCandidate(row.item_id, available.item, scratch);
        // This uses up one of the slot's draws, and the next draw may pick a different row.
        if (itemID < 0) continue;
      } else if (row.IsEmoteHotDeal()) {
        itemID = DrawCandidate(row.emote_id, available.emote, scratch);
        if (itemID < 0) continue;
      }
      deals.push_back(HotDealData{row.shop_id, itemID, false});
      break;
    }
  }
  return deals;
}

}  // namespace economy
