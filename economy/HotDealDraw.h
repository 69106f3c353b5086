#pragma once
// The draw behind the daily hot deals, apart from the shop service so the
// benchmark and the tests can run it on a table of their own.
#include <functional>
#include <vector>

#include "foundation/records/HotDealData.h"
#include "foundation/tables/DataTSV.h"

namespace economy {

// Whether the inventory would offer an item (or emote) as a hot deal.
struct HotDealAvailability {
  std::function<bool(int itemID)> item;
  std::function<bool(int emoteID)> emote;
};

// The rows whose id contains "deal", in table order.
std::vector<const shop_tsv*> HotDealPool(const DataTSV& tables);

// Fills up to `slots` deals by independent uniform draws from the pool (the
// same row, even the same item, may fill several slots). An item or emote
// row without an available candidate is drawn again; after `maxDraws` draws
// without a deal a slot stays empty, so the result may be shorter.
std::vector<HotDealData> DrawHotDeals(const std::vector<const shop_tsv*>& pool, const HotDealAvailability& available,
                                      int slots, int maxDraws);

}  // namespace economy
