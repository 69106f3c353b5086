/*
 * Checks how the shop fills and renews its hot-deal slots, and how buying a deal charges the
 * player and grants the goods. Start puts the rows in the table and then starts the shop, which
 * draws deals into the account record; the tests go on to move the clock, force a renewal or write
 * deals in by hand. The draw itself is also tested alone, with availability callbacks in place of
 * the shop.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/HotDealDraw.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "tests/economy/OffersFixture.h"

using namespace offertest;

namespace {

// Items 0 and 3 can be offered; 1 is premium, 2 an event item.
shop_tsv ItemDeal(std::vector<int> items) {
  // Row runs the filler before it returns, so capturing by reference is fine here. The filler
  // moves the items out and can therefore run only once.
  return Row("deal_item", [&](shop_tsv& r) {
    r.item_id = std::move(items);
    r.item_shard_amount = {20};
    r.cost_money = 15.9f;
  });
}
shop_tsv ChestDeal() {
  return Row("deal_chest", [](shop_tsv& r) {
    r.chest_id = {2, 2, 2};
    r.cost_money = 8;
  });
}

}  // namespace

TEST_F(Offers, FirstStartFillsSixSlotsUntilTheNextServerMidnight) {
  Start({Row("soft_0", [](shop_tsv& r) { r.soft_amount = 100; }), ItemDeal({0, 3}), ChestDeal()});
  ASSERT_EQ(account().hotDealList.size(), 6u);
  EXPECT_EQ(account().hotDealsTimer.GetEndTime(), DateTime::FromCivil(2024, 3, 2));
  for (const HotDealData& d : account().hotDealList) {
    EXPECT_NE(d.dealID, "soft_0") << "only rows whose id holds \"deal\"";
    if (d.dealID == "deal_item") {
      EXPECT_TRUE(d.dealItemID == 0 || d.dealItemID == 3);
    } else {
      // Only a deal for an item carries an item id; the chest deal has -1.
      EXPECT_EQ(d.dealItemID, -1);
    }
    EXPECT_FALSE(d.offerBought);
  }

  // Not due: kept. Forced, or past midnight: renewed.
  account().hotDealList[0].offerBought = true;
  // The bought flag serves as a marker: it survives if the slot was kept and is false again if the
  // slot was drawn anew.
  shop->RefreshHotDeals(false);
  EXPECT_TRUE(account().hotDealList[0].offerBought);
  shop->RefreshHotDeals(true);
  EXPECT_FALSE(account().hotDealList[0].offerBought);
  // The forced renewal cleared the marker, so it is set again before the clock moves to the
  // timer's exact end.
  account().hotDealList[0].offerBought = true;
  SetNow(DateTime::FromCivil(2024, 3, 2, 0, 0, 0));
  shop->RefreshHotDeals(false);
  EXPECT_FALSE(account().hotDealList[0].offerBought) << "at midnight the day's deals go";
  EXPECT_EQ(account().hotDealsTimer.GetEndTime(), DateTime::FromCivil(2024, 3, 3));
}

// Pools that cannot fill every slot end, leave slots empty and say so once.
TEST_F(Offers, RenewalWithAnExhaustedPoolEndsWithFewerSlots) {
  struct Case {
    const char* name;
    std::vector<shop_tsv> rows;
    size_t slots;
  };
  const std::vector<Case> cases = {
      {"no hot-deal row", {Row("soft_0")}, 0},
      {"only items that are premium or event", {ItemDeal({1, 2, 99})}, 0},
      {"emotes all complete or event",
       {Row("deal_emote",
            [](shop_tsv& r) {
              r.emote_id = {13};
              r.emote_shard_amount = {5};
            })},
       0},
      {"an unusable row beside a chest row", {ItemDeal({1}), ChestDeal()}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first case starts the shop. Later cases swap the rows under the running shop, which
    // needs BuildIndices before the next draw. The log capture opens after Start, so a warning
    // from the renewal at start is not counted.
    if (!shop) Start(c.rows);
    engine::LogCapture log;
    tables->shop.rows() = c.rows;
    tables->BuildIndices();
    shop->RefreshHotDeals(true);
    EXPECT_EQ(account().hotDealList.size(), c.slots);
    // With no slots this loop checks nothing; with six it shows that the unusable item row was
    // never chosen.
    for (const HotDealData& d : account().hotDealList) EXPECT_EQ(d.dealID, "deal_chest");
    int warnings = 0;
    for (const auto& line : log.Lines())
      if (line.text.find("slots found no row") != std::string::npos) ++warnings;
    // One warning covers the whole renewal, however many slots stayed empty.
    EXPECT_EQ(warnings, c.slots == 6 ? 0 : 1);
  }
}

TEST(HotDealDraw, DrawsAreIndependentAndBounded) {
  // One row, one candidate: every slot holds the same row and item.
  shop_tsv row = ItemDeal({3});
  economy::HotDealAvailability yes{[](int) { return true; }, [](int) { return true; }};
  engine::Random::InitState(7);
  auto deals = economy::DrawHotDeals({&row}, yes, 6, 100);
  ASSERT_EQ(deals.size(), 6u);
  for (const auto& d : deals) EXPECT_EQ(d.dealItemID, 3);

  int asked = 0;
  // The comma expression counts the question and then answers no, so each draw is refused: 6 slots
  // x 100 draws = 600.
  economy::HotDealAvailability no{[&](int) { return ++asked, false; }, {}};
  EXPECT_TRUE(economy::DrawHotDeals({&row}, no, 6, 100).empty());
  EXPECT_EQ(asked, 600) << "100 draws per slot, then the slot stays empty";
}

TEST_F(Offers, BuyingADealChargesTheTruncatedPriceAndGrantsIt) {
  Start({ItemDeal({3}), ChestDeal()});
  int chestPopups = 0;
  pet::Hooks().showChestPopups = [&] { ++chestPopups; };
  // Fixed deals replace the drawn ones, so the purchases do not depend on chance. The last names a
  // row that was never put in the table.
  account().hotDealList = {{"deal_item", 3, false}, {"deal_chest", -1, false}, {"deal_gone", -1, false}};
  account().hard = 20;

  EXPECT_TRUE(shop->TryToPurchaseHotDeal(account().hotDealList[0]));
  // 20 - 15 = 5; rounding the price to 16 would leave 4.
  EXPECT_EQ(account().hard, 5) << "15.9 is charged as 15";
  EXPECT_EQ(inventory->GetItem(3)->shardsOwned(), 20);
  EXPECT_TRUE(account().hotDealList[0].offerBought);

  EXPECT_FALSE(shop->TryToPurchaseHotDeal(account().hotDealList[1])) << "5 hard do not buy an 8 deal";
  EXPECT_EQ(account().hard, 5);
  EXPECT_FALSE(account().hotDealList[1].offerBought);
  // Exactly the price is enough and leaves 0.
  account().hard = 8;
  EXPECT_TRUE(shop->TryToPurchaseHotDeal(account().hotDealList[1]));
  EXPECT_EQ(account().hard, 0);
  EXPECT_EQ(EquipmentManager::GetChestAmount(2), 3) << "chest ids [2, 2, 2] give three chests";
  // One popup call for three chests, and none from the item deal or the refused purchase.
  EXPECT_EQ(chestPopups, 1);

  // With plenty of hard currency, the refusal can only come from the missing row.
  account().hard = 100;
  EXPECT_FALSE(shop->TryToPurchaseHotDeal(account().hotDealList[2])) << "a row the table lacks";
  EXPECT_EQ(account().hard, 100);
}
