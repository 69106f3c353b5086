#pragma once
// What most home scenarios start from: the game booted to the home with the
// tutorials behind it, and ways to reach the popup that is showing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupDinoLevelUp.h"
#include "home/popups/PopupDinoNameChange.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "home/popups/PopupSetUps.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/Reach.h"

namespace scenario {

// The main menu is up with its screens, popups and the dino's model.
inline bool HomeUp() {
  return engine::Engine::Get().activeScene().name == "MainMenu" && MenuController::Instance() &&
         MenuPopupController::Instance() && DinoManager::Instance() && HomeDinoAvatarController::Instance();
}

// Boots, waits for `ready`, puts the tutorials behind and lets the home run:
// three frames, or `settleSeconds` where the chrome's entrances must have
// played.
inline void BootToHome(harness::GameHarness& h, double settleSeconds = 0.0, bool (*ready)() = HomeUp) {
  h.PutTutorialsBehind();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(ready, 30, "MainMenu"));
  if (settleSeconds > 0.0)
    h.StepSeconds(settleSeconds);
  else
    h.Step(3);
}

// Booted to the home with the tutorials behind, and on until the leagues and
// the cloud are ready: where a minigame run starts from.
inline void BootToLeagues(harness::GameHarness& h) {
  h.PutTutorialsBehind();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(HomeUp, 30, "MainMenu"));
  ASSERT_TRUE(h.RunUntilReal(
      [] {
        LeagueManager* l = LeagueManager::Instance();
        FirestoreManager* f = FirestoreManager::Instance();
        return l && l->IsInitialized && f && f->ConnectedToFirestore && !f->writeToken().empty();
      },
      60, "leagues and the cloud ready"));
  h.Step(3);
}

// From the home to the arcade's tile `tile` (0 the runner ... 5 the knife
// throw) by taps: the playroom, the arcade machine, the tile.
inline testing::AssertionResult TapArcadeTile(harness::GameHarness& h, int tile) {
  for (const std::string& path :
       {std::string("HomeCanvas/BottomMenu/PlayroomButton"), std::string("HomeCanvas/Screens/Playroom/ArcadeButton"),
        "HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel/Minigame" + std::to_string(tile)})
    if (!h.Tap(path)) return testing::AssertionFailure() << "tap on " << path;
  return testing::AssertionSuccess();
}

// On a minigame's entry: once an opponent is found and the panel's entrance
// has played, a finger on Continue.
inline testing::AssertionResult ContinueFromEntry(harness::GameHarness& h) {
  const std::string button = "MinigameCanvas/EntryPanel/ContinueButton";
  if (!h.RunUntilReal(
          [&button] {
            engine::SceneObject* o = ui::FindByPath(button);
            auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
            return b && b->interactable;
          },
          30, "an opponent found"))
    return testing::AssertionFailure() << "no opponent found";
  h.StepSeconds(0.6);
  if (!h.Tap(button)) return testing::AssertionFailure() << "tap on " << button;
  return testing::AssertionSuccess();
}

// The active dino, hatched where a new game gave an egg, with its model
// shown; nullptr when there is none.
inline Dedu* HatchedActiveDino(harness::GameHarness& h) {
  Dedu* dino = ActiveDino::dino();
  if (dino && dino->dinoAge() == DinoAge::EGG) {
    dino->CompleteHatch();
    HomeDinoAvatarController::Instance()->SetActiveDinoAvatar();
    h.Step();
  }
  return dino;
}

// The button a player closes the popup by: an active one named CloseButton,
// Close or OkButton; nullptr when it has none.
inline ui::Button* CloseButtonOf(UI::Popups::Popup& popup) {
  for (ui::Button* b : popup.gameObject().GetComponentsInChildren<ui::Button>()) {
    const std::string& name = b->gameObject().name();
    if (name == "CloseButton" || name == "Close" || name == "OkButton") return b;
  }
  return nullptr;
}

