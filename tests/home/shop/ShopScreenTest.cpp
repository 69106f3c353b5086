// The shop screen's tabs, cells and cards, and the special-offer popup, on
// the pets' small tables with a hand-made shop.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/HomeScene.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupSpecialOffer.h"
#include "home/shop/ShopController.h"
#include "home/shop/ShopOfferBox.h"
#include "home/shop/ShopScreenBuild.h"
#include "home/shop/ShopShopPanel.h"
#include "home/shop/SpecialOfferListSnap.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFind.h"
#include "tests/economy/OffersFixture.h"

using namespace offertest;
using UI::Popups::PopupManager;
using UI::Popups::PopupSpecialOffer;

namespace {

// The tab buttons lie outside this path, so the tab test spells theirs out in full.
constexpr const char* kTab = "Canvas/Shop/ShopController/ShopPanel/ShopOfferHolder/";

// SetUp prepares what every test shares. The shop's rows and the canvas wait for Open, so that a
// test can add its own rows and set its hooks before anything is built.
class ShopScreen : public Offers {
 protected:
  void SetUp() override {
    Offers::SetUp();
    tween::InstallTweens();
    storage::PreferenceStore::DeleteAll();
    // The brackets show that a text was looked up by its id: an expected "2 <timer_hours_short>"
    // cannot come from a unit written straight into the code.
    Helper::SetTextSource([](std::string_view id) { return "<" + std::string(id) + ">"; });
    home::BuildPopupManager();
    home::BuildPopupController();
    UI::Popups::RegisterPopupSpecialOfferTemplate();
  }
  void TearDown() override {
    home::Hooks() = home::HomeHooks{};  // slots that capture a test's locals
    // This slot is static and outlives the screen, so it is emptied before the base fixture takes
    // the rest down.
    ShopManager::refreshSpecialOffersGrid = nullptr;
    Offers::TearDown();
  }
  // The shop with soft packs, deals and offers; the screen built and shown.
  void Open(std::vector<shop_tsv> extra = {}) {
    // These rows cover the kinds of cell the grid test looks at. An amount of chests is written by
    // repeating the id, so three 2s mean three chests of kind 2. Item ids and shard amounts are
    // parallel lists: 20 shards of item 0. The last deal holds no reward at all.
    std::vector<shop_tsv> rows = {Row("soft_0", [](shop_tsv& r) { r.soft_amount = 12000; }),
                                  Row("deal_chest",
                                      [](shop_tsv& r) {
                                        r.chest_id = {2, 2, 2};
                                      }),
                                  Row("deal_item",
                                      [](shop_tsv& r) {
                                        r.item_id = {0};
                                        r.item_shard_amount = {20};
                                      }),
                                  Row("deal_nothing")};
    rows.insert(rows.end(), extra.begin(), extra.end());
    // The tables have to be in place before the content is built, since the cells take their texts
    // from the rows.
    Start(rows, {Rule(0, 0, {}, 0, 0)});
    engine::SceneObject* canvas = ui::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    engine::SceneObject* screen = ui::CreateUiObject("Shop", canvas);
    home::BuildShopContent(screen);
    Step(2);
  }
  // A null result stands for hidden as well as absent, and the tests below read it that way.
  static engine::SceneObject* At(const std::string& rest) { return ui::FindByPath(std::string(kTab) + rest); }
  // A missing object or one without a text yields a marker, so a failed comparison prints
  // something readable instead of dereferencing null.
  static std::string Label(const std::string& rest) {
    engine::SceneObject* o = At(rest);
    return o && o->GetComponent<ui::Text>() ? o->GetComponent<ui::Text>()->text : "<hidden>";
  }
};

}  // namespace

