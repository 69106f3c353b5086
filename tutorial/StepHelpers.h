#pragma once
// Small look-ups and writes both main tutorials' steps share.
#include "foundation/PlayerSettings.h"
#include "home/decoration/AdjustableRoomSkin.h"
#include "home/dino/DinoScreen.h"
#include "home/dino/DinoSelectionPanel.h"
#include "home/popups/PopupManager.h"
#include "home/shell/MenuController.h"
#include "home/shell/RoomScreens.h"
#include "minigames/framework/ArcadeMinigameBox.h"
#include "pet/avatars/DinoBodyRotation.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/model/ActiveDino.h"
#include "platform/ui/ScrollRect.h"
#include "tutorial/TutorialToolkit.h"

namespace Tutorial::steps {

inline MenuController* Menu() { return MenuController::Instance(); }

// The dino stops turning under the finger while a step points at it.
inline void StopDinoRotation() {
  if (HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance())
    if (engine::SceneObject* handle = avatar->dinoRotation.get())
      if (auto* rotation = handle->GetComponent<DinoBodyRotation>()) rotation->EnableRotation(false);
}

inline void RefreshNeeds() {
  if (MenuController* menu = Menu()) menu->RefreshNeedStatistics();
}

// A plain write on the record: no need event, no level-up, no clamp.
inline void SetNeed(float DinoData::*need, float value) {
  if (DinoData* data = ActiveDino::dinoData()) data->*need = value;
  RefreshNeeds();
}

inline bool ScreenShown(const engine::Ref<MenuController::ScreenPanel>& screen) {
  const MenuController::ScreenPanel* panel = screen.get();
  return panel && panel->gameObject().activeInHierarchy();
}

template <auto Member>
bool Shown() {
  MenuController* menu = Menu();
  return menu && ScreenShown(menu->*Member);
}

inline bool ArcadeShown() {
  auto* playroom = UI::Screens::PlayroomScreen::Instance();
  engine::SceneObject* arcade = playroom ? playroom->arcadePanel.get() : nullptr;
  return arcade && arcade->activeInHierarchy();
}

// The step written by a tutorial step is on disk before anything else
// happens: a player who quits right after resumes there.
inline void WriteStep(int step) {
  PlayerSettings::MainTutorialStep(step);
  PlayerSettings::Save();
}

inline engine::SceneObject* RoomObjectOf(RoomSkinType slot) {
  Environment::AdjustableRoomSkin* skin = TutorialToolkit::RoomObject(slot);
  return skin ? &skin->gameObject() : nullptr;
}

inline bool AnyPopup() { return UI::Popups::PopupManager::AnyPopupActive(); }
inline bool NoPopup() { return !UI::Popups::PopupManager::AnyPopupActive(); }

// No other dino may be chosen while the egg waits. Our selection panel also
// runs the hatching (the tap on the egg and the name popup after it): hidden
// whole it would leave the egg shut and the step waiting for ever, so only
// its carousel goes.
inline void HideDinoSelection(engine::SceneObject* dinoScreen) {
  engine::SceneObject* selection = TutorialToolkit::FindChild(dinoScreen, "SelectionPanel");
  if (!selection) return;
  if (!selection->GetComponent<DinoSelectionPanel>()) {
    selection->SetActive(false);
    return;
  }
  auto* screen = dinoScreen->GetComponent<UI::Screens::DinoScreen>();
  if (engine::SceneObject* carousel = screen ? screen->dinoListObj.get() : nullptr) carousel->SetActive(false);
}

// The tile of the minigame first among the arcade tiles, and the arcade held
// still.
inline void PutTileFirst(MinigameType type) {
  auto* playroom = UI::Screens::PlayroomScreen::Instance();
  engine::SceneObject* main = playroom ? playroom->arcadeMainPanel.get() : nullptr;
  if (!main) return;
  for (auto* box : main->GetComponentsInChildren<UI::Arcade::ArcadeMinigameBox>(true))
    if (box->minigameType == type) {
      box->gameObject().SetSiblingIndex(0);
      break;
    }
  // Our arcade lays its tiles out without a scroll view; one added later
  // stands still here.
  if (auto* scroll = main->GetComponentInChildren<ui::ScrollRect>()) scroll->vertical = false;
}

// The named child's scroll view no longer scrolls sideways.
inline void StopSideScroll(engine::SceneObject* panel, std::string_view child) {
  if (engine::SceneObject* row = TutorialToolkit::FindChild(panel, child))
    if (auto* scroll = row->GetComponent<ui::ScrollRect>()) scroll->horizontal = false;
}

}  // namespace Tutorial::steps
