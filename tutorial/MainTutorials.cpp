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
  if (PlayerSettings::CanShowTutorialPartI())
    EndAsFinished(gameObject());
  else if (PlayerSettings::CanShowTutorialPartII())
    StartRoutine(PartII());
  else if (PlayerSettings::CanShowTutorialPartIII())
    StartRoutine(PartIII());
}

}  // namespace Tutorial