// A finger on the popup's close button.
inline bool TapToClose(harness::GameHarness& h, UI::Popups::Popup& popup) {
  ui::Button* close = CloseButtonOf(popup);
  if (!close) ADD_FAILURE() << ui::PathOf(&popup.gameObject()) << " shows no close button";
  return close && h.Tap(&close->gameObject());
}

// The popup at the head of the queue, if it is a T.
template <class T>
T* ActivePopupAs() {
  UI::Popups::PopupManager* queue = UI::Popups::PopupManager::Instance();
  return queue ? dynamic_cast<T*>(queue->ActivePopup()) : nullptr;
}

// Sees the queued popups through as a player would, by taps: a hatch asks
// for a name (the offered name is kept), a hatch or a level gained shows the
// level-up popup (closed once its show is over) and its chests (tapped
// open, through their rewards, closed). Returns once the queue has stayed
// empty for a while.
// Any other popup is closed by its close or OK button.
inline void SeePopupsThrough(harness::GameHarness& h) {
  UI::Popups::Popup* named = nullptr;
  int quiet = 0;  // frames in a row with no popup: the queue is empty
  auto tap = [&h](UI::Popups::Popup* popup, const char* part) {
    EXPECT_TRUE(h.Tap(PathOf(&popup->gameObject()) + "/" + part));
  };
  for (int frame = 0; frame < 20000; ++frame) {
    UI::Popups::Popup* open = UI::Popups::PopupManager::Instance()->ActivePopup();
    if (open && open->gameObject().activeInHierarchy()) {
      if (dynamic_cast<UI::Popups::PopupDinoNameChange*>(open)) {
        if (open != named && frame % 15 == 0) {
          named = open;
          tap(open, "MainPanel/OkButton");
        }
      } else if (auto* chest = dynamic_cast<UI::Popups::PopupOpenChest*>(open)) {
        if (chest->isOpen() && frame % 5 == 0) {
          if (!chest->opened())
            tap(open, "TapToOpenPanel/ChestTap");
          else if (!chest->inSummary())
            tap(open, "RewardsPanel/RewardTap");
          else
            tap(open, "SummaryPanel/Close");
        }
      } else if (auto* levelUp = dynamic_cast<UI::Popups::PopupDinoLevelUp*>(open)) {
        // Its close answers once the show is over.
        if (levelUp->canClosePopup && frame % 15 == 0) tap(open, "CloseButton");
      } else if (frame % 15 == 0) {
        if (!TapToClose(h, *open)) return;
      }
    }
    quiet = UI::Popups::PopupManager::AnyPopupActive() ? 0 : quiet + 1;
    if (quiet > 120) return;
    h.Step();
  }
  UI::Popups::Popup* open = UI::Popups::PopupManager::Instance()->ActivePopup();
  ADD_FAILURE() << "a popup stayed open: " << (open ? open->gameObject().name() : "-");
}

// The warning popup of the factory, recording what it was asked to say.
class RecordingWarnPopup : public hometest::TestPopup, public UI::Popups::PopupTextWarnSetUp {
 public:
  static std::vector<std::pair<int, int>>& asked() {
    static std::vector<std::pair<int, int>> a;
    return a;
  }
  static std::vector<std::string>& infos() {
    static std::vector<std::string> i;
    return i;
  }
  static void Forget() {
    asked().clear();
    infos().clear();
  }
  // Stands in for the real warning in the popup factory.
  static void Register() {
    engine::Engine::Get().RegisterTemplate("PopupTextWarn",
                                           [](engine::SceneObject& root) { root.AddComponent<RecordingWarnPopup>(); });
  }
  void InitQuit() override { Show("quit"); }
  void InitCurrency(int amount, int currency) override {
    asked().emplace_back(amount, currency);
    Show("currency");
  }
  void InitInfo(const std::string& text) override {
    infos().push_back(text);
    Show("info");
  }
};

}  // namespace scenario
