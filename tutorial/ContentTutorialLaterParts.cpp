// The content tutorial after the first minigame: the summary of the first
// win (Part II, step 7), then battle gear in the wardrobe and the battle
// from the arcade at home (Part III, steps 8 and 9) and borrowing a dino on
// the battle's team selection (step 10).
#include <string>

#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "home/TutorialControllers.h"
#include "home/decoration/AdjustableRoomSkin.h"
#include "home/dino/EquipmentScreen.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/shell/MenuController.h"
#include "home/shell/RoomScreens.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/framework/ArcadeMinigameBox.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "pet/equipment/EquipmentButtons.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/equipment/EquipmentSelectionController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "tutorial/ContentTutorialController.h"

namespace Tutorial {
namespace {

using engine::SceneObject;
using UI::Popups::PopupManager;

// The chest the first win adds; the next home visit's entry popups offer it.
constexpr int kFirstWinChest = 41;

MenuController* Menu() { return MenuController::Instance(); }

bool AnyPopup() { return PopupManager::AnyPopupActive(); }

// The home entry popups come one after another, with frames between them
// where none is open: the tutorial waits for the whole sequence.
bool NoPopupToCome() {
  if (AnyPopup()) return false;
  MenuPopupController* popups = MenuPopupController::Instance();
  return !popups || !popups->MenuEntryPopupsRunning();
}

// The step a tutorial step writes is on disk at once: a player who quits
// right after resumes there.
void WriteStep(int step) {
  PlayerSettings::MainTutorialStep(step);
  PlayerSettings::Save();
}

void Event(const char* id) { AnalyticsManager::content_tutorial_step_done(id); }

SceneObject* RoomObjectOf(RoomSkinType slot) {
  Environment::AdjustableRoomSkin* skin = TutorialToolkit::RoomObject(slot);
  return skin ? &skin->gameObject() : nullptr;
}

template <class Screen>
bool ScreenActive() {
  Screen* screen = Screen::Instance();
  return screen && screen->gameObject().activeInHierarchy();
}

bool ArcadeShown() {
  auto* playroom = UI::Screens::PlayroomScreen::Instance();
  SceneObject* arcade = playroom ? playroom->arcadePanel.get() : nullptr;
  return arcade && arcade->activeInHierarchy();
}

void SetActive(SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}

void SetInteractable(SceneObject* o, bool interactable) {
  if (auto* button = o ? o->GetComponent<ui::Button>() : nullptr) button->interactable = interactable;
}

// Taps go through the object to what lies behind it (the carousel's own
// drag area); it adds a control group when it has none.
void PassPointerHits(SceneObject& o) {
  auto* group = o.GetComponent<ui::CanvasGroup>();
  if (!group) group = o.AddComponent<ui::CanvasGroup>();
  group->blocksRaycasts = false;
}

SceneObject* FirstChild(SceneObject* o) {
  if (!o || o->children().empty()) {
    if (o) TutorialToolkit::Log(o->name() + " has no child to pulse: skipped");
    return nullptr;
  }
  return o->children().front();
}

}  // namespace

// ---- Part II -----------------------------------------------------------------------------

engine::Routine ContentTutorialController::PartII() {
  if (PlayerSettings::MainTutorialStep() == 7) co_await Step7();
}

engine::Routine ContentTutorialController::Step7() {
  Minigame::MinigameSummaryPanel* summary = Minigame::MinigameSummaryPanel::Instance.get();
  // Our summary keeps its controls in its box, the panel's visible part.
  SceneObject* box = summary ? summary->summaryBox.get() : nullptr;
  summaryExit = FindChild(box, "Exit");
  summaryContinue = FindChild(box, "Continue");
  SetActive(summaryExit.get(), false);
  SetActive(summaryContinue.get(), false);
  co_await ShowTutorialPopup("tutorial_7_1");
  Event("7_1");

  co_await ShowTutorialPopup("tutorial_7_2");
  Event("7_2");
  laterBonusPulse_.Kill();
  laterBonusPulse_ = StartPulse(summary ? summary->statsBonuses.get() : nullptr, kSummaryPulse);
  co_await engine::Seconds{1.0f};

  SetActive(summaryExit.get(), true);
  SetActive(summaryContinue.get(), true);
  co_await ShowTutorialPopup("tutorial_7_3");
  Event("7_3");

  laterExitPulse_.Kill();
  laterContinuePulse_.Kill();
  laterExitPulse_ = StartPulse(FirstChild(summaryExit.get()), kSummaryPulse);
  laterContinuePulse_ = StartPulse(FirstChild(summaryContinue.get()), kSummaryPulse);

  // No popup here: the next home visit's entry popups offer it.
  EquipmentManager::AddChest(kFirstWinChest);
  WriteStep(8);
  Log("Step 7 finished");
}

// ---- Part III ----------------------------------------------------------------------------

engine::Routine ContentTutorialController::PartIII() {
  MenuController* menu = Menu();
  const int step = PlayerSettings::MainTutorialStep();
  // The home teaches steps 8 and 9, the battle's team selection step 10;
  // anywhere else there is nothing to do, and the scene goes on as without a
  // tutorial (no back key ignored, no arcade waiting on it).
  if (step == 10 || !menu) {
    if (step == 10 && !menu) co_await Step10();
    if (step != 10 || menu) engine::Destroy(&gameObject());
    co_return;
  }

  if (auto* swipe = menu->GetComponent<MenuSwipeController>()) swipe->SetEnabled(false);
  DisableTopMenuClick();
  DisableTopMenuBttns();
  DisableStatBttnsClick(false);

  co_await engine::Until{NoPopupToCome};

  if (PlayerSettings::MainTutorialStep() == 8) co_await Step8();
  if (PlayerSettings::MainTutorialStep() == 9) co_await Step9();
}

engine::Routine ContentTutorialController::Step8() {
  auto* playroom = UI::Screens::PlayroomScreen::Instance();
  if (playroom && playroom->gameObject().activeInHierarchy()) {
    playroom->CloseArcadePanel();
    // Closing the arcade brings the settings and decoration buttons back;
    // the part keeps them hidden.
    DisableTopMenuBttns();
  } else if (MenuController* menu = Menu()) {
    menu->OpenPlayroomScreen();
  }
  LockRoomObject(RoomSkinType::PLAYROOM_WARDROBE, true);
  LockRoomObject(RoomSkinType::PLAYROOM_GAMEMACHINE, true);
  co_await ShowTutorialPopup("tutorial_8_1");
  Event("8_1");

  LockRoomObject(RoomSkinType::PLAYROOM_WARDROBE, false);
  laterRoomPulse_.Kill();
  laterRoomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::PLAYROOM_WARDROBE), kRoomObjectPulse);
  co_await engine::Until{ScreenActive<UI::Screens::EquipmentScreen>};

  laterRoomPulse_.Kill();
  auto* screen = UI::Screens::EquipmentScreen::Instance();
  SceneObject* root = screen ? &screen->gameObject() : nullptr;
  // Only battle gear from here: no way back and no other mode.
  SceneObject* row = FindChild(root, "Bttns");
  if (row && !row->children().empty()) {
    wardrobeBack = row->children().back();
    wardrobeBack->SetActive(false);
    for (size_t i = 0; i < 2 && i + 1 < row->children().size(); ++i) SetInteractable(row->children()[i], false);
  }
  if (SceneObject* list = FindChild(root, "ItemList"))
    if (auto* scroll = list->GetComponentInChildren<ui::ScrollRect>(true)) scroll->horizontal = false;
  auto* wardrobe = UI::Equipment::EquipmentSelectionController::Instance();
  SceneObject* filters = wardrobe ? wardrobe->itemFilters.get() : nullptr;
  if (SceneObject* first = FirstChild(filters))
    if (auto* filter = first->GetComponent<UI::Equipment::ItemFilterButton>()) filter->BttFilterClicked();
  if (SceneObject* column = FindChild(root, "ItemFilters"))
    for (ui::Button* button : column->GetComponentsInChildren<ui::Button>(true)) button->interactable = false;
  if (wardrobe)
    for (auto& entry : wardrobe->equipmentItemList)
      if (UI::Equipment::EquipmentItem* e = entry.get()) PassPointerHits(e->gameObject());
  co_await ShowTutorialPopup("tutorial_8_2");
  Event("8_2");

  // The screen hides its battle tab each time it opens; the step needs it.
  SceneObject* battle = screen && screen->battleModeBttn ? &screen->battleModeBttn->gameObject() : nullptr;
  if (!battle) Log("no battle tab on the equipment screen: skipped");
  SetActive(battle, true);
  _tween.Kill();
  _tween = StartPulse(battle, kControlPulse);
  AddBttnClickListener(battle);
  co_await WaitBttnClick();
  RemoveBttnClickListener(battle);
  _tween.Kill();
  co_await ShowTutorialPopup("tutorial_8_3");
  Event("8_3");

  SceneObject* gearscore = screen && screen->gearscorePanel ? &screen->gearscorePanel->gameObject() : nullptr;
  SceneObject* automatic = FindChild(gearscore, "Auto");
  _tween = StartPulse(automatic, kControlPulse);
  AddBttnClickListener(automatic);
  co_await WaitBttnClick();
  RemoveBttnClickListener(automatic);
  _tween.Kill();

  WriteStep(9);
  co_await ShowTutorialPopup("tutorial_8_4");
  Event("8_4");

  SetActive(wardrobeBack.get(), true);
  _tween = StartPulse(wardrobeBack.get(), kControlPulse);
  co_await engine::While{ScreenActive<UI::Screens::EquipmentScreen>};
  _tween.Kill();
  Log("Step 8 finished");
}