TEST_F(ShopScreen, TabsOpenTheirOwnPanelsAndShowTheirBadges) {
  bool passReward = true;
  // Set before Open because the badges are checked as soon as the screen is up. The lambda refers
  // to a local of this test, which is why TearDown replaces the hooks.
  home::Hooks().hasSeasonPassRewardsToClaim = [&] { return passReward; };
  Open();
  ShopController* shop = ShopController::Instance();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(ShopModeButton::selectedMode(), ShopMode::SHOP) << "a new home opens on the shop tab";
  EXPECT_TRUE(shop->shopPanel->activeSelf());
  EXPECT_TRUE(ui::FindByPath("Canvas/Shop/ShopController/Tabs/DazerediTab/AlertIcon")) << "a pass reward waits";
  EXPECT_FALSE(ui::FindByPath("Canvas/Shop/ShopController/Tabs/DailytasksTab/AlertIcon"));

  auto* pass = ui::FindByPath("Canvas/Shop/ShopController/Tabs/DazerediTab")->GetComponent<ShopModeButton>();
  pass->BttnModeClicked();
  EXPECT_EQ(ShopModeButton::selectedMode(), ShopMode::DAZEREDI);
  EXPECT_FALSE(shop->shopPanel->activeSelf());
  EXPECT_TRUE(shop->dazerediPanel->activeSelf()) << "its own, still empty, panel";
  // Checking the names catches the two panels being wired to each other's pointers, which the
  // active flags alone would not show.
  EXPECT_EQ(shop->dazerediPanel->name(), "DazerediPanel");
  EXPECT_EQ(shop->dailytasksPanel->name(), "DailytasksPanel");
  pass->BttnModeClicked();  // the selected tab again: nothing
  EXPECT_TRUE(shop->dazerediPanel->activeSelf());
  // The buttons move by tween, so their heights are read only after it has had time to finish.
  Step(60);
  auto y = [](const char* tab) {
    return ui::GetRectTransform(ui::FindByPath(std::string("Canvas/Shop/ShopController/Tabs/") + tab))
        ->anchoredPosition()
        .y;
  };
  EXPECT_FLOAT_EQ(y("DazerediTab"), 15.0f) << "the selected button up";
  EXPECT_FLOAT_EQ(y("ShopTab"), -35.0f) << "the others down";
}

TEST_F(ShopScreen, CellsShowTheirRowsOrAnError) {
  Open();
  // The list is written straight into the account, so the grid must be refreshed by hand. In
  // order: a bought chest deal, an open item deal, a row without a reward, an id missing from the
  // table, and a row of another kind.
  account().hotDealList = {{"deal_chest", -1, true},
                           {"deal_item", 0, false},
                           {"deal_nothing", -1, false},
                           {"deal_gone", -1, false},
                           {"soft_0", -1, false}};
  ShopShopPanel::Instance()->RefreshHotDealsGrid();

  EXPECT_EQ(Label("SoftPacks/Soft0/Amount"), "12 000");
  EXPECT_EQ(Label("SoftPacks/Soft0/BuyButton/Price"), "10");
  EXPECT_EQ(At("SoftPacks/Soft1"), nullptr) << "no row soft_1: hidden";
  // Three entries of chest 2 become one amount of x3.
  EXPECT_EQ(Label("HotDeals/Grid/Deal0/Amount"), "x3");
  EXPECT_TRUE(At("HotDeals/Grid/Deal0/Claimed")) << "bought";
  EXPECT_FALSE(At("HotDeals/Grid/Deal0/BuyButton"));
  EXPECT_TRUE(At("HotDeals/Grid/Deal0/EggBadge"));
  EXPECT_EQ(Label("HotDeals/Grid/Deal1/Amount"), "20 <sprite name=\"shard_icon\">");
  EXPECT_TRUE(At("HotDeals/Grid/Deal1/BuyButton"));
  EXPECT_EQ(Label("HotDeals/Grid/Deal2/Amount"), "#ERR") << "a deal row with nothing of a known kind";
  EXPECT_FALSE(At("HotDeals/Grid/Deal2/BuyButton"));
  // The slot is hidden but not closed up: the fifth entry still appears as Deal4.
  EXPECT_EQ(At("HotDeals/Grid/Deal3"), nullptr) << "a row the table lacks";
  // The row soft_0 exists and holds 12000 soft, yet the cell shows the error: a deal cell goes by
  // the id, not only by what the row contains.
  EXPECT_EQ(Label("HotDeals/Grid/Deal4/Amount"), "#ERR") << "an id without \"deal\"";
  EXPECT_EQ(At("HotDeals/Grid/Deal5"), nullptr) << "only five slots filled: five cards";
  EXPECT_EQ(Label("HotDeals/RefreshButton/Cost"), "10");
}

// The screen is not opened, as the text function is static; the fixture serves only for its
// bracketed text source. The smaller part is dropped: 125 minutes are 2 hours and 5 minutes, and
// only the 2 is shown.
TEST_F(ShopScreen, CountdownShowsTheLargestPartWithItsUnit) {
  struct Case {
    TimeSpan left;
    const char* text;
  };
  for (const Case& c : {Case{TimeSpan::FromMinutes(125), "2 <timer_hours_short>"},
                        Case{TimeSpan::FromMinutes(59), "59 <timer_minutes_short>"},
                        Case{TimeSpan::FromSeconds(30), "30 <timer_seconds_short>"}})
    EXPECT_EQ(ShopShopPanel::HotDealsTimeText(c.left), c.text);
}

