// The shop as a player meets it: opened from the home, soft packs and hot
// deals bought with taps, the paid renewal, the deals renewing at the server
// clock's midnight, and a special offer earned by feeding, shown at a later
// home entry, bought, and another one running out.
#include <gtest/gtest.h>

#include <string>

#include "economy/DailyTasksManager.h"
#include "economy/DailytasksShopPanel.h"
#include "economy/DazerediShopPanel.h"
#include "economy/ShopManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "home/shell/MenuController.h"
#include "home/popups/MessagePopups.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupSpecialOffer.h"
#include "home/shop/ShopShopPanel.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"

using engine::Engine;
using UI::Popups::PopupManager;
using UI::Popups::PopupSpecialOffer;

namespace {

constexpr const char* kShopTab = "HomeCanvas/Screens/Shop/ShopController/ShopPanel/ShopOfferHolder/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }
std::string Deal(int i, const char* part) {
  return std::string(kShopTab) + "HotDeals/Grid/Deal" + std::to_string(i) + "/" + part;
}
AccountData& Account() { return GameData::accountData(); }
std::string Text(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
  return t ? t->text : "<none>";
}

std::string PathOf(const engine::SceneObject* o) {
  std::string path = o->name();
  for (const engine::SceneObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

class ShopScenario : public ::testing::Test {
 protected:
  void BootToHome() { scenario::BootToHome(h); }
  void OpenShop() {
    ASSERT_TRUE(h.Tap("HomeCanvas/TopMenu/Layout0/ShopButton"));
    ASSERT_TRUE(h.RunUntil([] { return Shows(std::string(kShopTab) + "SoftPacks/Soft0/BuyButton"); }, 60, "shop tab"));
    h.StepSeconds(1.0);  // the frame's entry animation is over
  }
  // The server clock held where the test puts it: its object off, so no
  // late time reply (nor a frame) moves it.
  void SetServerTime(DateTime t) {
    ServerTime* clock = ServerTime::Instance();
    if (clock->gameObject().activeSelf()) {
      ASSERT_TRUE(h.RunUntilReal([] { return ServerTime::HasServerReading(); }, 30, "a time reply"));
      clock->gameObject().SetActive(false);
    }
    clock->serverTime = t;
  }
  harness::GameHarness h;
};

}  // namespace

TEST_F(ShopScenario, SoftPackHotDealAndThePaidRenewal) {
  BootToHome();
  Account().hard = 200;
  Account().soft = 0;
  OpenShop();

  // A soft pack: 10 hard for 1 000 soft.
  const shop_tsv* soft0 = TSV::Data().shop.Find("soft_0");
  ASSERT_NE(soft0, nullptr);
  EXPECT_EQ(Text(std::string(kShopTab) + "SoftPacks/Soft0/Amount"), "1 000");
  ASSERT_TRUE(h.Tap(std::string(kShopTab) + "SoftPacks/Soft0/BuyButton"));
  EXPECT_EQ(Account().hard, 200 - static_cast<int>(soft0->cost_money));
  EXPECT_EQ(Account().soft, soft0->soft_amount);

  // An item deal: charged, shards granted, the card marked bought.
  EquipmentManager* inventory = EquipmentManager::Instance();
  const shop_tsv* row = TSV::Data().shop.Find("deal_item_common");
  ASSERT_NE(row, nullptr);
  int item = -1;
  for (int id : row->item_id)
    if (item < 0 && inventory->IsItemAvailable_HotDeal(id)) item = id;
  ASSERT_GE(item, 0);
  Account().hotDealList[0] = {"deal_item_common", item, false};
  ShopShopPanel::Instance()->RefreshHotDealsGrid();
  const int hardBefore = Account().hard;
  const int shardsBefore = inventory->GetItem(item)->shardsOwned();
  ASSERT_TRUE(h.Tap(Deal(0, "BuyButton")));
  EXPECT_EQ(Account().hard, hardBefore - static_cast<int>(row->cost_money));
  EXPECT_TRUE(Account().hotDealList[0].offerBought);
  EXPECT_EQ(inventory->GetItem(item)->shardsOwned(), shardsBefore + row->item_shard_amount[0]);
  EXPECT_FALSE(Shows(Deal(0, "BuyButton")));
  EXPECT_TRUE(Shows(Deal(0, "Claimed")));

  // The paid renewal: its price off the balance, six fresh unbought deals.
  const int cost = TSV::Data().constants.hot_deals_refresh_cost;
  EXPECT_EQ(Text(std::string(kShopTab) + "HotDeals/RefreshButton/Cost"), std::to_string(cost));
  const int beforeRefresh = Account().hard;
  ASSERT_TRUE(h.Tap(std::string(kShopTab) + "HotDeals/RefreshButton"));
  EXPECT_EQ(Account().hard, beforeRefresh - cost);
  ASSERT_EQ(Account().hotDealList.size(), 6u);
  for (const HotDealData& d : Account().hotDealList) EXPECT_FALSE(d.offerBought);
  EXPECT_TRUE(Shows(Deal(0, "BuyButton")));
  EXPECT_FALSE(Shows(Deal(0, "Claimed")));

  // Too little left: the renewal keeps the deals.
  Account().hard = cost - 1;
  const auto kept = Account().hotDealList[0].dealID;
  const auto timer = Account().hotDealsTimer.GetEndTime();
  ASSERT_TRUE(h.Tap(std::string(kShopTab) + "HotDeals/RefreshButton"));
  EXPECT_EQ(Account().hard, cost - 1);
  EXPECT_EQ(Account().hotDealsTimer.GetEndTime(), timer);
  EXPECT_EQ(Account().hotDealList[0].dealID, kept);
  // The not-enough-currency warning answers the refused renewal; closing it
  // gives the shop back.
  h.Step(2);
  auto* warn = dynamic_cast<UI::Popups::PopupTextWarn*>(PopupManager::Instance()->ActivePopup());
  ASSERT_NE(warn, nullptr);
  ASSERT_TRUE(h.Tap(&warn->bttnOK->gameObject()));
  h.StepSeconds(0.5);

  // A chest deal: one chest per entry, handed to the chest popups.
  Account().hard = 200;
  Account().hotDealList[1] = {"deal_chest_golden", -1, false};
  ShopShopPanel::Instance()->RefreshHotDealsGrid();
  const shop_tsv* golden = TSV::Data().shop.Find("deal_chest_golden");
  const int chestsBefore = EquipmentManager::GetChestAmount();
  ASSERT_TRUE(h.Tap(Deal(1, "BuyButton")));
  EXPECT_EQ(EquipmentManager::GetChestAmount(), chestsBefore + static_cast<int>(golden->chest_id.size()));
  EXPECT_EQ(Account().hard, 200 - static_cast<int>(golden->cost_money));
}

TEST_F(ShopScenario, HotDealsRenewWhenTheServerClockPassesMidnight) {
  BootToHome();
  SetServerTime(DateTime::FromCivil(2026, 5, 10, 23, 59, 50));
  Account().hotDealsTimer.SetDateTime(DateTime::FromCivil(2026, 5, 11));
  Account().hotDealList[0].offerBought = true;
  OpenShop();
  EXPECT_TRUE(Shows(Deal(0, "Claimed")));
  const std::string countdown = Text(std::string(kShopTab) + "HotDeals/TimerLabel");
  EXPECT_EQ(countdown, "10 " + Helper::Text("timer_seconds_short")) << "under a minute left: seconds";
  h.StepSeconds(3.0);
  EXPECT_TRUE(Account().hotDealList[0].offerBought) << "not yet midnight";
  SetServerTime(DateTime::FromCivil(2026, 5, 11, 0, 0, 1));
  h.StepSeconds(1.5);
  EXPECT_EQ(Account().hotDealsTimer.GetEndTime(), DateTime::FromCivil(2026, 5, 12))
      << "renewed at the countdown's tick";
  EXPECT_FALSE(Account().hotDealList[0].offerBought);
  EXPECT_TRUE(Shows(Deal(0, "BuyButton")));
  EXPECT_FALSE(Shows(Deal(0, "Claimed")));
}

TEST_F(ShopScenario, FeedingEarnsAnOfferShownAtALaterHomeEntryBoughtOrRunningOut) {
  BootToHome();
  const DateTime start = DateTime::FromCivil(2026, 5, 10, 9, 0, 0);
  SetServerTime(start);
  const shop_special_offers_tsv* rule = TSV::Data().GetSpecialOfferByType(0);
  ASSERT_NE(rule, nullptr);
  const consumable_food_tsv& food = TSV::Data().consumables_food.front();
  for (int use = 0; use < rule->sp_trigger_count; ++use) ActiveDino::UseFoodConsumable(food);
  EXPECT_TRUE(Account().specialOfferList.empty()) << "not yet: the count is reached, not passed";
  ActiveDino::UseFoodConsumable(food);
  ASSERT_EQ(Account().specialOfferList.size(), 3u) << "a first batch: tiers 0, 1 and 2";
  EXPECT_EQ(PlayerSettings::SPTrigger_FoodUsed(), 0);

  // Home entries count up to 5; the one after shows an offer.
  PlayerSettings::SpTrigger_Show(4);
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "home again"));
  h.Step(5);
  EXPECT_EQ(PlayerSettings::SpTrigger_Show(), 5);
  EXPECT_FALSE(PopupManager::AnyPopupActive());
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil([] { return HomeReady() && PopupManager::AnyPopupActive(); }, 600, "the offer popup"));
  EXPECT_EQ(PlayerSettings::SpTrigger_Show(), 0);
  auto* popup = dynamic_cast<PopupSpecialOffer*>(PopupManager::Instance()->ActivePopup());
  ASSERT_NE(popup, nullptr);
  h.StepSeconds(1.0);
  const shop_tsv offer = popup->_offerTSV;
  EXPECT_EQ(Text(PathOf(&popup->gameObject()) + "/MainPanel/TimeLeft"), "1 " + Helper::Text("timer_day"))
      << "a day left, as the popup words it";

  // Bought: price off, contents granted, the offer gone and the popup closed.
  Account().hard = 1000;
  const int soft = Account().soft;
  ASSERT_TRUE(h.Tap(PathOf(&popup->gameObject()) + "/MainPanel/BuyButton"));
  h.Step(3);
  EXPECT_EQ(Account().hard, 1000 - static_cast<int>(offer.cost_money) + (offer.IsHardOffer() ? offer.hard_amount : 0));
  EXPECT_EQ(Account().soft, soft + offer.soft_amount);
  EXPECT_EQ(ShopManager::Instance()->GetSpecialOfferData(offer.shop_id), nullptr);
  EXPECT_EQ(dynamic_cast<PopupSpecialOffer*>(PopupManager::Instance()->ActivePopup()), nullptr) << "closed";
  EXPECT_TRUE(Account().GetSpTypeData(0).sp_purchased);
  EXPECT_EQ(Account().specialOfferList.size(), 2u);

  // The others run out after their hours on the server clock.
  const shop_tsv* other = TSV::Data().shop.Find(Account().specialOfferList[0].offerID);
  ASSERT_NE(other, nullptr);
  SetServerTime(start + TimeSpan::FromHours(other->pack_duration) - TimeSpan::FromSeconds(5));
  ShopManager::Instance()->RefreshSpecialOffersTimeout();
  EXPECT_EQ(Account().specialOfferList.size(), 2u) << "still running";
  SetServerTime(start + TimeSpan::FromHours(other->pack_duration));
  ShopManager::Instance()->RefreshSpecialOffersTimeout();
  EXPECT_TRUE(Account().specialOfferList.empty());
  PlayerSettings::SpTrigger_Show(5);
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "home again"));
  h.Step(5);
  EXPECT_EQ(PlayerSettings::SpTrigger_Show(), 5) << "nothing to show: the counter waits";
}

