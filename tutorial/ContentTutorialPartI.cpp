// Part I of the content tutorial: the dino screen, ice cream, fridge food
// with a granted chest, the toilet and a bath with a second chest, the
// clothes chest with crafting and wearing, and the first minigame.
#include <cmath>

#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "home/popups/MenuPopupController.h"
#include "home/shell/EnvironmentController.h"
#include "pet/care/ConsumableBath.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/equipment/EquipmentItem.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/equipment/EquipmentSelectionController.h"
#include "pet/model/DinoIdle.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "tutorial/ContentTutorialController.h"
#include "tutorial/PopupTutorialClothesChest.h"
#include "tutorial/StepHelpers.h"

namespace Tutorial {
namespace {

using engine::SceneObject;
using UI::Equipment::EquipmentItem;
using UI::Equipment::EquipmentSelectionController;
using namespace steps;

// The grants of Part I: fridge food, then bath items.
constexpr int kFoodChest = 39;
constexpr int kBathChest = 40;
// The step 5 balance lies this far under the starting one.
constexpr int kClothesStepHardBelowStart = 5;

void Event(const char* id) { AnalyticsManager::content_tutorial_step_done(id); }

AccountData* Account() { return GameData::TryAccountData(); }
// Null while there is no game data: equipmentData() gives a reference, so the instance is checked
// first and callers get a pointer they can test.
EquipmentData* Equipment() { return GameData::Instance() ? &GameData::equipmentData() : nullptr; }

// Accepts null, so callers can pass list.get() directly after a wait. The steps call it again
// after refreshing or recentring a list, so that no ad is left showing.
void HideAds(const pet::PositionButtons* list) {
  if (!list) return;
  for (auto& ad : list->bttnsAds)
    if (SceneObject* o = ad.get()) o->SetActive(false);
}

// Takes the result of FindChild as it comes: a null object is passed over and the step goes on.
void SetShown(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetButtonInteractable(SceneObject* o, bool interactable) {
  if (!o) return;
  if (auto* button = o->GetComponent<ui::Button>()) button->interactable = interactable;
}

// Taps pass through an object that does not block pointer hits, to its
// group's children too.
void SetBlocksHits(SceneObject* o, bool blocks) {
  if (!o) return;
  // The group is added on first use and found again after that. Step 5 relies on both directions:
  // false on all the entries, then true on the chosen one.
  auto* group = o->GetComponent<ui::CanvasGroup>();
  if (!group) group = o->AddComponent<ui::CanvasGroup>();
  group->blocksRaycasts = blocks;
}

// Rewound to where it started, then stopped: the next pulse starts from the
// control's own size.
void RewindAndStop(tween::Tween& pulse) {
  pulse.Rewind();
  pulse.Kill();
}

FoodItemList* FoodListOf(SceneObject* panel) { return panel ? panel->GetComponent<FoodItemList>() : nullptr; }

// Closes the ice machine, fridge and bath selections: the kitchen screen
// also turns swiping back on, which the disabled swipe component ignores.
UI::Screens::KitchenScreen* Kitchen() { return UI::Screens::KitchenScreen::Instance(); }
UI::Screens::BathroomScreen* Bathroom() { return UI::Screens::BathroomScreen::Instance(); }

// The first slot with stock, brought to the centre: with the row held
// still, a piece the chest gave further along would lie out of reach.
ConsumableFoodItem* FirstStockedFood(FoodItemList* list, bool foodOnly) {
  if (!list) return nullptr;
  // With foodOnly, stocked slots whose row is not IsFood() are passed over too. For stocks 0, 0, 2
  // the row is centred on index 2 and that slot's piece is returned. With no match the row stays
  // where it is and the result is null.
  for (size_t i = 0; i < list->consumableFoodList.size(); ++i) {
    ConsumableFoodSlot* slot = list->consumableFoodList[i].get();
    if (slot && slot->foodTSV && slot->GetAmount() > 0 && (!foodOnly || slot->foodTSV->IsFood())) {
      list->CentreOn(static_cast<int>(i));
      HideAds(list);
      return slot->foodItem.get();
    }
  }
  return nullptr;
}

// The bath counterpart of FirstStockedFood, with no filter by kind: the first slot with any stock
// is centred and its item returned, or null when all are empty.
ConsumableBathItem* FirstStockedBath(BathItemList* list) {
  if (!list) return nullptr;
  for (size_t i = 0; i < list->consumableBathList.size(); ++i) {
    ConsumableBathSlot* slot = list->consumableBathList[i].get();
    if (slot && slot->GetAmount() > 0) {
      list->CentreOn(static_cast<int>(i));
      HideAds(list);
      return slot->bathItem.get();
    }
  }
  return nullptr;
}

}  // namespace

// The bubbles belong to the environment, not to this controller, so their listeners are removed
// here as well: the routine may be cut off before step 4 reaches its own removal.
void ContentTutorialController::OnDestroy() { StopCountingBubbles(); }

// ---- Part I ------------------------------------------------------------------------------

engine::Routine ContentTutorialController::PartI() {
  // The component itself, not the menu's flag: closing a food or bath
  // selection turns the flag back on, and swiping stays off all visit.
  if (MenuController* menu = Menu())
    if (MenuSwipeController* swipe = menu->_swipeController.get()) swipe->SetEnabled(false);
  DisableTopMenuClick();
  DisableStatBttnsClick(true);
  if (DinoIdle* idle = ActiveDino::idle()) idle->StopIdle();
  // Set on each visit, whatever the stored step. The SetNeed calls between the steps then fill the
  // needs already dealt with: resuming at step 4 gives energy 100, starvation 100, hygiene 0 and
  // mood 0.
  if (DinoData* data = ActiveDino::dinoData()) {
    data->energy = 50.0f;
    data->starvation = 65.0f;
    data->hygiene = 0.0f;
    data->mood = 0.0f;
  }
  RefreshNeeds();

  const auto& tables = TSV::Data();
  // Read once and used twice: step 2 starts with this balance, step 5 with a slightly lower one.
  const int startHard = tables.constants.start_hard;
  // Straight into the record: the balance-changed event would count these
  // as purchases or rewards. Every grant then starts from known stocks.
  if (PlayerSettings::MainTutorialStep() == 1) co_await Step1();
  // The stored step is read again for each test, so one visit runs on: Step1 stores 2 and this
  // test then passes. A step already behind fails its test and skips its preparation too, so its
  // stocks are not reset.
  if (PlayerSettings::MainTutorialStep() == 2) {
    // Ice cream is emptied along with setting the balance, so the piece that FirstStockedFood
    // finds later in step 2 is the one the player buys there.
    if (AccountData* account = Account()) account->hard = startHard;
    if (EquipmentData* equipment = Equipment())
      for (const consumable_food_tsv& row : tables.consumables_food)
        if (row.IsIceCream()) equipment->GetConsumableFoodData(row.food_id).consumableAmount = 0;
    co_await Step2();
  }
  // Outside the tests, as are the two SetNeed calls further down: a visit resumed at step 3 or
  // later has just had its energy set to 50.
  SetNeed(&DinoData::energy, 100.0f);
  if (PlayerSettings::MainTutorialStep() == 3) {
    // Emptied so that the food found after the chest popup comes from that chest. An attempt
    // broken off and repeated therefore does not pile up stocks or keep chests from the time
    // before.
    if (EquipmentData* equipment = Equipment()) {
      for (const consumable_food_tsv& row : tables.consumables_food)
        if (row.IsFood()) equipment->GetConsumableFoodData(row.food_id).consumableAmount = 0;
      equipment->chestList.clear();
    }
    co_await Step3();
  }
  SetNeed(&DinoData::starvation, 100.0f);
  if (PlayerSettings::MainTutorialStep() == 4) {
    // The same clean start for the bath items, which the second chest gives during step 4.
    if (EquipmentData* equipment = Equipment()) {
      for (const consumable_bath_tsv& row : tables.consumables_bath)
        equipment->GetConsumableBathData(row.bath_id).consumableAmount = 0;
      equipment->chestList.clear();
    }
    if (DinoData* data = ActiveDino::dinoData()) data->wcTimer.SetDateTime(ServerTime::Now());
    co_await Step4();
  }
  SetNeed(&DinoData::hygiene, 100.0f);
  if (PlayerSettings::MainTutorialStep() == 5) {
    // With a start_hard of 100, the balance here becomes 95.
    if (AccountData* account = Account()) account->hard = startHard - kClothesStepHardBelowStart;
    if (EquipmentData* equipment = Equipment()) {
      // All shards go, so that those step 5 looks for in the wardrobe come from its own clothes
      // chest.
      for (ItemData& item : equipment->itemList) item.shards = 0;
      equipment->chestList.clear();
    }
    co_await Step5();
  }
  // Step 5 stores 6 halfway, at the crafting, but this test is reached only when its routine ends.
  // In an unbroken visit the player still wears the item and leaves the wardrobe first.
  if (PlayerSettings::MainTutorialStep() == 6) co_await Step6();
}

// ---- step 1: the dino screen -------------------------------------------------------------

engine::Routine ContentTutorialController::Step1() {
  if (MenuController* menu = Menu()) {
    menu->OpenDinoScreen();
    menu->HideTopMenu();
    DisableTopMenuBttns();
    if (auto* dino = menu->dinoScreen.get()) HideDinoSelection(&dino->gameObject());
  }
  co_await engine::NextFrame{};

  StopDinoRotation();

  // The hatching's name popup.
  co_await engine::Until{AnyPopup};
  Event("1_1");
  // Stored while the popup is still open: a player who leaves now resumes at step 2 and does not
  // repeat this step.
  WriteStep(2);

  co_await engine::Until{NoPopup};
  Event("1_2");
  // Undoes the HideTopMenu above. The menu is looked up again because frames have passed since.
  if (MenuController* menu = Menu()) menu->ShowTopMenu();
  Log("Step 1 finished");
}

// ---- step 2: ice cream -------------------------------------------------------------------

engine::Routine ContentTutorialController::Step2() {
  if (MenuController* menu = Menu()) menu->OpenDinoScreen();
  DisableTopMenuBttns();
  // Keeps the player to the ice machine. The lock outlasts this step: step 3 lifts it after its
  // first popup.
  LockRoomObject(RoomSkinType::KITCHEN_FRIDGE, true);
  ShowStatBttn(NeedStatType::ENERGY);
  ShowStatBttn(NeedStatType::STARVATION);
  ShowScreenBlend();
  co_await ShowTutorialPopup("tutorial_2_1");

  Event("2_1");
  SelectStatBttn(NeedStatType::ENERGY);
  co_await engine::Until{Shown<&MenuController::kitchenScreen>};

  DisableTopMenuBttns();
  UnselectStatBttn();
  HideScreenBlend();
  co_await ShowTutorialPopup("tutorial_2_2");
  Event("2_2");
  co_await engine::Seconds{0.3f};

  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::KITCHEN_ICEMACHINE), kRoomObjectPulse);
  // Kitchen() is asked for on each poll, so a missing screen counts as a selection that is not
  // open yet.
  co_await engine::Until{[] { return Kitchen() && Kitchen()->icemachineSelectionActive(); }};