TEST_F(ShopScreen, OfferCarouselShowsOneCardPerActiveOffer) {
  Open({Offer("sp_food_0", 0, 0,
              [](shop_tsv& r) {
                r.chest_id = {1, 1};
                r.discount = 25;
              }),
        Offer("sp_food_1", 0, 1), Offer("sp_food_2", 0, 2)});
  ShopShopPanel* panel = ShopShopPanel::Instance();
  panel->RefreshSpecialOffersGrid();
  EXPECT_EQ(At("SpecialOffers"), nullptr) << "no active offer: no section";

  // One trigger makes all three offers active, which the size check confirms before the grid is
  // rebuilt from that list.
  shop->TriggerSpecialOffer(0);
  ASSERT_EQ(account().specialOfferList.size(), 3u);
  panel->RefreshSpecialOffersGrid();
  engine::SceneObject* grid = panel->specialOffersGrid.get();
  ASSERT_EQ(grid->childCount(), 3u);
  auto* first = grid->GetChild(0)->GetComponent<SpecialOfferBox>();
  EXPECT_EQ(first->shopIDLabel->text, "sp_food_0");
  // The sign in front is an en dash, not a hyphen, and the size tag shrinks only the percent sign
  // after the number.
  EXPECT_EQ(first->dealLabel->text, "\u201325<size=80%>%");
  // The badge is the label's parent, so it is the parent's state that tells whether the discount
  // shows.
  EXPECT_TRUE(first->dealLabel->gameObject().parent()->activeInHierarchy());
  EXPECT_EQ(first->offerPrice->text, "10 <sprite name=\"hard_icon\">");
  EXPECT_EQ(first->rewardBoxList[0]->amountLabel->text, "x2") << "two chests of one id: one box";
  EXPECT_FALSE(first->rewardBoxList[1]->gameObject().activeSelf());
  auto* second = grid->GetChild(1)->GetComponent<SpecialOfferBox>();
  EXPECT_FALSE(second->dealLabel->gameObject().parent()->activeSelf()) << "discount 0: no badge";
  EXPECT_EQ(second->timerLabel->text, Helper::TimeSpanLeftToString(TimeSpan::FromHours(24)));

  // One bought: the grid rebuilds and hides the spare card.
  account().hard = 100;
  // No refresh is called here: the purchase itself has to bring the grid up to date. The third
  // card stays a child of the grid, inactive, so GetChild(2) is still valid.
  second->BttnBuyClick();
  EXPECT_EQ(account().specialOfferList.size(), 2u);
  EXPECT_FALSE(grid->GetChild(2)->activeSelf());
  EXPECT_TRUE(grid->GetChild(1)->activeSelf());
}

TEST_F(ShopScreen, OfferPopupShowsItsContentsAndClosesOnEveryAnswer) {
  // The row asks for more rewards than the popup has boxes, so that both the order of filling and
  // the cut-off can be seen. The repeated chest 1 takes a single box.
  Open({Offer("sp_food_0", 0, 0, [](shop_tsv& r) {
    r.soft_amount = 100;
    r.hard_amount = 5;
    r.chest_id = {1, 1, 2};
    r.room_skin_id = {7};
    r.item_id = {0, 3};
    r.item_shard_amount = {4, 4};
    r.emote_id = {0};
    r.emote_shard_amount = {3};
    r.discount = 30;
    r.cost_money = 20;
  })});
  // Must come before the popup is shown: the last box gives the hard value of item 0 because the
  // item is already unlocked.
  inventory->UnlockItem(0);
  shop->AddSpecialOffer(*tables->shop.Find("sp_food_0"));
  // The picture number is changed on the active offer, not on the shop row, so the popup has to
  // read it from the account's list to reach the error picture.
  account().specialOfferList[0].sprite_id = 99;  // no such picture
  MenuPopupController* popups = MenuPopupController::Instance();
  // Capturing starts before the popup is asked for, so the line about the picture cannot be
  // missed.
  engine::LogCapture log;
  popups->ShowPopupSpecialOffer(*tables->shop.Find("sp_food_0"));
  // Showing only asks for the popup; it is looked for after two steps, and the cast gives null if
  // some other popup is the active one.
  Step(2);
  auto* popup = dynamic_cast<PopupSpecialOffer*>(PopupManager::Instance()->ActivePopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->offerIcon->sprite, PopupSpecialOffer::kErrorPicture);
  EXPECT_TRUE(log.ContainsSubstring("has no picture 99"));
  EXPECT_EQ(popup->dealLabel->text, "\u201330<size=80%>%");
  EXPECT_EQ(popup->costLabel->text, "20 <sprite name=\"hard_icon\">");
  EXPECT_EQ(popup->timeLeftLabel->text, "1 <timer_day>") << "24 hours on a clock held still";
  // Six boxes: soft, hard, chest 1 x2, chest 2, skin 7, item 0 (unlocked: its
  // hard value); item 3 and the emote find no box and are not shown.
  ASSERT_EQ(popup->rewardBoxList.size(), 6u);
  EXPECT_EQ(popup->rewardBoxList[2]->amountLabel->text, "x2");
  EXPECT_EQ(popup->rewardBoxList[5]->amountLabel->text, std::to_string(inventory->GetItemTotalHardValue(0)));

  // A short balance: the warning is asked for and the popup closes.
  int warned = 0;
  pet::Hooks().showPopupNotEnoughCurrency = [&](int, CurrencyType) { ++warned; };
  // The offer costs 20, so 3 is too little. The offer must survive the failed purchase, hence the
  // list size of 1 below.
  account().hard = 3;
  popup->BttnBuyClick();
  Step(30);
  EXPECT_EQ(warned, 1);
  EXPECT_FALSE(PopupManager::AnyPopupActive());
  EXPECT_EQ(account().specialOfferList.size(), 1u);

  // An offer that is not active: no popup at all.
  account().specialOfferList.clear();
  // The row is still in the table, so the refusal can only come from the emptied list of active
  // offers.
  popups->ShowPopupSpecialOffer(*tables->shop.Find("sp_food_0"));
  Step(2);
  EXPECT_FALSE(PopupManager::AnyPopupActive());
}

