// Care on the real home: feeding from the fridge by dragging a piece onto the
// dino, the bath with its foam and a level-up that waits for the bath to
// close, the toilet on the server clock, and buying without enough currency.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/ItemView.h"
#include "libs/Ads/AdSystem.h"
#include "libs/Ads/MockAdClient.h"
#include "home/shell/MenuController.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupSetUps.h"
#include "pet/model/ActiveDino.h"
#include "pet/care/ConsumableLists.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/care/NeedStatisticButton.h"
#include "pet/PetHooks.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFind.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace {

constexpr const char* kKitchen = "HomeCanvas/Screens/Kitchen/";
constexpr const char* kFridge = "HomeCanvas/Screens/Kitchen/FoodDropdown/FridgeSelection/";
constexpr const char* kBathroom = "HomeCanvas/Screens/Bathroom/";
constexpr const char* kBath = "HomeCanvas/Screens/Bathroom/BathSelection/";

// The object must exist and have a RectTransform: the result is used without a check.
glm::vec2 CentreOf(engine::SceneObject* o) { return ui::GetRectTransform(o)->screenCenter(); }
// A missing object is recorded as a failure and gives (0, 0), so the test carries on without
// dereferencing null. ASSERT_NE cannot be used here because it needs a function returning void.
glm::vec2 CentreOf(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? CentreOf(o) : glm::vec2(0.0f);
}

using TestWarnPopup = scenario::RecordingWarnPopup;

// Each test gets its own fixture and so boots its own game, with flyIns starting empty. The
// helpers drive the interface through h as a finger would, while the tests set needs, stock and
// clocks directly on the model.
class PetCare : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper only leaves that helper. The wrapper makes it end SetUp
    // too, so nothing below runs on a home that failed to boot.
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
    ASSERT_TRUE(h.RunUntilReal([] { return ServerTime::HasFirstReading(); }, 30, "the server clock"));
    hometest::RegisterTestTemplates();
    // The journal and the popup records outlive a single test. Emptying them here lets the tests
    // count entries from zero.
    hometest::journal() = hometest::Journal{};
    TestWarnPopup::Register();
    TestWarnPopup::Forget();
    // A new game starts with an egg, whose needs are full at 1: hatch it, as
    // the hatching screen would, and show its model.
    dino = scenario::HatchedActiveDino(h);
    ASSERT_NE(dino, nullptr);
    ASSERT_EQ(dino->dinoAge(), DinoAge::CHILD);
    // Count the fly-ins the care asks for, and still show them.
    auto flyIn = pet::Hooks().animateExpFlyIn;
    // The earlier hook is captured by value, so it still runs after the amount is recorded. It may
    // be unset, hence the check.
    pet::Hooks().animateExpFlyIn = [this, flyIn](glm::vec3 from, float amount) {
      flyIns.push_back(amount);
      if (flyIn) flyIn(from, amount);
    };
  }

  // Press, move in two steps, release: an engine drag from `from` to `to`.
  void Drag(glm::vec2 from, glm::vec2 first, glm::vec2 to, const std::function<void()>& whileHeld = {}) {
    // Every input event gets its own frame, so press, first move, second move and release are seen
    // apart. The first move sets the direction of the gesture: upward lifts a piece, sideways
    // scrolls. whileHeld runs after the last move and before the release, the moment when the drag
    // copy and the bubble can be observed.
    ui::Input::PointerDown(from);
    h.Step();
    ui::Input::PointerMove(first);
    h.Step();
    ui::Input::PointerMove(to);
    h.Step();
    if (whileHeld) whileHeld();
    ui::Input::PointerUp(to);
    h.Step();
  }

  // Returns null when the panel or its list is missing, so callers assert the result before using
  // it.
  FoodItemList* OpenFridge() {
    EXPECT_TRUE(h.Tap(std::string(kKitchen) + "FridgeButton"));
    h.StepSeconds(1.0);  // the pieces have popped in and the carousel settled
    // The constant ends in a slash so that child names can be appended. Dropping that last
    // character gives the path of the panel itself.
    engine::SceneObject* panel = ui::FindByPath(std::string(kFridge).substr(0, std::string(kFridge).size() - 1));
    return panel ? panel->GetComponent<FoodItemList>() : nullptr;
  }

  // The free piece is drawn among fridge and ice-machine rows: draw until it
  // is one of the fridge's, and page the fridge to it (set-up, as a swipe
  // would). Its index in the fridge, or -1.
  int CentreTheFreeFoodPiece(FoodItemList* fridge) {
    int claimable = -1;
    // The draw is random, so the loop is bounded: after 200 draws without a match the result stays
    // -1 and the caller's assertion fails instead of the test hanging.
    for (int attempt = 0; attempt < 200 && claimable < 0; ++attempt) {
      PlayerSettings::SetFreeAdsFoodID();
      const int freeID = PlayerSettings::GetFreeAdsFoodID();
      for (size_t i = 0; i < fridge->consumableFoodList.size(); ++i)
        if (fridge->consumableFoodList[i]->foodTSV->food_id == freeID) claimable = static_cast<int>(i);
    }
    if (claimable < 0) return -1;
    // Pages run two ahead of the list index: piece 0 is centred on page 2, piece 3 on page 5.
    fridge->_itemView->GetComponent<ItemView>()->SetPage(claimable + 2);
    h.StepSeconds(1.0);
    return claimable;
  }

  // The mock ad is up: the reward ticked, then closed.
  void WatchTheMockAd() {
    // The assertions here only leave this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    // The reward has to be ticked before closing, and the two frames at the end come before the
    // caller looks at the stock.
    ASSERT_TRUE(
        h.RunUntil([] { return ui::FindByPath("MockAdView/Window/Options/Reward") != nullptr; }, 120, "the mock ad"));
    ASSERT_TRUE(h.Tap("MockAdView/Window/Options/Reward"));
    ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
    h.Step(2);
  }

  // Looks up the clip for the trigger and searches the whole log, so a play from earlier in the
  // test counts too. The feeding test clears the log first to get a fresh answer.
  bool Played(const std::string& trigger) {
    std::string clip = AudioManager::GetClip(trigger);
    for (const auto& r : audio::AudioLog::Played())
      if (r.clip == clip) return true;
    return false;
  }

  // Declared first and therefore destroyed last, after flyIns. The dino pointer is borrowed from
  // the running game and is not deleted here.
  harness::GameHarness h;
  Dedu* dino = nullptr;
  std::vector<float> flyIns;
};

}  // namespace