  roomPulse_.Kill();
  LockRoomObject(RoomSkinType::KITCHEN_ICEMACHINE, true);
  SceneObject* panel = Kitchen() ? Kitchen()->icemachineSelectionPanel.get() : nullptr;
  SceneObject* prices = FindChild(panel, "ShowPrices");
  // The price toggle stays hidden until tutorial_2_3 has been read, then comes back as the one
  // control to tap.
  SetShown(prices, false);
  SetShown(FindChild(panel, "Back"), false);
  StopSideScroll(panel, "FoodItemList");
  co_await engine::NextFrame{};

  panel = Kitchen() ? Kitchen()->icemachineSelectionPanel.get() : nullptr;
  // Kept as a Ref because the list is used across many waits: get() gives null once the list is
  // gone, and the later uses allow for that.
  engine::Ref<FoodItemList> list(FoodListOf(panel));
  HideAds(list.get());
  co_await engine::Seconds{1.0f};
  co_await ShowTutorialPopup("tutorial_2_3");
  Event("2_3");

  prices = FindChild(panel, "ShowPrices");
  SetShown(prices, true);
  _tween.Kill();
  _tween = StartPulse(prices, kControlPulse);
  AddBttnClickListener(prices);
  // The wait ends on the player's tap on the price toggle, which is why the listener is added just
  // before it and removed after it.
  co_await WaitBttnClick();

