// The arcade's arithmetic and rows: the ladder's ELO bar at its ends and
// between ranks, the tile's progress, the reward slots of a ladder row, and
// which buttons and texts a power-up row shows at each upgrade level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ShopManager.h"
#include "foundation/Helper.h"
#include "foundation/save/GameData.h"
#include "minigames/framework/ArcadeLeaguePanel.h"
#include "minigames/framework/ArcadeMinigameBox.h"
#include "minigames/framework/ArcadeShopPanel.h"
#include "minigames/framework/LeagueRankBox.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/foundation/FoundationFixture.h"

using namespace UI::Arcade;

namespace {

// Five rows of 200 stacked down from the top of a 1000-high holder: rank 1
// (index 0) lowest, its centre 100 above the foot.
const std::vector<float> kY{-900.0f, -700.0f, -500.0f, -300.0f, -100.0f};
// Runs parallel to kY: entry i is the ELO at which rank i + 1 is reached, and that rank's row
// centre lies 1000 + kY[i] above the foot, so 100, 300, 500, 700 and 900.
const std::vector<int> kT{100, 200, 300, 400, 500};

// k is the number of ranks already reached. Between two ranks the height moves linearly from one
// row centre to the next: ELO 250 with k = 2 gives 300 + 200 * 0.5 = 400. Above the top threshold
// the last 100 up to the holder's edge are spread over 250 ELO, so 625 gives 900 + 100 * 0.5 =
// 950, and from 750 on the bar is full.
TEST(ArcadeEloBar, FromTheFootToTheFirstRowBetweenRowsAndPastTheTop) {
  struct Case {
    int elo, k;
    float height;
    const char* what;
  } cases[] = {
      {0, 0, 0.0f, "no ELO: empty"},
      {50, 0, 50.0f, "half way to rank 1: half of the first row's height"},
      {100, 1, 100.0f, "at rank 1: the first row"},
      {250, 2, 400.0f, "half way from rank 2 to 3"},
      {399, 3, 500.0f + 200.0f * 0.99f, "just under rank 4"},
      {500, 5, 900.0f, "at the top threshold: the top row"},
      {625, 5, 950.0f, "half of the 250 above the top"},
      {900, 5, 1000.0f, "far above the top: the whole holder"},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ArcadeLeaguePanel::BarHeight(1000.0f, kY, kT, c.elo, c.k), c.height, 1e-3f) << c.what;
  EXPECT_EQ(ArcadeLeaguePanel::BarHeight(1000.0f, {}, {}, 300, 2), 0.0f) << "no rows";
  // k = 9 is cut to the five rows there are: 200 of the 250 above the top is 0.8, so 900 + 80 =
  // 980.
  EXPECT_NEAR(ArcadeLeaguePanel::BarHeight(1000.0f, kY, kT, 700, 9), 980.0f, 1e-3f)
      << "a rank past the rows counts as the top";
}

TEST(ArcadeTile, TheLabelAndBarAgainstTheNextThreshold) {
  const int next = 300;
  // The fill is the share of the way from the current threshold to the next: (250 - 200) / (300 -
  // 200) = 0.5. The label shows the plain ELO against the next threshold.
  auto mid = ArcadeMinigameBox::Progress(250, 200, &next);
  EXPECT_EQ(mid.label, "250 / 300");
  EXPECT_FLOAT_EQ(mid.fill, 0.5f);
  auto at = ArcadeMinigameBox::Progress(300, 200, &next);
  EXPECT_EQ(at.label, "300 / 300");
  EXPECT_FLOAT_EQ(at.fill, 1.0f);
  // The raw share would be (150 - 200) / 100 = -0.5.
  auto below = ArcadeMinigameBox::Progress(150, 200, &next);
  EXPECT_FLOAT_EQ(below.fill, 0.0f) << "clamped";
  // A null next threshold means there is no higher rank: the label drops the second number and the
  // bar is full.
  auto top = ArcadeMinigameBox::Progress(1234, 500, nullptr);
  EXPECT_EQ(top.label, "1234");
  EXPECT_FLOAT_EQ(top.fill, 1.0f);
}

TEST(ArcadeLadderRow, RewardSlotsFillSoftHardThenChestsUpToThree) {
  using K = LeagueRankBox::Slot::Kind;
  // The zero soft reward and the chest of -1 take no slot. The hard reward and chests 3 and 4 fill
  // the three places.
  auto slots = LeagueRankBox::Slots(rank_rewards{4, 0, 50, {3, -1, 4, 5}});
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].kind, K::Hard);
  EXPECT_EQ(slots[0].value, 50);
  EXPECT_EQ(slots[1].kind, K::Chest);
  EXPECT_EQ(slots[1].value, 3);
  EXPECT_EQ(slots[2].value, 4) << "chest 5 has no slot";
  auto all = LeagueRankBox::Slots(rank_rewards{1, 100, 5, {7}});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].kind, K::Soft);
  EXPECT_EQ(all[1].kind, K::Hard);
  EXPECT_EQ(all[2].kind, K::Chest);
  EXPECT_TRUE(LeagueRankBox::Slots(rank_rewards{1, 0, 0, {-1}}).empty());
}