TEST_F(PetCare, FeedingByAnUpwardDragOntoTheDino) {
  FoodItemList* fridge = OpenFridge();
  ASSERT_NE(fridge, nullptr);
  EXPECT_FALSE(MenuController::Instance()->IsSwipeEnabled()) << "the home is locked";
  EXPECT_FALSE(HomeDinoAvatarController::Instance()->tappingEnabled);
  ASSERT_GE(fridge->consumableFoodList.size(), 2u);
  ConsumableFoodSlot* slot = fridge->consumableFoodList[0].get();  // the centre of the first page
  const consumable_food_tsv& row = *slot->foodTSV;
  // Stocked before the count is read, so there is a piece to drag and the count can fall by one.
  EquipmentManager::AddConsumableFood(row.food_id, 2);
  const int stock = slot->GetAmount();
  DinoData& d = dino->data();
  // Both needs start low so that the full gains fit; the sums checked below are exact and leave no
  // room for a cap at the maximum.
  d.starvation = 20;
  d.energy = 50;
  const std::string energyStamp = d.energyTimer.text();
  audio::AudioLog::Clear();
  NeedStatisticButton* bar = NeedStatisticButton::Find(NeedStatType::STARVATION);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->statAddInfo);

  const glm::vec2 piece = CentreOf(&slot->foodItem->gameObject());
  const glm::vec2 target = CentreOf(std::string(kFridge) + "FoodDropTarget");
  ASSERT_GT(target.y, piece.y + 100.0f) << "the dino stands above the carousel";
  bool bubbleWhileHeld = false;
  // The two clock readings bracket the meal. If the drag starts at 12:00:05.8 and the stamp reads
  // 12:00:05, the difference is -0.8 s, inside the allowed second.
  const DateTime beforeTheDrag = ServerTime::Now();
  Drag(piece, piece + glm::vec2(0.0f, 40.0f), target, [&] {
    bubbleWhileHeld = bar->statAddInfo->gameObject().activeSelf();
    EXPECT_TRUE(fridge->dragCopy->gameObject().activeSelf());
    EXPECT_EQ(ConsumableFoodItem::foodBeingDragged(), slot->foodItem.get());
  });
  const DateTime afterTheDrag = ServerTime::Now();
  EXPECT_TRUE(bubbleWhileHeld) << "the bar shows what the piece adds";
  EXPECT_EQ(slot->GetAmount(), stock - 1);
  EXPECT_FLOAT_EQ(d.starvation, 20 + row.starvation_add);
  EXPECT_FLOAT_EQ(d.energy, 50 + row.energy_add);
  // The stamp keeps whole seconds: the meal's time rounded down, so up to a
  // second before the drag began, never after it ended.
  EXPECT_GT((*d.starvationTimer.dateTime - beforeTheDrag).TotalSeconds(), -1.0)
      << "the next fullness drop a whole interval from the meal";
  EXPECT_LE((*d.starvationTimer.dateTime - afterTheDrag).TotalSeconds(), 0.0);
  EXPECT_EQ(d.energyTimer.text(), energyStamp) << "a gain of energy leaves its drop alone";
  // Comparing with a one-element vector also proves that the meal asked for a single fly-in.
  EXPECT_EQ(flyIns, std::vector<float>{row.experience_add});
  EXPECT_TRUE(Played("Eats"));
  // Read directly after the drag's last frame, while the eating state is still current; the half
  // second below comes later for that reason.
  EXPECT_EQ(HomeDinoAvatarController::Instance()->currentAvatar->animator()->GetCurrentStateName(), "home_eating");
  EXPECT_FALSE(fridge->dragCopy->gameObject().activeSelf());
  h.StepSeconds(0.5);
  EXPECT_FALSE(bar->statAddInfo->gameObject().activeSelf()) << "the bubble goes with the drag";
  EXPECT_EQ(ConsumableFoodItem::foodBeingDragged(), nullptr);
}