  // The toggle showed the prices of all three slots: only the centred one
  // is bought.
  if (FoodItemList* l = list.get())
    for (auto& buy : l->bttnsBuy) SetShown(buy.get(), false);
  RemoveBttnClickListener(prices);
  _tween.Kill();
  SetShown(prices, false);
  co_await engine::Seconds{0.5f};
  co_await ShowTutorialPopup("tutorial_2_4");
  Event("2_4");

  // The button's own handler buys on the same tap.
  SceneObject* buy = list ? list->bttnsBuy[1].get() : nullptr;
  // Index 1 of the three buy buttons belongs to the centred slot. It alone comes back after all of
  // them were hidden above.
  SetShown(buy, true);
  _tween = StartPulse(buy, kBuyButtonPulse);
  AddBttnClickListener(buy);
  co_await WaitBttnClick();

  RemoveBttnClickListener(buy);
  _tween.Kill();
  SetShown(buy, false);
  co_await ShowTutorialPopup("tutorial_2_5");
  Event("2_5");

  // Passing false drops the food filter, so the ice cream just bought is found. PartI had set all
  // the other ice creams to zero.
  ShowDragHint(FirstStockedFood(list.get(), false));
  co_await engine::Until{[] { return ConsumableFoodItem::foodBeingDragged() != nullptr; }};
  StopDragHint();
  // Added once the drag has begun, ahead of the consumption that the next wait is for.
  ListenForConsumption(NeedStatType::ENERGY);

