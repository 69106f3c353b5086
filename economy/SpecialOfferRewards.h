#pragma once
// The contents of a special-offer row laid into a fixed list of reward
// boxes, in the one order the offer popup and the shop's offer cards share.
#include <vector>

#include "economy/RewardBox.h"
#include "foundation/tables/TSVRows.h"
#include "platform/engine/Object.h"

namespace economy {

// Shows every box, fills them from the first on (soft, hard, chests by
// distinct id, room skins, items, emotes) and hides the boxes left over;
// contents beyond the last box are not shown. Returns the boxes used.
int FillSpecialOfferRewards(const shop_tsv& row, const std::vector<engine::Ref<RewardBox>>& boxes);

// "–{0}<size=80%>%": the discount badge's text (an en dash first).
std::string DiscountText(int discount);

}  // namespace economy