TEST_F(PetCare, ASidewaysDragScrollsAndANearlyFullDinoRefuses) {
  FoodItemList* fridge = OpenFridge();
  ASSERT_NE(fridge, nullptr);
  ConsumableFoodSlot* slot = fridge->consumableFoodList[0].get();
  // With a piece in stock, the unchanged counts below result from the gesture or the refusal and
  // not from an empty slot.
  EquipmentManager::AddConsumableFood(slot->foodTSV->food_id, 1);
  const int stock = slot->GetAmount();
  ItemView* view = fridge->_itemView.get() ? fridge->_itemView->GetComponent<ItemView>() : nullptr;
  ASSERT_NE(view, nullptr);
  // Page 2 is where piece 0 is centred, so the piece pressed below is on screen.
  ASSERT_EQ(view->currentPage(), 2);

  const glm::vec2 piece = CentreOf(&slot->foodItem->gameObject());
  // A slow sideways drag of one page, held still before the release so the
  // carousel does not fling on.
  ui::Input::PointerDown(piece);
  h.Step();
  // Ten moves of 30 add up to 300 to the left, one per frame.
  for (int i = 1; i <= 10; ++i) {
    ui::Input::PointerMove(piece + glm::vec2(-30.0f * static_cast<float>(i), 0.0f));
    h.Step();
  }
  // Checked while the finger is still down, since a release would end a pick-up and hide it.
  EXPECT_EQ(ConsumableFoodItem::foodBeingDragged(), nullptr) << "nothing is picked up";
  h.Step(10);
  ui::Input::PointerUp(piece + glm::vec2(-300.0f, 0.0f));
  h.StepSeconds(1.0);
  EXPECT_EQ(view->currentPage(), 3) << "the carousel moved on one page";
  EXPECT_EQ(slot->GetAmount(), stock);
  EXPECT_FALSE(fridge->dragCopy->gameObject().activeSelf());

  // Back to the first page, then a dino 2.5 below its maximum: refused.
  view->SetPage(2);
  h.StepSeconds(1.0);
  DinoData& d = dino->data();
  d.starvation = dino->starvation_max() - 2.5f;
  const glm::vec2 again = CentreOf(&slot->foodItem->gameObject());
  Drag(again, again + glm::vec2(0.0f, 40.0f), CentreOf(std::string(kFridge) + "FoodDropTarget"));
  EXPECT_EQ(slot->GetAmount(), stock);
  EXPECT_FLOAT_EQ(d.starvation, dino->starvation_max() - 2.5f);
  // Covers both gestures of this test: neither the scroll nor the refused meal gave experience.
  EXPECT_TRUE(flyIns.empty());
}