  co_await WaitConsumption();
  if (auto* kitchen = Kitchen()) kitchen->CloseIcemachineSelection();
  // Stored only after the dino has eaten: leaving earlier repeats the step, with PartI putting
  // back the balance and the empty stocks.
  WriteStep(3);
  Log("Step 2 finished");
}

// ---- step 3: fridge food and the first chest ------------------------------------------------

engine::Routine ContentTutorialController::Step3() {
  // A resumed visit may start on another screen, so the kitchen is opened unless it already shows.
  if (MenuController* menu = Menu(); menu && !Shown<&MenuController::kitchenScreen>()) menu->OpenKitchenScreen();
  DisableTopMenuBttns();
  LockRoomObject(RoomSkinType::KITCHEN_ICEMACHINE, true);
  ShowStatBttn(NeedStatType::ENERGY);
  ShowStatBttn(NeedStatType::STARVATION);
  co_await ShowTutorialPopup("tutorial_3_1");

  Event("3_1");
  // Lifted only after the popup, so the fridge cannot be opened before it has been explained.
  LockRoomObject(RoomSkinType::KITCHEN_FRIDGE, false);
  co_await engine::Seconds{0.5f};
  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::KITCHEN_FRIDGE), kRoomObjectPulse);
  co_await engine::Until{[] { return Kitchen() && Kitchen()->fridgeSelectionActive(); }};

  roomPulse_.Kill();
  // Locked again as soon as its selection is open, since the step needs it opened just once.
  LockRoomObject(RoomSkinType::KITCHEN_FRIDGE, true);
  SceneObject* panel = Kitchen() ? Kitchen()->fridgeSelectionPanel.get() : nullptr;
  SetShown(FindChild(panel, "Back"), false);
  SetShown(FindChild(panel, "ShowPrices"), false);
  StopSideScroll(panel, "FoodItemList");
  co_await engine::NextFrame{};
  // The panel is read again after the frame instead of trusting the pointer from before it, and
  // the list is then held as a Ref for the waits that follow.
  panel = Kitchen() ? Kitchen()->fridgeSelectionPanel.get() : nullptr;
  engine::Ref<FoodItemList> list(FoodListOf(panel));
  HideAds(list.get());
  co_await engine::Seconds{1.0f};

  co_await ShowTutorialPopup("tutorial_3_2");
  Event("3_2");
  co_await engine::Seconds{0.5f};

  // The wait after this passes as soon as no popup is active, so it holds the routine only if the
  // chest's popup is already up when it is first tested.
  EquipmentManager::AddChestWithPopup(kFoodChest, 1);
  co_await engine::Until{NoPopup};
  // The stocks the chest gave show only once the slots read them again.
  if (FoodItemList* l = list.get()) l->RefreshFoodList();
  co_await engine::NextFrame{};
  HideAds(list.get());
  co_await engine::Seconds{0.5f};

  co_await ShowTutorialPopup("tutorial_3_3");
  Event("3_3");

  // True limits the search to slots whose row is IsFood(), the same test PartI used when it
  // emptied the fridge's stocks.
  ShowDragHint(FirstStockedFood(list.get(), true));
  co_await engine::Until{[] { return ConsumableFoodItem::foodBeingDragged() != nullptr; }};
  StopDragHint();
  ListenForConsumption(NeedStatType::STARVATION);

  co_await WaitConsumption();
  co_await engine::Seconds{0.5f};
  if (auto* kitchen = Kitchen()) kitchen->CloseFridgeSelection();
  WriteStep(4);
  Log("Step 3 finished");
}