engine::Routine ContentTutorialController::Step9() {
  if (MenuController* menu = Menu(); menu && !ScreenActive<UI::Screens::PlayroomScreen>()) menu->OpenPlayroomScreen();
  DisableTopMenuBttns();
  LockRoomObject(RoomSkinType::PLAYROOM_WARDROBE, true);
  LockRoomObject(RoomSkinType::PLAYROOM_GAMEMACHINE, true);
  co_await engine::Seconds{0.5f};
  co_await ShowTutorialPopup("tutorial_8_5");
  Event("8_5");

  LockRoomObject(RoomSkinType::PLAYROOM_GAMEMACHINE, false);
  laterRoomPulse_.Kill();
  laterRoomPulse_ = StartPulse(RoomObjectOf(RoomSkinType::PLAYROOM_GAMEMACHINE), kRoomObjectPulse);
  co_await engine::Until{ArcadeShown};

  laterRoomPulse_.Kill();
  auto* playroom = UI::Screens::PlayroomScreen::Instance();
  if (SceneObject* main = playroom ? playroom->arcadeMainPanel.get() : nullptr) {
    for (auto* box : main->GetComponentsInChildren<UI::Arcade::ArcadeMinigameBox>(true))
      if (box->minigameType == MinigameType::BATTLE) {
        box->gameObject().SetSiblingIndex(0);
        break;
      }
    // Our arcade lays its tiles out without a scroll view; one added later
    // stands still at its top here.
    if (auto* scroll = main->GetComponentInChildren<ui::ScrollRect>(true)) {
      scroll->vertical = false;
      scroll->SetVerticalNormalizedPosition(1.0f);
    }
  }
  co_await ShowTutorialPopup("tutorial_8_6");
  Event("8_6");

  ShowScreenBlend();
  SelectMinigamePlayBttn(MinigameType::BATTLE);
  // The arcade loading popup the tile opens: the battle scene replaces the
  // home soon after, so the step is stored now.
  co_await engine::Until{AnyPopup};
  UnselectMinigamePlayBttn();
  HideScreenBlend();
  WriteStep(10);
  Log("Step 9 finished");
}

engine::Routine ContentTutorialController::Step10() {
  co_await ShowTutorialPopup("tutorial_8_7");
  Event("8_7");

  Minigame_Battle::DinoSelectionPanel* panel = Minigame_Battle::DinoSelectionPanel::Instance();
  SceneObject* tabs = FindChild(panel ? &panel->gameObject() : nullptr, "Buttons");
  SceneObject* borrow = FindChild(tabs, "Borrow");
  _tween.Kill();
  _tween = StartPulse(borrow, kControlPulse);
  AddBttnClickListener(borrow);
  co_await WaitBttnClick();
  RemoveBttnClickListener(borrow);
  _tween.Kill();
  WriteStep(kMainTutorialFinishedStep);
  Log("Step 10 finished");
}

}  // namespace Tutorial
