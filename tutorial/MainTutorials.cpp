/*
 * Starts at most one part of the content tutorial, the first of I, II and III that PlayerSettings
 * allows; a duplicate controller starts none.
 */
#include "foundation/PlayerSettings.h"
#include "home/TutorialControllers.h"
#include "platform/engine/Engine.h"
#include "tutorial/ContentTutorialController.h"

namespace Tutorial {

void ContentTutorialController::Start() {
  if (isDuplicate()) return;
  if (PlayerSettings::CanShowTutorialPartI())
    StartRoutine(PartI());
  else if (PlayerSettings::CanShowTutorialPartII())
    StartRoutine(PartII());
  else if (PlayerSettings::CanShowTutorialPartIII())
    StartRoutine(PartIII());
}

}  // namespace Tutorial
