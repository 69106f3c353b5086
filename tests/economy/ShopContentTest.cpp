// The game's own shop rows, as the offers and the shop screen read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "foundation/tables/DataTSV.h"
#include "platform/storage/Resources.h"

namespace {

DataTSV LoadContent() {
  const char* dir = std::getenv("PET_CONTENT_DIR");
  storage::Resources::SetRoot(dir ? std::string(dir) : std::string(PET_SOURCE_DIR) + "/content");
  DataTSV data;
  EXPECT_TRUE(data.LoadFromResources());
  return data;
}

}  // namespace

TEST(ShopContent, PricesAreWholeAndEveryOfferHoldsSomething) {
  const DataTSV data = LoadContent();
  for (const shop_tsv& r : data.shop) {
    SCOPED_TRACE(r.shop_id);
    // The card shows the decimal, the charge truncates: both must agree.
    EXPECT_EQ(r.cost_money, std::trunc(r.cost_money));
    EXPECT_GT(r.cost_money, 0.0f);
    const bool anything = r.IsSoftOffer() || r.IsHardOffer() || r.IsChestOffer() || r.IsRoomSkinOffer() ||
                          r.IsItemSpecialOffer() || r.IsEmoteSpecialOffer() || r.IsItemHotDeal() || r.IsEmoteHotDeal();
    EXPECT_TRUE(anything);
  }
}

// Transitions are looked up by tier alone, so every tier a transition can
// reach must have an offer of every type that climbs there.
TEST(ShopContent, EveryReachableTierHasAnOfferOfEveryType) {
  const DataTSV data = LoadContent();
  std::set<int> reachable{0, 1, 2};
  for (const shop_special_offers_tsv& r : data.shop_special_offers) {
    reachable.insert(r.sp_purchase_tier.begin(), r.sp_purchase_tier.end());
    reachable.insert(r.sp_no_purchase_tier);
  }
  std::set<int> types;
  for (const shop_tsv& r : data.shop)
    if (r.sp_type >= 0) types.insert(r.sp_type);
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int type : types)
    for (int tier : reachable) {
      bool found = false;
      for (const shop_tsv& r : data.shop) found |= r.sp_type == type && r.sp_tier == tier && !r.sp_event;
      EXPECT_TRUE(found) << "type " << type << " tier " << tier;
    }
}