TEST_F(PetCare, BathFoamAndALevelUpThatWaitsForTheBathToClose) {
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/BathroomButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap(std::string(kBathroom) + "BathButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(EnvironmentController::BathShown());
  engine::SceneObject* panel = ui::FindByPath(std::string(kBath).substr(0, std::string(kBath).size() - 1));
  BathItemList* list = panel ? panel->GetComponent<BathItemList>() : nullptr;
  ASSERT_NE(list, nullptr);
  ConsumableBathSlot* slot = list->consumableBathList[0].get();
  EquipmentManager::AddConsumableBath(slot->bathTSV->bath_id, 1);
  const int stock = slot->GetAmount();
  dino->data().hygiene = 10;
  EnvironmentController* environment = EnvironmentController::Instance();
  // The foam has to be off beforehand, or finding it on after the drag would prove nothing.
  ASSERT_FALSE(environment->enviroBathBubble->activeSelf());

  const glm::vec2 piece = CentreOf(&slot->bathItem->gameObject());
  Drag(piece, piece + glm::vec2(0.0f, 40.0f), CentreOf(std::string(kBath) + "BathDropTarget"));
  EXPECT_EQ(slot->GetAmount(), stock - 1);
  EXPECT_FLOAT_EQ(dino->data().hygiene, 10 + slot->bathTSV->hygiene_add);
  EXPECT_TRUE(environment->enviroBathBubble->activeSelf()) << "the foam of the bath item";
  EXPECT_TRUE(Played("Wash"));

  // A level-up while bathing: its popup waits.
  const int level = dino->level();
  // The missing experience plus one crosses the threshold: with 30 of 100, 71 are added. It is
  // worked out from the current value because the bath item may already have given some.
  ActiveDino::AddExperience(dino->experienceTSV()->experience_max - dino->experience() + 1);
  ASSERT_GT(dino->level(), level);
  h.StepSeconds(1.0);
  EXPECT_FALSE(UI::Popups::PopupManager::AnyPopupActive());
  // The journal would also show a popup that opened and closed again within the second, which the
  // check above would miss.
  EXPECT_TRUE(hometest::journal().opened.empty());

  ASSERT_TRUE(h.Tap(std::string(kBath) + "BackButton"));
  ASSERT_TRUE(h.RunUntil([] { return !hometest::journal().opened.empty(); }, 300, "the level-up popup"));
  EXPECT_EQ(hometest::journal().opened.front(), "level " + std::to_string(dino->level()));
  EXPECT_FALSE(EnvironmentController::BathShown());
}

TEST_F(PetCare, TheToiletPlaysItsAnimationThenCoolsDownOnTheServerClock) {
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/BathroomButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(ActiveDino::CanUseWC());
  ASSERT_TRUE(h.Tap(std::string(kBathroom) + "WCButton"));
  // Read after the tap, while the cooldown was stamped during it. The one-second tolerance below
  // absorbs that gap and any rounding of the stamp.
  const DateTime usedAt = ServerTime::Now();
  EnvironmentController* environment = EnvironmentController::Instance();
  EXPECT_TRUE(EnvironmentController::WCShown());
  EXPECT_FALSE(environment->isDinoAvatarShown()) << "the dino is away during the animation";
  EXPECT_TRUE(Played("UseToilet"));
  ASSERT_TRUE(h.RunUntil([] { return !EnvironmentController::WCShown(); }, 600, "the toilet animation"));
  EXPECT_TRUE(environment->isDinoAvatarShown()) << "and shown again after it";

  DinoData& d = dino->data();
  ASSERT_TRUE(d.wcTimer.IsInitialized());
  const TimeSpan cooldown = TimeSpan::FromMinutes(TSV::Data().constants.wc_cooldown);
  EXPECT_NEAR((*d.wcTimer.dateTime - usedAt).TotalSeconds(), cooldown.TotalSeconds(), 1.0);
  EXPECT_FALSE(ActiveDino::CanUseWC());
  // The tap itself must still land: the button stays reachable during the cooldown, and only its
  // action is withheld.
  ASSERT_TRUE(h.Tap(std::string(kBathroom) + "WCButton"));
  EXPECT_FALSE(EnvironmentController::WCShown()) << "cooling down: the button does nothing";

  // The server clock reaches the stored time: ready again, exactly then.
  const double left = (*d.wcTimer.dateTime - ServerTime::Now()).TotalSeconds();
  // Stops two seconds short so that the frame stepped next cannot carry the clock past the end:
  // with 600 s left it moves 598.
  h.AdvanceClocks(left - 2.0);
  h.Step();
  EXPECT_FALSE(ActiveDino::CanUseWC());
  // Set directly, with no frame before the check, so the clock stays at exactly this value. One
  // millisecond early is refused, and equality with the stored time, tried next, is enough.
  ServerTime::Instance()->serverTime = *d.wcTimer.dateTime - TimeSpan::FromSeconds(0.001);
  EXPECT_FALSE(ActiveDino::CanUseWC());
  ServerTime::Instance()->serverTime = *d.wcTimer.dateTime;
  EXPECT_TRUE(ActiveDino::CanUseWC());
}

TEST_F(PetCare, BuyingWithTooLittleCurrencyAsksForThePopupAndChangesNothing) {
  FoodItemList* fridge = OpenFridge();
  ASSERT_NE(fridge, nullptr);
  ShopManager* shop = ShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  // Debiting the whole balance leaves exactly 0, so any piece with a price is out of reach.
  shop->DebitBalance(shop->GetBalance(CurrencyType::SOFT), CurrencyType::SOFT);
  ASSERT_EQ(shop->GetBalance(CurrencyType::SOFT), 0);
  ConsumableFoodSlot* centre = fridge->consumableFoodList[0].get();
  const int stock = centre->GetAmount();
  const consumable_food_tsv& row = *centre->foodTSV;
  // The expected popup request below names the soft currency, which holds only for a piece without
  // a hard price.
  ASSERT_EQ(row.food_hard, 0) << "a soft-currency piece";

  ASSERT_TRUE(h.Tap(std::string(kFridge) + "ShowPricesButton"));
  h.StepSeconds(0.6);
  // Index 1 is the centre of the visible buttons, the same piece that BuyCentre buys.
  EXPECT_EQ(fridge->bttnsBuyPriceText[1]->text, std::to_string(row.food_soft));
  ASSERT_TRUE(h.Tap(std::string(kFridge) + "BuyCentre"));
  // One request is expected, with amount and currency. At a balance of 0 the price and the
  // shortfall are the same number.
  EXPECT_EQ(TestWarnPopup::asked(),
            (std::vector<std::pair<int, int>>{{row.food_soft, static_cast<int>(CurrencyType::SOFT)}}));
  EXPECT_EQ(centre->GetAmount(), stock);
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), 0);
}

