#pragma once
// What most home scenarios start from: the game booted to the home with the
// tutorials behind it, and ways to reach the popup that is showing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "home/MenuController.h"
#include "home/MenuPopupController.h"
#include "home/PopupManager.h"
#include "home/PopupSetUps.h"
#include "pet/ActiveDino.h"
#include "pet/Dedu.h"
#include "pet/DinoManager.h"
#include "pet/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "tests/home/TestPopups.h"
#include "tests/scenario/GameHarness.h"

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
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(ready, 30, "MainMenu"));
  PlayerSettings::MainTutorialStep(100);
  if (settleSeconds > 0.0)
    h.StepSeconds(settleSeconds);
  else
    h.Step(3);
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

// The popup at the head of the queue, if it is a T.
template <class T>
T* ActivePopupAs() {
  UI::Popups::PopupManager* queue = UI::Popups::PopupManager::Instance();
  return queue ? dynamic_cast<T*>(queue->ActivePopup()) : nullptr;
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
