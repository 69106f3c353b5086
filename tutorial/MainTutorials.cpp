#include "foundation/PlayerSettings.h"
#include "home/TutorialControllers.h"
#include "platform/engine/Engine.h"
#include "tutorial/ContentTutorialController.h"

namespace Tutorial {
namespace {

void EndAsFinished(engine::SceneObject& object) {
  PlayerSettings::MainTutorialStep(kMainTutorialFinishedStep);
  PlayerSettings::Save();
  engine::Destroy(&object);
}

}  // namespace

void ContentTutorialController::Start() {
  if (isDuplicate()) return;
  if (PlayerSettings::CanShowTutorialPartI()) {
    StartRoutine(PartI());
    return;
  }
  // Part II (the summary of the first won run) and Part III (battle gear and
  // borrowing) start here once their steps are written; until then a due
  // Part II ends the way a finished tutorial ends.
  if (PlayerSettings::CanShowTutorialPartII()) EndAsFinished(gameObject());
}

}  // namespace Tutorial
