/*
 * Leads the player through four steps, each a coroutine that prepares a screen, waits for the
 * player to do one thing after another and stores the number of the next step. Run puts the dino's
 * needs at fixed values and then tests the stored step before each routine, so a visit enters at
 * the stored step and falls through to the last. The routines poll the game's state instead of
 * being called back by it. They share roomPulse_, which is killed before a new pulse is put in it.
 */
#include "tutorial/BasicTutorialController.h"

#include "tutorial/StepHelpers.h"

#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "home/decoration/AdjustableRoomSkin.h"
#include "home/dino/DinoScreen.h"
#include "home/dino/DinoSelectionPanel.h"
#include "home/popups/PopupManager.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/shell/RoomScreens.h"
#include "home/TutorialControllers.h"
#include "minigames/framework/ArcadeMinigameBox.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/model/ActiveDino.h"
#include "platform/ui/ScrollRect.h"

namespace Tutorial {
namespace {

using engine::SceneObject;
using namespace steps;

}  // namespace

void BasicTutorialController::Start() {
  // A duplicate must not start the routine: two of them would drive the same screen and both write
  // the stored step.
  if (isDuplicate()) return;
  StartRoutine(Run());
}

// The stored step is read again before each test, not kept in a variable. Starting at 1, Step1
// stores 2 and the next test passes; resuming at 3, the first two tests fail and Step3 is the
// first to run.
engine::Routine BasicTutorialController::Run() {
  if (MenuController* menu = Menu()) menu->EnableSwipe(false);
  DisableTopMenuClick();
  DisableStatBttnsClick();
  // These values are set on each visit, whatever the stored step. The SetNeed calls below then
  // raise what earlier steps have filled: resuming at step 4 gives starvation 100, hygiene 100 and
  // mood 0.
  if (DinoData* data = ActiveDino::dinoData()) {
    data->energy = 100.0f;
    data->starvation = 65.0f;
    data->hygiene = 50.0f;
    data->mood = 0.0f;
  }
  RefreshNeeds();
  // Straight into the record: the balance-changed event would count it as
  // a purchase or a reward.
  if (AccountData* account = GameData::TryAccountData()) account->hard = kTutorialHard;

  if (PlayerSettings::MainTutorialStep() == 1) co_await Step1();
  if (PlayerSettings::MainTutorialStep() == 2) {
    // equipmentData() gives a reference, so the instance is checked first. The stock is assigned
    // and not added, so repeating step 2 starts with 3 again and never with 6.
    if (GameData::Instance()) {
      EquipmentData& equipment = GameData::equipmentData();
      equipment.GetConsumableFoodData(kTutorialFoodID).consumableAmount = kTutorialStock;
      equipment.GetConsumableBathData(kTutorialBathID).consumableAmount = kTutorialStock;
    }
    co_await Step2();
  }
  // Outside the test above, so that it also reaches a visit resumed after step 2, whose starvation
  // was just set to 65.
  SetNeed(&DinoData::starvation, 100.0f);
  if (PlayerSettings::MainTutorialStep() == 3) co_await Step3();
  SetNeed(&DinoData::hygiene, 100.0f);
  if (PlayerSettings::MainTutorialStep() == 4) co_await Step4();
}

engine::Routine BasicTutorialController::Step1() {
  MenuController* menu = Menu();
  if (menu) menu->OpenDinoScreen();
  DisableTopMenuClick();
  DisableTopBttns();
  if (menu) {
    menu->HideTopMenu();
    if (auto* dino = menu->dinoScreen.get()) HideDinoSelection(&dino->gameObject());
  }
  co_await engine::NextFrame{};

  StopDinoRotation();

  // The hatching's name popup.
  co_await engine::Until{AnyPopup};
  AnalyticsManager::basic_tutorial_step_done(1, 1);
  // Stored while the popup is still open: a player who leaves now resumes at step 2.
  WriteStep(2);

  co_await engine::Until{[] { return !AnyPopup(); }};
  AnalyticsManager::basic_tutorial_step_done(1, 2);
  // The menu is looked up again, as frames have passed since the pointer at the top was taken.
  if (MenuController* m = Menu()) m->ShowTopMenu();
  Log("Step 1 finished");
}

engine::Routine BasicTutorialController::Step2() {
  if (MenuController* menu = Menu(); menu && !Shown<&MenuController::dinoScreen>()) menu->OpenDinoScreen();
  DisableTopMenuClick();
  DisableTopBttns();
  LockRoomObject(RoomSkinType::KITCHEN_ICEMACHINE, true);
  EnableStatBttn(NeedStatType::ENERGY);
  EnableStatBttn(NeedStatType::STARVATION);
  ShowScreenBlend();
  SelectStatBttn(NeedStatType::STARVATION);

  co_await engine::Until{Shown<&MenuController::kitchenScreen>};
  AnalyticsManager::basic_tutorial_step_done(2, 1);
  DisableTopBttns();
  UnselectStatBttn();
  HideScreenBlend();
  co_await engine::Seconds{0.5f};

  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::KITCHEN_FRIDGE), kRoomObjectPulse);
  // The kitchen is asked for on each poll, so a missing screen just counts as not open yet.
  co_await engine::Until{[] {
    auto* kitchen = UI::Screens::KitchenScreen::Instance();
    return kitchen && kitchen->fridgeSelectionActive();
  }};

  roomPulse_.Kill();
  AnalyticsManager::basic_tutorial_step_done(2, 2);
  LockRoomObject(RoomSkinType::KITCHEN_FRIDGE, true);
  auto* kitchen = UI::Screens::KitchenScreen::Instance();
  SceneObject* panel = kitchen ? kitchen->fridgeSelectionPanel.get() : nullptr;
  // Only the food stays: no way out and no prices while the hint shows.
  if (SceneObject* back = FindChild(panel, "Back")) back->SetActive(false);
  if (SceneObject* prices = FindChild(panel, "ShowPrices")) prices->SetActive(false);
  if (SceneObject* row = FindChild(panel, "FoodItemList"))
    if (auto* scroll = row->GetComponent<ui::ScrollRect>()) scroll->horizontal = false;
  co_await engine::NextFrame{};

  panel = kitchen ? kitchen->fridgeSelectionPanel.get() : nullptr;
  FoodItemList* list = panel ? panel->GetComponent<FoodItemList>() : nullptr;
  if (list)
    for (auto& ad : list->bttnsAds)
      if (SceneObject* o = ad.get()) o->SetActive(false);
  co_await engine::Seconds{0.5f};

  ConsumableFoodItem* piece = nullptr;
  if (list)
    for (auto& ref : list->consumableFoodList) {
      ConsumableFoodSlot* slot = ref.get();
      // The first slot that has stock and holds food wins: with amounts 0, 3, 3 it is the second.
      // If none qualifies, piece stays null, and the wait below still needs a drag to begin.
      if (slot && slot->foodTSV && slot->GetAmount() > 0 && slot->foodTSV->IsFood()) {
        piece = slot->foodItem.get();
        break;
      }
    }
  ShowDragHint(piece);

  co_await engine::Until{[] { return ConsumableFoodItem::foodBeingDragged() != nullptr; }};
  StopDragHint();
  // Listening begins while the piece is being dragged, ahead of the consumption that the next wait
  // needs.
  ListenForConsumption(NeedStatType::STARVATION);

  co_await WaitConsumption();
  AnalyticsManager::basic_tutorial_step_done(2, 3);
  if (auto* k = UI::Screens::KitchenScreen::Instance()) k->CloseFridgeSelection();
  co_await engine::Seconds{2.0f};

  Log("Step 2 finished");
  // Stored last: a player who leaves earlier in the step feeds the dino again, with the stock put
  // back by Run.
  WriteStep(3);
}