// ---- step 4: the toilet, the second chest and the bath ---------------------------------------

void ContentTutorialController::CountBubbles() {
  // Earlier listeners go first: with two on the same bubble, one pop would count twice.
  StopCountingBubbles();
  EnvironmentController* environment = EnvironmentController::Instance();
  SceneObject* foam = environment ? environment->enviroBathBubble.get() : nullptr;
  if (!foam) {
    Log("no bath foam: no bubbles to pop");
    // Zero lets step 4's wait for the bubbles pass at once; without foam no pop could ever end it.
    bubblesToPop_ = 0;
    return;
  }
  // The cast drops the fraction: 10 children give 8, 7 give 5 (from 5.6) and a single one gives 0,
  // which asks for no pop at all.
  bubblesToPop_ = static_cast<int>(static_cast<float>(foam->childCount()) * kBubblesToPopShare);
  // The callbacks hold this Ref next to the plain this pointer: once the controller is gone, get()
  // is null and the counter is not touched.
  engine::Ref<engine::Component> alive(this);
  for (BathBubbleAnimation* bubble : foam->GetComponentsInChildren<BathBubbleAnimation>(true)) {
    const int id = bubble->onBubblePop.Add([alive, this] {
      if (alive.get()) --bubblesToPop_;
    });
    // The id is kept with a Ref to its bubble, so that this one listener can be removed later if
    // the bubble still exists.
    bubbleListeners_.emplace_back(engine::Ref<BathBubbleAnimation>(bubble), id);
  }
}

// Bubbles destroyed since they were listed have an empty Ref and are passed over. Clearing the
// list makes a further call do nothing, which matters because CountBubbles, step 4 and OnDestroy
// all come through here.
void ContentTutorialController::StopCountingBubbles() {
  for (auto& [bubble, id] : bubbleListeners_)
    if (BathBubbleAnimation* b = bubble.get()) b->onBubblePop.Remove(id);
  bubbleListeners_.clear();
}