// A shop panel with five plain rows, on the static save record.
class ArcadeShopRows : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    shop = engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
    engine::SceneObject* o = engine::SceneObject::Create("Shop");
    panel = o->AddComponent<ArcadeShopPanel>();
    for (int i = 0; i < ArcadeShopPanel::kRows; ++i) {
      engine::SceneObject* row = engine::SceneObject::Create("Row" + std::to_string(i));
      auto* box = row->AddComponent<ArcadePowerupBox>();
      // The row is its own powerupObject, so a power-up that is not offered shows as the whole row
      // being inactive.
      box->powerupObject = row;
      box->infoLabel = row->AddComponent<ui::Text>();
      box->bttnBuy = engine::SceneObject::Create("Buy");
      box->bttnBuyAD = engine::SceneObject::Create("BuyAD");
      box->costLabel = box->bttnBuy->AddComponent<ui::Text>();
      panel->powerupBoxes.emplace_back(box);
    }
    // Three levels, indexed by the saved level. Level 0 lasts 5 s, and going up from it costs the
    // next entry of the price table, 100; at level 2 there is no next entry and nothing is left to
    // buy.
    panel->_subwayTSV.magnet_duration = {5, 7, 9};
    panel->_subwayTSV.magnet_upgrade_soft = {0, 100, 200};
    panel->_subwayTSV.magnet_upgrade_hard = {0, 0, 0};
    // The save record is static, so levels and stocks from one test would carry over into the next
    // without this reset.
    GameData::minigameData() = MinigameData{};
  }
  ArcadePowerupBox& Row(int i) { return *panel->powerupBoxes[static_cast<size_t>(i)]; }
  bool Buy(int i) { return Row(i).bttnBuy->activeSelf(); }
  bool Ad(int i) { return Row(i).bttnBuyAD->activeSelf(); }
  std::string Info(int i) { return Row(i).infoLabel->text; }

  ShopManager* shop = nullptr;
  ArcadeShopPanel* panel = nullptr;
};

TEST_F(ArcadeShopRows, AnUpgradeRowShowsLevelDurationAndPriceUntilItsLastLevel) {
  const std::string level = Helper::Text("arcade_upgrade_level") + ": ";
  struct Case {
    int saved;
    std::string info;
    bool buy;
    std::string cost;
  } cases[] = {
      {0, level + "1  5s", true, "100"},
      {1, level + "2  7s", true, "200"},
      {2, Helper::Text("max_level") + ":  9s", false, ""},
  };
  for (const Case& c : cases) {
    GameData::minigameData().subway_magnet_level = c.saved;
    // The last level hides the buy button and leaves the cost text alone. Without clearing it, the
    // "200" written for the case before would still stand there.
    Row(1).costLabel->text.clear();
    panel->Init(MinigameType::SUBWAY);
    EXPECT_EQ(Info(1), c.info) << "level " << c.saved;
    EXPECT_EQ(Buy(1), c.buy) << "level " << c.saved;
    EXPECT_FALSE(Ad(1)) << "upgrades are never for an ad";
    EXPECT_EQ(Row(1).costLabel->text, c.cost) << "level " << c.saved;
  }
  // The shield is a stock; without a ready ad only the buy button shows.
  EXPECT_TRUE(Buy(0));
  EXPECT_FALSE(Ad(0));
  // A fresh record starts with four of these shields in stock.
  EXPECT_EQ(Info(0), "x4");
  EXPECT_FALSE(Row(2).powerupObject->activeSelf()) << "the jetpack is not offered";
  // The same panel is filled again for another minigame, so a row hidden by the first Init has to
  // come back when the second one offers it.
  panel->Init(MinigameType::KNIVES);
  EXPECT_TRUE(Row(2).powerupObject->activeSelf()) << "the knife throw's double damage";
  EXPECT_FALSE(Row(3).powerupObject->activeSelf());
}

TEST_F(ArcadeShopRows, BuyingAnUpgradeRaisesTheLevelOnceAndStopsAtTheLast) {
  shop->CreditBalance(1000, CurrencyType::SOFT);
  // Read after the credit, so the checks hold whatever balance the shop started with.
  const int soft = shop->GetBalance(CurrencyType::SOFT);
  GameData::minigameData().subway_magnet_level = 1;
  panel->Init(MinigameType::SUBWAY);
  // From level 1 the next step costs entry 2 of the soft prices, 200. The second click finds no
  // further level and must take no money.
  panel->BttnBuyClick(1);
  EXPECT_EQ(GameData::minigameData().subway_magnet_level, 2);
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), soft - 200);
  panel->BttnBuyClick(1);
  EXPECT_EQ(GameData::minigameData().subway_magnet_level, 2) << "nothing past the last level";
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), soft - 200);
  panel->BttnBuyClick(7);
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), soft - 200) << "a row outside the list only refreshes";
}

TEST_F(ArcadeShopRows, AStockSellsForHardWhenItHasAHardPriceElseForSoft) {
  shop->CreditBalance(1000, CurrencyType::SOFT);
  shop->CreditBalance(100, CurrencyType::HARD);
  const int soft = shop->GetBalance(CurrencyType::SOFT);
  const int hard = shop->GetBalance(CurrencyType::HARD);
  // Both items cost 100 soft, but only the shield also has a hard price. It therefore sells for 5
  // hard and leaves the soft balance alone, while the time slow with its hard price of 0 falls
  // back to soft.
  panel->_knivesTSV.shield_buy_soft = 100;
  panel->_knivesTSV.shield_buy_hard = 5;
  panel->_knivesTSV.timeslow_buy_soft = 100;
  panel->_knivesTSV.timeslow_buy_hard = 0;
  panel->Init(MinigameType::KNIVES);
  panel->BttnBuyClick(0);
  EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), hard - 5);
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), soft) << "hard only";
  panel->BttnBuyClick(1);
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), soft - 100);
  EXPECT_EQ(GameData::minigameData().knives_shield, 1);
  EXPECT_EQ(GameData::minigameData().knives_timeslow, 1);
  EXPECT_EQ(Info(1), "x1");
}

}  // namespace