TEST_F(PetCare, AFreePieceWithNoAdReadyOpensTheNoAdPopupAndGivesNothing) {
  FoodItemList* fridge = OpenFridge();
  ASSERT_NE(fridge, nullptr);
  const int claimable = CentreTheFreeFoodPiece(fridge);
  // Must come before the casts to size_t below: -1 would turn into a huge index.
  ASSERT_GE(claimable, 0);
  ASSERT_TRUE(fridge->bttnsAds[1]->activeSelf()) << "the centre piece can be had for an ad";
  const int stock = fridge->consumableFoodList[static_cast<size_t>(claimable)]->GetAmount();
  // Set-up: the network has no ad loaded.
  auto* mock = dynamic_cast<ZNT::Ads::MockAdClient*>(ZNT::Ads::AdSystem::Client());
  // The cast gives null if the active client is of another type, so this guards the write below.
  ASSERT_NE(mock, nullptr);
  // Switched off only after the ad button was seen, so the tap meets an offer whose ad is no
  // longer there.
  mock->IsAdAvailable = false;
  ASSERT_TRUE(h.Tap(std::string(kFridge) + "AdCentre"));
  EXPECT_EQ(TestWarnPopup::infos().size(), 1u) << "the factory's no-ad popup";
  EXPECT_EQ(fridge->consumableFoodList[static_cast<size_t>(claimable)]->GetAmount(), stock);
  // -1 means no piece is waiting for an ad. The selection is cleared after a refusal here and
  // after a grant in the next test.
  EXPECT_EQ(fridge->_selectedFoodID, -1);
}