engine::Routine ContentTutorialController::Step4() {
  if (MenuController* menu = Menu(); menu && !Shown<&MenuController::kitchenScreen>()) menu->OpenKitchenScreen();
  DisableTopMenuBttns();
  // The bath stays locked through the toilet part and opens only after the second chest has been
  // given.
  LockRoomObject(RoomSkinType::BATHROOM_BATH, true);
  ShowStatBttn(NeedStatType::ENERGY);
  ShowStatBttn(NeedStatType::STARVATION);
  ShowStatBttn(NeedStatType::HYGIENE);
  ShowScreenBlend();
  co_await ShowTutorialPopup("tutorial_4_1");

  Event("4_1");
  SelectStatBttn(NeedStatType::HYGIENE);
  co_await engine::Until{Shown<&MenuController::bathroomScreen>};
  DisableTopMenuBttns();
  UnselectStatBttn();
  HideScreenBlend();
  co_await ShowTutorialPopup("tutorial_4_2");
  Event("4_2");
  co_await engine::Seconds{0.5f};

  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::BATHROOM_WC), kRoomObjectPulse);
  // Waiting for the toilet to show has to come before waiting for it to go: the second wait alone
  // would pass at once.
  co_await engine::Until{EnvironmentController::WCShown};
  roomPulse_.Kill();
  // Locked while it is in use, so that the player cannot go back to it once this part is done.
  LockRoomObject(RoomSkinType::BATHROOM_WC, true);
  co_await engine::While{EnvironmentController::WCShown};
  co_await engine::Seconds{0.5f};

  co_await ShowTutorialPopup("tutorial_4_2_a");
  Event("4_2_a");
  EquipmentManager::AddChestWithPopup(kBathChest, 1);
  co_await engine::Until{NoPopup};

  LockRoomObject(RoomSkinType::BATHROOM_BATH, false);
  co_await ShowTutorialPopup("tutorial_4_3");
  Event("4_3");

  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::BATHROOM_BATH), kRoomObjectPulse);
  co_await engine::Until{EnvironmentController::BathShown};
  roomPulse_.Kill();
  LockRoomObject(RoomSkinType::BATHROOM_BATH, true);
  SceneObject* panel = Bathroom() ? Bathroom()->bathSelectionPanel.get() : nullptr;
  SetShown(FindChild(panel, "Back"), false);
  SetShown(FindChild(panel, "ShowPrices"), false);
  StopSideScroll(panel, "BathItemList");

  co_await engine::NextFrame{};
  panel = Bathroom() ? Bathroom()->bathSelectionPanel.get() : nullptr;
  // Held as a Ref, since popups and the player's drag come between here and its last use.
  engine::Ref<BathItemList> list(panel ? panel->GetComponent<BathItemList>() : nullptr);
  HideAds(list.get());
  // The stocks chest 40 gave.
  if (BathItemList* l = list.get()) l->RefreshBathList();
  co_await engine::NextFrame{};
  // Repeated because the list was refreshed after the ads were first hidden.
  HideAds(list.get());
  co_await engine::Seconds{0.5f};

  co_await ShowTutorialPopup("tutorial_4_4");
  Event("4_4");

  ShowDragHint(FirstStockedBath(list.get()));
  co_await engine::Until{[] { return ConsumableBathItem::bathBeingDragged() != nullptr; }};
  StopDragHint();
  ListenForConsumption(NeedStatType::HYGIENE);

  co_await WaitConsumption();
  // Counting starts before the next popup, so bubbles popped while that popup is up count too.
  CountBubbles();
  co_await engine::Seconds{0.5f};

  co_await ShowTutorialPopup("tutorial_4_5");
  Event("4_5");

  // The test is not for exactly zero: listeners sit on all the bubbles, so pops beyond the target
  // take the counter below it.
  co_await engine::Until{[this] { return bubblesToPop_ <= 0; }};
  StopCountingBubbles();
  if (auto* bathroom = Bathroom()) bathroom->CloseBathSelection();
  WriteStep(5);
  Log("Step 4 finished");
}

// ---- step 5: the clothes chest, the wardrobe, crafting and wearing --------------------------