// The season-pass and daily-task tabs of the shop screen show the running
// season's tiers and the day's tasks.
// The need bars' column once stood over the left-hand cards and pass rows.
TEST_F(ShopScenario, TheNeedBarsStandAsideWhileTheShopIsOpen) {
  BootToHome();
  auto barsShown = [] {
    engine::SceneObject* bars = ui::FindByPath("HomeCanvas/NeedBars");
    return bars && bars->activeInHierarchy();
  };
  ASSERT_TRUE(barsShown());
  OpenShop();
  EXPECT_FALSE(barsShown());
  ASSERT_TRUE(h.Tap("HomeCanvas/TopMenu/Layout0/CloseShopButton"));
  h.StepSeconds(1.0);
  EXPECT_TRUE(barsShown());
  EXPECT_TRUE(scenario::Reachable("HomeCanvas/NeedBars/EnergyButton"));
}

TEST_F(ShopScenario, TheSeasonPassAndDailyTaskTabsShowTheirRows) {
  BootToHome();
  OpenShop();
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Shop/ShopController/Tabs/DazerediTab"));
  DazerediShopPanel* pass = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        pass = DazerediShopPanel::Instance();
        return pass && pass->gameObject().activeInHierarchy() && !pass->dazerediBoxes.empty();
      },
      60, "the season-pass rows"));
  EXPECT_EQ(PathOf(&pass->gameObject()), "HomeCanvas/Screens/Shop/ShopController/DazerediPanel");

  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Shop/ShopController/Tabs/DailytasksTab"));
  DailytasksShopPanel* tasks = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        tasks = DailytasksShopPanel::Instance();
        return tasks && tasks->gameObject().activeInHierarchy() && !tasks->dailyTaskBoxList.empty();
      },
      60, "the day's tasks"));
  EXPECT_FALSE(pass->gameObject().activeInHierarchy());

  // Every row stands between the countdown and the tab row, and a finished
  // task's claim button takes a finger (the rows once hung below the screen).
  const float countdown = ui::GetRectTransform(&tasks->dailytasksRefreshTimer->gameObject())->screenRect().y;
  const float tabsTop = [] {
    const ui::Rect r = ui::GetRectTransform(ui::FindByPath("HomeCanvas/Screens/Shop/ShopController/Tabs"))->screenRect();
    return r.y + r.height;
  }();
  for (const auto& box : tasks->dailyTaskBoxList) {
    const ui::Rect r = ui::GetRectTransform(&box->gameObject())->screenRect();
    EXPECT_LE(r.y + r.height, countdown);
    EXPECT_GE(r.y, tabsTop);
  }
  // Set-up: the first task finished by hand.
  std::vector<DailyTaskData>& day = DailyTasksManager::Instance()->dailyTasks();
  ASSERT_FALSE(day.empty());
  day.front().completed = true;
  tasks->RefreshDailyTaskList();
  const size_t rows = tasks->dailyTaskBoxList.size();
  ASSERT_TRUE(h.Tap(&tasks->dailyTaskBoxList.front()->bttnClaimRewards->gameObject()));
  EXPECT_EQ(tasks->dailyTaskBoxList.size(), rows - 1) << "claimed, the row leaves the list";
}
