/*
 * Freezes the game clock, shows a minigame's tutorial pages in a popup and restores the clock once
 * no popup is active. StartMinigameTutorial checks the type, records the showing, saves the time
 * scale and starts a per-minigame routine; these routines all lead to ShowTutorial, which waits
 * and then calls CompleteTutorial. The saved time scale links the two ends, so the object has to
 * live until CompleteTutorial has run.
 */
#include "tutorial/MinigameTutorialController.h"

#include <fmt/format.h>

#include "foundation/PlayerSettings.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tutorial/TutorialToolkit.h"

namespace Tutorial {

// The stems differ from the enum names, as with SUBWAY and "rush"; they go into sprite names and
// the popup call, so changing one changes which pages are asked for.
const char* MinigameTutorialController::TextStem(MinigameType type) {
  switch (type) {
    case MinigameType::SUBWAY:
      return "rush";
    case MinigameType::MATCH:
      return "match";
    case MinigameType::ORB:
      return "jumper";
    case MinigameType::RISE:
      return "rafter";
    case MinigameType::BATTLE:
      return "arena";
    case MinigameType::KNIVES:
      return "bow";
    default:
      return "";
  }
}

// MATCH with page 2 gives "tutorial_match_2"; the page is not range-checked here.
std::string MinigameTutorialController::PageSprite(MinigameType type, int page) {
  return fmt::format("tutorial_{0}_{1}", TextStem(type), page);
}

// Null doubles as the test for an unsupported type in StartMinigameTutorial. The pointer leads
// into this object, so it is valid only while the controller lives.
int* MinigameTutorialController::StepsOf(MinigameType type) {
  switch (type) {
    case MinigameType::SUBWAY:
      return &subway_tutorialSteps;
    case MinigameType::MATCH:
      return &match_tutorialSteps;
    case MinigameType::ORB:
      return &orb_tutorialSteps;
    case MinigameType::RISE:
      return &rise_tutorialSteps;
    case MinigameType::BATTLE:
      return &battle_tutorialSteps;
    case MinigameType::KNIVES:
      return &knives_tutorialSteps;
    default:
      return nullptr;
  }
}

// Must cover the same types as StepsOf: ShowTutorial dereferences both results, but only StepsOf
// is checked beforehand.
std::vector<std::string>* MinigameTutorialController::SpritesOf(MinigameType type) {
  switch (type) {
    case MinigameType::SUBWAY:
      return &subway_tutorialSpriteList;
    case MinigameType::MATCH:
      return &match_tutorialSpriteList;
    case MinigameType::ORB:
      return &orb_tutorialSpriteList;
    case MinigameType::RISE:
      return &rise_tutorialSpriteList;
    case MinigameType::BATTLE:
      return &battle_tutorialSpriteList;
    case MinigameType::KNIVES:
      return &knives_tutorialSpriteList;
    default:
      return nullptr;
  }
}

void MinigameTutorialController::StartMinigameTutorial(MinigameType minigameType) {
  if (!StepsOf(minigameType)) {
    // Nothing to explain: the run is left as it is, and no flag is written
    // for a minigame that does not exist.
    TutorialToolkit::Log(fmt::format("no first-play tutorial for minigame {0}", static_cast<int>(minigameType)));
    engine::Destroy(&gameObject());
    return;
  }
  _minigameType = minigameType;
  // Before anything shows: a player who quits during the first showing does
  // not get it again on its own.
  PlayerSettings::ShowMinigameTutorial(minigameType);
  PlayerSettings::Save();
  // Read before the freeze; the other way round, 0 would be saved and CompleteTutorial would leave
  // the run frozen.
  _previousTimeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
  switch (minigameType) {
    case MinigameType::SUBWAY:
      StartRoutine(ShowTutorial_Subway());
      break;
    case MinigameType::MATCH:
      StartRoutine(ShowTutorial_Match());
      break;
    case MinigameType::ORB:
      StartRoutine(ShowTutorial_Orb());
      break;
    case MinigameType::RISE:
      StartRoutine(ShowTutorial_Rise());
      break;
    case MinigameType::BATTLE:
      StartRoutine(ShowTutorial_Battle());
      break;
    case MinigameType::KNIVES:
      StartRoutine(ShowTutorial_Knives());
      break;
    // Not reached while the cases above match StepsOf. A type added there but not here would
    // freeze time with no routine to release it.
    default:
      break;
  }
}

engine::Routine MinigameTutorialController::ShowTutorial_Subway() { co_await ShowTutorial(MinigameType::SUBWAY); }
engine::Routine MinigameTutorialController::ShowTutorial_Match() { co_await ShowTutorial(MinigameType::MATCH); }
engine::Routine MinigameTutorialController::ShowTutorial_Orb() { co_await ShowTutorial(MinigameType::ORB); }
engine::Routine MinigameTutorialController::ShowTutorial_Rise() { co_await ShowTutorial(MinigameType::RISE); }
engine::Routine MinigameTutorialController::ShowTutorial_Battle() { co_await ShowTutorial(MinigameType::BATTLE); }
engine::Routine MinigameTutorialController::ShowTutorial_Knives() { co_await ShowTutorial(MinigameType::KNIVES); }

// The wait covers any active popup, not just this one. With no popup factory and nothing else
// open, the condition already holds and CompleteTutorial still restores time.
engine::Routine MinigameTutorialController::ShowTutorial(MinigameType type) {
  if (MenuPopupController* popups = MenuPopupController::Instance())
    popups->ShowPopupMinigameTutorial(TextStem(type), *SpritesOf(type), *StepsOf(type));
  else
    TutorialToolkit::Log("no popup factory in this scene: the run goes on");
  // Frames, not scaled time: the run is frozen meanwhile.
  co_await engine::Until{[] { return !UI::Popups::PopupManager::AnyPopupActive(); }};
  CompleteTutorial();
}

// The callback runs before the saved time scale is put back, so a scale set by the callback is
// overwritten.
void MinigameTutorialController::CompleteTutorial() {
  if (onTutorialCompleted) onTutorialCompleted();
  engine::Time::SetTimeScale(_previousTimeScale);
  engine::Destroy(&gameObject());
}

}  // namespace Tutorial