// This test does not use the fixture and sets its own text source, which returns bare ids; the
// expected texts therefore have no brackets.
TEST(PopupSpecialOfferText, TimeLeftInDaysHoursOrUnderAnHour) {
  Helper::SetTextSource([](std::string_view id) { return std::string(id); });
  struct Case {
    TimeSpan left;
    const char* text;
  };
  // Only the largest unit is kept: 29 hours are 1 day, with 5 hours dropped, and 61 minutes are 1
  // hour. The number picks the singular or plural id, and anything under an hour gets the fixed "<
  // 1" form.
  for (const Case& c : {Case{TimeSpan::FromHours(29), "1 timer_day"}, Case{TimeSpan::FromDays(2), "2 timer_days"},
                        Case{TimeSpan::FromHours(5), "5 timer_hours"}, Case{TimeSpan::FromMinutes(61), "1 timer_hour"},
                        Case{TimeSpan::FromMinutes(59), "< 1 timer_hour"}})
    EXPECT_EQ(PopupSpecialOffer::TimeLeftText(c.left), c.text);
}

TEST_F(ShopScreen, AFlungCarouselSnapsToAPageOnceItSlowsDown) {
  Open({Offer("sp_food_0", 0, 0), Offer("sp_food_1", 0, 1), Offer("sp_food_2", 0, 2)});
  shop->TriggerSpecialOffer(0);
  ShopShopPanel::Instance()->RefreshSpecialOffersGrid();
  auto* snap = At("SpecialOffers/Carousel")->GetComponent<SpecialOfferListSnap>();
  ASSERT_NE(snap, nullptr);
  EXPECT_EQ(snap->_pages, 3);
  ui::ScrollRect* scroll = snap->_scrollRect.get();
  ui::RectTransform* content = snap->_listContainerTransform.get();
  ui::PointerEventData e;
  // The drag is played by hand: begin, move the content 300 to the left, end. The velocity set
  // afterwards is the fling, and its negative sign carries the content on towards later pages.
  snap->OnBeginDrag(e);
  content->SetAnchoredPosition({-300.0f, content->anchoredPosition().y});
  snap->OnEndDrag(e);
  scroll->SetVelocity({-2500.0f, 0.0f});
  Step(3);
  EXPECT_FALSE(snap->_lerping) << "still fast: no snap yet";
  Step(240);
  // The flag is still set once the content rests on a page, so here it tells that a snap has
  // begun, not that the content is still moving.
  EXPECT_TRUE(snap->_lerping);
  const float x = content->anchoredPosition().x;
  // Page n rests at minus n item sizes. The tolerance of 1 allows for a movement that closes in on
  // its target gradually.
  EXPECT_NEAR(x, -snap->_itemSize * static_cast<float>(snap->CurrentPage()), 1.0f) << "on a page";
  EXPECT_LT(x, -300.0f) << "the fling carried it on before the snap";
}