engine::Routine ContentTutorialController::Step5() {
  if (MenuController* menu = Menu(); menu && !Shown<&MenuController::bathroomScreen>()) menu->OpenBathroomScreen();
  DisableTopMenuBttns();
  // Both playroom objects are locked before the player gets there. The wardrobe opens later in
  // this step, the game machine only in step 6.
  LockRoomObject(RoomSkinType::PLAYROOM_GAMEMACHINE, true);
  LockRoomObject(RoomSkinType::PLAYROOM_WARDROBE, true);
  for (NeedStatType type : {NeedStatType::ENERGY, NeedStatType::STARVATION, NeedStatType::HYGIENE, NeedStatType::MOOD})
    ShowStatBttn(type);
  ShowScreenBlend();
  co_await ShowTutorialPopup("tutorial_5_1");

  Event("5_1");
  SelectStatBttn(NeedStatType::MOOD);
  co_await engine::Until{Shown<&MenuController::playroomScreen>};
  DisableTopMenuBttns();
  UnselectStatBttn();
  HideScreenBlend();
  co_await ShowTutorialPopup("tutorial_5_1_a");
  Event("5_1_a");
  co_await engine::Seconds{0.5f};

  // The chest grants its shards as it is made, seen or not.
  MenuPopupController* popups = MenuPopupController::Instance();
  // The chest is made under the popup controller, so without one nothing is created. That case and
  // an object lacking the chest component both end in the log line, and the step goes on.
  SceneObject* chestObject =
      popups ? engine::Instantiate(tutorialClothesChestPopup, &popups->gameObject()) : nullptr;
  if (auto* chest = chestObject ? chestObject->GetComponent<PopupTutorialClothesChest>() : nullptr)
    chest->Init();
  else
    Log("no clothes chest popup: no shards are granted");
  co_await engine::Until{NoPopup};

  co_await ShowTutorialPopup("tutorial_5_2");
  Event("5_2");
  LockRoomObject(RoomSkinType::PLAYROOM_WARDROBE, false);
  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::PLAYROOM_WARDROBE), kRoomObjectPulse);
  co_await engine::Until{Shown<&MenuController::equipmentScreen>};

  roomPulse_.Kill();
  MenuController* menu = Menu();
  SceneObject* screen = menu && menu->equipmentScreen ? &menu->equipmentScreen->gameObject() : nullptr;
  // Kept in a member because the row is hidden now and needed again at the very end, when its back
  // button is the way out.
  _bttns = FindChild(screen, "Bttns");
  SetShown(_bttns.get(), false);
  StopSideScroll(screen, "ItemList");
  SceneObject* filters = FindChild(screen, "ItemFilters");
  if (filters)
    for (auto* button : filters->GetComponentsInChildren<ui::Button>(true)) button->interactable = false;
  co_await engine::Seconds{0.5f};
  co_await ShowTutorialPopup("tutorial_5_3");
  Event("5_3");

  // front() needs at least one child, hence the count check. Without a filter the pointer stays
  // null and is passed on as such.
  SceneObject* firstFilter = filters && filters->childCount() > 0 ? filters->children().front() : nullptr;
  // All the filter buttons were switched off above, so this is the only one that reacts. It is
  // switched off again after its tap.
  SetButtonInteractable(firstFilter, true);
  _tween.Kill();
  _tween = StartPulse(firstFilter, kItemFilterPulse);
  AddBttnClickListener(firstFilter);
  co_await WaitBttnClick();

  RemoveBttnClickListener(firstFilter);
  _tween.Kill();
  SetButtonInteractable(firstFilter, false);
  _equipmentSelection = EquipmentSelectionController::Instance();
  EquipmentItem* head = nullptr;
  if (EquipmentSelectionController* wardrobe = _equipmentSelection.get()) {
    // Only the chosen entry takes a tap, and only when the step asks.
    for (auto& ref : wardrobe->equipmentItemList)
      if (EquipmentItem* entry = ref.get()) SetBlocksHits(&entry->gameObject(), false);
    if (EquipmentItem* empty = wardrobe->equipmentItemTemplate.get()) SetBlocksHits(&empty->gameObject(), false);
    for (auto& ref : wardrobe->equipmentItemList) {
      EquipmentItem* entry = ref.get();
      // List order decides: the first entry with an item, enough shards and type HEAD is taken,
      // and later matches are ignored. If there is none, head stays null and the step goes on
      // without a selection.
      if (entry && entry->item && entry->HasEnoughShards() && entry->item->type() == ItemType::HEAD) {
        head = entry;
        break;
      }
    }
    if (head)
      wardrobe->SetCurrentSelectedItem(*head);
    else
      Log("no HEAD entry with enough shards: nothing is selected");
  }
  // head is a plain pointer, fit for use only until the next wait. After that the step goes
  // through this Ref, which reads as null if the entry has been destroyed.
  engine::Ref<EquipmentItem> entry(head);
  _object = head ? &head->gameObject() : nullptr;
  co_await engine::NextFrame{};

  EquipmentSelectionController* wardrobe = _equipmentSelection.get();
  SceneObject* buy = wardrobe ? wardrobe->bttnItemBuy.get() : nullptr;
  // The bar is the parent of the buy button. Hiding it whole keeps the player from crafting before
  // the chosen entry has been tapped.
  SceneObject* bar = buy ? buy->parent() : nullptr;
  SetShown(bar, false);
  co_await engine::Seconds{0.5f};
  co_await ShowTutorialPopup("tutorial_5_4");
  Event("5_4");

  SceneObject* chosen = entry ? &entry->gameObject() : nullptr;
  _tween.Kill();
  _tween = StartPulse(chosen, kRoomObjectPulse);
  // Undoes the pass-through for the chosen entry alone, so the others still let taps go by.
  SetBlocksHits(chosen, true);
  AddBttnClickListener(chosen);
  co_await WaitBttnClick();
  RemoveBttnClickListener(chosen);
  // The entry stays on screen after its tap. Killed in mid-pulse without the rewind, it could keep
  // a changed size.
  RewindAndStop(_tween);

  // The wardrobe, its button and the bar are looked up again after the waits, as the pointers from
  // before may no longer hold.
  wardrobe = _equipmentSelection.get();
  buy = wardrobe ? wardrobe->bttnItemBuy.get() : nullptr;
  bar = buy ? buy->parent() : nullptr;
  SetShown(bar, true);
  co_await ShowTutorialPopup("tutorial_5_5");
  Event("5_5");
  _tween = StartPulse(bar, kControlPulse);
  // The whole bar pulses, but the tap is listened for on the button inside it.
  AddBttnClickListener(buy);
  co_await WaitBttnClick();
  RemoveBttnClickListener(buy);
  RewindAndStop(_tween);

  // Crafted: a player who leaves now resumes at the arcade.
  WriteStep(6);
  co_await ShowTutorialPopup("tutorial_5_6");
  Event("5_6");
  wardrobe = _equipmentSelection.get();
  SceneObject* wear = wardrobe ? wardrobe->bttnItemSelect.get() : nullptr;
  _tween = StartPulse(wear ? wear->parent() : nullptr, kControlPulse);
  AddBttnClickListener(wear);
  co_await WaitBttnClick();
  RemoveBttnClickListener(wear);
  RewindAndStop(_tween);

  co_await ShowTutorialPopup("tutorial_6_1");
  Event("6_1");
  if (SceneObject* row = _bttns.get()) {
    row->SetActive(true);
    // All the children go off before the last one, the back button, comes on. With two tabs and a
    // back button, only the back button is left, so the tabs cannot be used on the way out.
    for (SceneObject* child : row->children()) child->SetActive(false);
    if (row->childCount() > 0) {
      SceneObject* back = row->children().back();
      back->SetActive(true);
      _object = back;
      _tween = StartPulse(back, kControlPulse);
    }
  }
  // Ends when the equipment screen no longer shows, however it was closed, so no click listener is
  // needed on the back button.
  co_await engine::Until{[] { return !Shown<&MenuController::equipmentScreen>(); }};
  _tween.Kill();
  // No step is stored here, as 6 was already written when the item was crafted.
  Log("Step 5 finished");
}

