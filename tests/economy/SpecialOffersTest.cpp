/*
 * Follows a special offer through its whole life in ShopManager. Trigger calls count up in the
 * player settings until a batch is due; the saved tier and purchase flag of the offer type then
 * decide which tiers the batch holds; a purchase or the end of its 24 hours takes an offer off the
 * account's list again. Most tests pass small shop and rule tables to Start, so that the expected
 * ids can be worked out from the rows next to them. Time moves only when a test sets the clock.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "foundation/PlayerSettings.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/economy/OffersFixture.h"

using namespace offertest;

namespace {

// Food (type 0) rows in tiers 0 to 3, a level-up row (type 6) and the
// transition rows. As in the game's own table, row i carries type i's
// trigger count and tier i's transitions: both are looked up alone.
std::vector<shop_tsv> FoodOffers() {
  // The arguments after the id are the offer type and the tier.
  return {Offer("sp_food_0", 0, 0), Offer("sp_food_1", 0, 1),  Offer("sp_food_2", 0, 2),
          Offer("sp_food_3", 0, 3), Offer("sp_level_0", 6, 0), Offer("sp_level_1", 6, 1)};
}
std::vector<shop_special_offers_tsv> Rules() {
  // In order: the type whose trigger this is, the tier whose transitions these are, the tiers
  // offered after a purchase, the tier to go to without one, the trigger count and, for level-ups,
  // the list of counts that fire. The last row is thus the trigger of type 6 and, independently,
  // the transitions of tier 3: to 3 after a purchase, to 2 without.
  return {Rule(0, 0, {1, 2, 3}, 0, 3), Rule(1, 1, {2, 3}, 0, 3), Rule(2, 2, {3}, 1, 3), Rule(6, 3, {3}, 2, 0, {2, 5})};
}

}  // namespace

TEST_F(Offers, TriggerCountersFireOnTheirCounts) {
  Start(FoodOffers(), Rules());
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<int()> counter;
    std::vector<int> firesAt;  // which calls (1-based) add offers
    int calls;
  };
  const std::vector<Case> cases = {
      {"food, count 3: the 4th and 8th use",
       [&] { shop->SpecialOfferTrigger_FoodUsed(); },
       [] { return PlayerSettings::SPTrigger_FoodUsed(); },
       {4, 8},
       9},
      {"level-ups [2, 5]: never again after the 5th",
       [&] { shop->SpecialOfferTrigger_LevelUp(); },
       [] { return PlayerSettings::SPTrigger_DinoLvlUp(); },
       {2, 5},
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> fired;
    // Calls are numbered from 1 to match firesAt, and an offer in the list just cleared is the
    // sign that this call fired.
    for (int call = 1; call <= c.calls; ++call) {
      account().specialOfferList.clear();  // an active offer of the type would hold the next one back
      c.act();
      if (!account().specialOfferList.empty()) fired.push_back(call);
    }
    EXPECT_EQ(fired, c.firesAt);
  }
  // With a count of 3 the first three uses raise the counter to 3 and the fourth fires and sets it
  // to 0. Uses 5 to 7 count to 3 again, the eighth fires, and the ninth leaves 1.
  EXPECT_EQ(PlayerSettings::SPTrigger_FoodUsed(), 1) << "restarted at 0 on the 8th use";
  // Level-ups are compared with the list [2, 5] instead, so the counter has to keep growing: a
  // restart would make it pass 2 and 5 again.
  EXPECT_EQ(PlayerSettings::SPTrigger_DinoLvlUp(), 9) << "never reset";
}

TEST_F(Offers, MinigameTriggersCountUnderTheirKeysAndOnlyForOfferTypes) {
  // A count of 1 makes the second call fire. The expected offer type is the minigame's number plus
  // 2: 0 leads to type 2, and 3 to type 5.
  Start({Offer("sp_subway_0", 2, 0), Offer("sp_rise_0", 5, 0), Offer("sp_global_0", 7, 0)},
        {Rule(2, 0, {}, 0, 1), Rule(5, 1, {}, 0, 1), Rule(7, 2, {}, 0, 0), Rule(6, 3, {}, 0, 0, {1})});
  shop->SpecialOfferTrigger_MinigamePowerups(0);
  EXPECT_EQ(PlayerSettings::SPTrigger_MinigamePowerups(0), 1);
  shop->SpecialOfferTrigger_MinigamePowerups(0);
  EXPECT_EQ(ActiveIDs(), (std::vector<std::string>{"sp_subway_0"})) << "runner: offer type 2";
  shop->SpecialOfferTrigger_MinigamePowerups(3);
  shop->SpecialOfferTrigger_MinigamePowerups(3);
  EXPECT_EQ(ActiveIDs(), (std::vector<std::string>{"sp_subway_0", "sp_rise_0"})) << "riser: offer type 5";

  // The battle (4) and the knife throw (5) would land on types 6 and 7.
  for (int type : {4, 5, -1, 9}) {
    engine::LogCapture log;
    shop->SpecialOfferTrigger_MinigamePowerups(type);
    // A refused minigame type must leave no count behind. Besides 4 and 5 this covers -1 and 9.
    EXPECT_EQ(PlayerSettings::SPTrigger_MinigamePowerups(type), 0) << type;
    EXPECT_TRUE(log.ContainsSubstring("has no offer type")) << type;
  }
  EXPECT_EQ(ActiveIDs().size(), 2u);

  shop->SpecialOfferTrigger_MinigameGames();
  // The default of -9 tells a stored 0 from a key that was never written.
  EXPECT_EQ(storage::PreferenceStore::GetInt("sp_minigame_games_-1", -9), 0) << "count 0: fires at once and restarts";
  EXPECT_EQ(ActiveIDs().back(), "sp_global_0");
}

// What the next batch of a type offers, from its saved record.
TEST_F(Offers, TierTransitionsAreMatchedByTierAlone) {
  struct Case {
    const char* name;
    int tier;
    bool purchased;
    std::vector<std::string> offered;
    // The tier saved once the batch is out. After a purchase it stays at the tier bought; without
    // one it moves at once to the row's no-purchase tier, so tier 2 becomes 1 and tier 3 becomes
    // 2.
    int tierAfter;
  };
  const std::vector<Case> cases = {
      {"no purchase yet: tiers 0, 1 and 2", -1, false, {"sp_food_0", "sp_food_1", "sp_food_2"}, -1},
      {"bought tier 0: its row lists 1, 2, 3", 0, true, {"sp_food_1", "sp_food_2", "sp_food_3"}, 0},
      {"bought tier 2: the tier-2 row (of type 2) lists 3", 2, true, {"sp_food_3"}, 2},
      {"nothing bought at tier 2: back to 1", 2, false, {"sp_food_1"}, 1},
      {"tier 3's row is the level-up type's: still used", 3, false, {"sp_food_2"}, 2},
  };
  Start(FoodOffers(), Rules());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account().specialOfferList.clear();
    SpecialOfferTypeData& record = account().GetSpTypeData(0);
    record.sp_tier_id = c.tier;
    record.sp_purchased = c.purchased;
    // Starts the batch directly, without the counters, so that just the saved record set above
    // decides what is offered.
    shop->TriggerSpecialOffer(0);
    EXPECT_EQ(ActiveIDs(), c.offered);
    EXPECT_EQ(account().GetSpTypeData(0).sp_tier_id, c.tierAfter);
    // The batch uses up the purchase flag. If nothing of it is bought, the next batch takes the
    // no-purchase way.
    EXPECT_FALSE(account().GetSpTypeData(0).sp_purchased);
  }
}

TEST_F(Offers, MissingRowsAreLoggedAndSkipped) {
  // The single rule belongs to type 6 and tier 0. Food, type 0, therefore finds no trigger row,
  // and a saved tier of 7 finds no transitions.
  Start(FoodOffers(), {Rule(6, 0, {}, 0, 0, {1})});
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* log;
  };
  const std::vector<Case> cases = {
      {"a type with no trigger row", [&] { shop->SpecialOfferTrigger_FoodUsed(); }, "has no trigger row"},
      {"a saved tier with no transition row",
       [&] {
         // Without a saved tier the batch would simply be tiers 0, 1 and 2 with no transition
         // looked up, so one has to be set to reach the missing row. The level list {1} makes the
         // very first level-up fire.
         account().GetSpTypeData(6).sp_tier_id = 7;
         shop->SpecialOfferTrigger_LevelUp();
       },
       "saved tier 7 has no transition row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    c.act();
    EXPECT_TRUE(log.ContainsSubstring(c.log));
    EXPECT_TRUE(account().specialOfferList.empty());
  }
  EXPECT_EQ(PlayerSettings::SPTrigger_FoodUsed(), 0) << "not counted without its row";

  // A saved offer whose row is gone: listed nowhere, never drawn for the popup.
  account().specialOfferList.push_back({"sp_gone", {}, 99});
  engine::LogCapture log;
  EXPECT_TRUE(shop->GetSpecialOffers().empty());
  EXPECT_EQ(shop->GetRandomSpecialOfferPopup(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("\"sp_gone\" has no shop row"));
}

TEST_F(Offers, BatchesSkipOwnedBundlesLockedEventsAndActiveTypes) {
  Start({Offer("sp_food_0", 0, 0,
               [](shop_tsv& r) {
                 // Offer puts a chest into its rows. It is removed so that the skin is all this
                 // bundle holds, and owning the skin leaves nothing to sell.
                 r.chest_id.clear();
                 r.room_skin_id = {7};
               }),
         Offer("sp_food_1", 0, 1,
               [](shop_tsv& r) {
                 r.chest_id.clear();
                 r.room_skin_id = {7};
                 r.emote_id = {0};
                 r.emote_shard_amount = {5};
               }),
         Offer("sp_food_2", 0, 2, [](shop_tsv& r) { r.sp_event = true; })},
        {Rule(0, 0, {}, 0, 0)});
  EquipmentManager::UnlockRoomSkin(7);
  shop->TriggerSpecialOffer(0);
  EXPECT_EQ(ActiveIDs(), (std::vector<std::string>{"sp_food_1"}))
      << "owned skins alone are not offered, with an emote they are; the event is locked";
  // A copy, since later triggers change the list. The clock stands at noon on 1 March, so the
  // timer ends at noon on 2 March.
  const SpecialOfferData first = account().specialOfferList[0];
  EXPECT_EQ(first.offerTimer.GetEndTime(), DateTime::FromCivil(2024, 3, 2, 12, 0, 0)) << "24 hours";

  // Same type still active: the trigger only drops the expired ones.
  shop->TriggerSpecialOffer(0);
  EXPECT_EQ(ActiveIDs().size(), 1u);

  // Past its hours: gone at the next trigger, and the event now open.
  const int64_t nowTicks = DateTime::FromCivil(2024, 3, 2, 12, 0, 0).ticks;
  // The event opens at exactly the moment the clock is set to next and lasts an hour, so its start
  // has to count as inside.
  ContentLimitingSystem::Init()->InitEvents(
      fmt::format(R"({{"events":[{{"start_time":{},"end_time":{},"shop":["sp_food_2"]}}]}})", nowTicks,
                  nowTicks + TimeSpan::kTicksPerSecond * 3600));
  // Exactly the end of the first offer, which already counts as expired. It must be dropped before
  // the type is checked, or the old offer would hold the new batch back.
  SetNow(DateTime::FromCivil(2024, 3, 2, 12, 0, 0));
  // With no saved tier the batch covers tiers 0, 1 and 2, so the event offer of tier 2 is
  // considered. Tier 0 stays out, as its skin is still owned.
  account().GetSpTypeData(0).sp_tier_id = -1;
  shop->TriggerSpecialOffer(0);
  EXPECT_EQ(ActiveIDs(), (std::vector<std::string>{"sp_food_1", "sp_food_2"}));
}

TEST_F(Offers, PurchaseGrantsRecordsTheTierAndAlwaysAnswers) {
  Start({Offer("sp_food_1", 0, 1,
               [](shop_tsv& r) {
                 r.soft_amount = 500;
                 r.cost_money = 20.7f;
               }),
         Row("soft_0", [](shop_tsv& r) { r.soft_amount = 5; })},
        {Rule(0, 0, {}, 0, 0)});
  int notEnough = 0;
  pet::Hooks().showPopupNotEnoughCurrency = [&](int amount, CurrencyType c) {
    // The popup gets the truncated price, the same 20 that is charged later, and not the 1 that is
    // missing.
    EXPECT_EQ(amount, 20);
    EXPECT_EQ(c, CurrencyType::HARD);
    ++notEnough;
  };
  int rebuilt = 0;
  ShopManager::refreshSpecialOffersGrid = [&] { ++rebuilt; };
  shop->AddSpecialOffer(*tables->shop.Find("sp_food_1"));
  account().hard = 19;
  std::vector<bool> answers;
  auto answer = [&](bool ok) { answers.push_back(ok); };

  shop->PurchaseSpecialOffer("sp_food_1", answer);
  EXPECT_EQ(notEnough, 1);
  EXPECT_EQ(ActiveIDs().size(), 1u) << "a short balance keeps the offer";

  // The first id has no shop row at all; the second has one, but it is an ordinary offer. Both are
  // refused with the same log line and still answered.
  for (const char* id : {"sp_unknown", "soft_0"}) {
    engine::LogCapture log;
    shop->PurchaseSpecialOffer(id, answer);
    EXPECT_TRUE(log.Contains(fmt::format("[ShopManager] Shop offer \"{0}\" is not valid special offer!", id)));
  }

  // Expired but not yet dropped: still for sale.
  SetNow(DateTime::FromCivil(2024, 3, 5));
  account().hard = 25;
  shop->PurchaseSpecialOffer("sp_food_1", answer);
  // One answer per call, in order: too little hard, two invalid ids, then the purchase. A call
  // without an answer would leave its caller waiting.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(account().hard, 5) << "20.7 charged as 20";
  EXPECT_EQ(account().soft, 500);
  EXPECT_EQ(EquipmentManager::GetChestAmount(0), 1);
  EXPECT_TRUE(ActiveIDs().empty());
  // Four calls but one refresh: refused purchases do not rebuild the grid.
  EXPECT_EQ(rebuilt, 1);
  // The tier bought and the flag are what the next batch of this type starts from.
  EXPECT_EQ(account().GetSpTypeData(0).sp_tier_id, 1);
  EXPECT_TRUE(account().GetSpTypeData(0).sp_purchased);
  // The callback is static and refers to the local rebuilt, so it is cleared before the test
  // returns.
  ShopManager::refreshSpecialOffersGrid = nullptr;
}

TEST_F(Offers, ExpiredOffersLeaveAtStartUpScanningFromTheEnd) {
  Start(FoodOffers(), Rules());
  // Added at noon on 1 March, it runs out at noon on 2 March. The offer added at 18:00 lasts six
  // hours longer, which lets the next steps expire one and keep the other.
  shop->AddSpecialOffer(*tables->shop.Find("sp_food_0"));
  SetNow(DateTime::FromCivil(2024, 3, 1, 18, 0, 0));
  shop->AddSpecialOffer(*tables->shop.Find("sp_food_1"));
  shop->AddSpecialOffer(*tables->shop.Find("sp_food_1"));
  EXPECT_EQ(ActiveIDs().size(), 2u) << "the same id is active once";
  SetNow(DateTime::FromCivil(2024, 3, 2, 12, 0, 0));
  // sp_food_1 is of the same type and still has six hours to run.
  EXPECT_TRUE(shop->HasAnySpecialOffer(0));
  // A second Init stands for a new launch: it must drop the expired offer and keep the running
  // one.
  shop->Init();
  EXPECT_EQ(ActiveIDs(), (std::vector<std::string>{"sp_food_1"}));
  SetNow(DateTime::FromCivil(2024, 3, 2, 18, 0, 0));
  // Drops expired offers during play, without a new start. At 18:00 the last one has reached its
  // end, so none of any type is left.
  shop->RefreshSpecialOffersTimeout();
  EXPECT_FALSE(shop->HasAnySpecialOffer());
}