TEST_F(PetCare, AFreeFoodAndAFreeBathPieceAreGrantedAfterTheAd) {
  FoodItemList* fridge = OpenFridge();
  ASSERT_NE(fridge, nullptr);
  const int claimable = CentreTheFreeFoodPiece(fridge);
  ASSERT_GE(claimable, 0);
  ConsumableFoodSlot* food = fridge->consumableFoodList[static_cast<size_t>(claimable)].get();
  const int foodID = food->foodTSV->food_id;
  const int foodStock = EquipmentManager::GetConsumableFoodCount(foodID);
  ASSERT_TRUE(h.Tap(std::string(kFridge) + "AdCentre"));
  EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(foodID), foodStock) << "only after the ad";
  ASSERT_NO_FATAL_FAILURE(WatchTheMockAd());
  EXPECT_EQ(EquipmentManager::GetConsumableFoodCount(foodID), foodStock + 1);
  EXPECT_TRUE(TestWarnPopup::infos().empty()) << "no no-ad popup";
  EXPECT_EQ(fridge->_selectedFoodID, -1);
  // The fridge is closed first because an open one locks the home, and the bathroom is reached
  // through the home's menu.
  ASSERT_TRUE(h.Tap(std::string(kFridge) + "BackButton"));
  h.StepSeconds(1.0);

  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/BathroomButton"));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap(std::string(kBathroom) + "BathButton"));
  h.StepSeconds(1.0);
  engine::SceneObject* panel = ui::FindByPath(std::string(kBath).substr(0, std::string(kBath).size() - 1));
  BathItemList* bath = panel ? panel->GetComponent<BathItemList>() : nullptr;
  ASSERT_NE(bath, nullptr);
  // The free bath piece is taken as already drawn, with no redraw as for food, so it has to be in
  // this list; the assertion on index below checks that before paging.
  const int bathID = PlayerSettings::GetFreeAdsBathID();
  int index = -1;
  for (size_t i = 0; i < bath->consumableBathList.size(); ++i)
    if (bath->consumableBathList[i]->bathTSV->bath_id == bathID) index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  // Set-up: page to the free piece, as a swipe would.
  bath->_itemView->GetComponent<ItemView>()->SetPage(index + 2);
  h.StepSeconds(1.0);
  const int bathStock = EquipmentManager::GetConsumableBathCount(bathID);
  ASSERT_TRUE(h.Tap(std::string(kBath) + "AdCentre"));
  ASSERT_NO_FATAL_FAILURE(WatchTheMockAd());
  // Exactly one more than before the ad, counted by id in the equipment and not read from the
  // slot.
  EXPECT_EQ(EquipmentManager::GetConsumableBathCount(bathID), bathStock + 1);
  EXPECT_TRUE(TestWarnPopup::infos().empty());
}