// ---- step 6: the first minigame -----------------------------------------------------------------

engine::Routine ContentTutorialController::Step6() {
  if (MenuController* menu = Menu(); menu && !Shown<&MenuController::playroomScreen>()) menu->OpenPlayroomScreen();
  DisableTopMenuBttns();
  // Step 5 left the wardrobe unlocked, and this locks it again. The game machine is locked just
  // until tutorial_6_2 has been read.
  LockRoomObject(RoomSkinType::PLAYROOM_WARDROBE, true);
  LockRoomObject(RoomSkinType::PLAYROOM_GAMEMACHINE, true);
  for (NeedStatType type : {NeedStatType::ENERGY, NeedStatType::STARVATION, NeedStatType::HYGIENE, NeedStatType::MOOD})
    ShowStatBttn(type);
  co_await engine::Seconds{0.5f};

  co_await ShowTutorialPopup("tutorial_6_2");
  Event("6_2");
  LockRoomObject(RoomSkinType::PLAYROOM_GAMEMACHINE, false);
  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::PLAYROOM_GAMEMACHINE), kRoomObjectPulse);
  co_await engine::Until{ArcadeShown};

  roomPulse_.Kill();
  // The ORB tile is moved before the popup, so it is in place by the time its play button is
  // singled out below.
  PutTileFirst(MinigameType::ORB);
  co_await ShowTutorialPopup("tutorial_6_3");
  Event("6_3");

  ShowScreenBlend();
  SelectMinigamePlayBttn(MinigameType::ORB);
  // The arcade loading popup the tile opens: the minigame scene replaces the
  // home a frame later, so the step is stored now.
  co_await engine::Until{AnyPopup};
  // Step 7 is the one PartII looks for, on the summary panel. It is written before the clean-up,
  // so a scene change during those calls cannot lose it.
  WriteStep(7);
  UnselectMinigamePlayBttn();
  HideScreenBlend();
  Log("Step 6 finished");
}

}  // namespace Tutorial