engine::Routine BasicTutorialController::Step3() {
  if (MenuController* menu = Menu(); menu && !Shown<&MenuController::kitchenScreen>()) menu->OpenKitchenScreen();
  DisableTopMenuClick();
  LockRoomObject(RoomSkinType::BATHROOM_BATH, true);
  EnableStatBttn(NeedStatType::ENERGY);
  EnableStatBttn(NeedStatType::STARVATION);
  EnableStatBttn(NeedStatType::HYGIENE);
  ShowScreenBlend();
  SelectStatBttn(NeedStatType::HYGIENE);

  co_await engine::Until{Shown<&MenuController::bathroomScreen>};
  AnalyticsManager::basic_tutorial_step_done(3, 1);
  DisableTopBttns();
  UnselectStatBttn();
  HideScreenBlend();
  co_await engine::Seconds{0.5f};

  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::BATHROOM_WC), kRoomObjectPulse);
  // This wait for the toilet to show has to precede the wait for it to go. Alone, the later one
  // would pass at once, since the toilet is not shown yet.
  co_await engine::Until{EnvironmentController::WCShown};
  roomPulse_.Kill();
  AnalyticsManager::basic_tutorial_step_done(3, 2);

  co_await engine::While{EnvironmentController::WCShown};
  co_await engine::Seconds{0.5f};

  Log("Step 3 finished");
  WriteStep(4);
}

engine::Routine BasicTutorialController::Step4() {
  if (MenuController* menu = Menu(); menu && !Shown<&MenuController::bathroomScreen>()) menu->OpenBathroomScreen();
  DisableTopMenuClick();
  LockRoomObject(RoomSkinType::PLAYROOM_WARDROBE, true);
  EnableStatBttn(NeedStatType::ENERGY);
  EnableStatBttn(NeedStatType::STARVATION);
  EnableStatBttn(NeedStatType::HYGIENE);
  EnableStatBttn(NeedStatType::MOOD);
  ShowScreenBlend();
  SelectStatBttn(NeedStatType::MOOD);

  // The wait ends when the playroom shows, not on the tap itself, so the need button stays
  // selected and the blend stays up until then.
  co_await engine::Until{Shown<&MenuController::playroomScreen>};
  AnalyticsManager::basic_tutorial_step_done(4, 1);
  DisableTopBttns();
  UnselectStatBttn();
  HideScreenBlend();
  co_await engine::Seconds{0.5f};

  roomPulse_.Kill();
  roomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::PLAYROOM_GAMEMACHINE), kRoomObjectPulse);
  co_await engine::Until{ArcadeShown};

  roomPulse_.Kill();
  AnalyticsManager::basic_tutorial_step_done(4, 2);
  PutTileFirst(MinigameType::ORB);
  ShowScreenBlend();
  SelectMinigamePlayBttn(MinigameType::ORB);

  // The arcade loading popup the tile opens: the minigame scene replaces the
  // home soon after, so the step is stored now.
  co_await engine::Until{AnyPopup};
  AnalyticsManager::basic_tutorial_step_done(4, 3);
  // Comes before the clean-up below, so the finished step is stored even if the scene change cuts
  // the routine short there.
  WriteStep(kMainTutorialFinishedStep);
  UnselectMinigamePlayBttn();
  HideScreenBlend();
  Log("Step 4 finished");
}

}  // namespace Tutorial
