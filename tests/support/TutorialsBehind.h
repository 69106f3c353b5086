#pragma once
// A player past the tutorials, stored before the game boots: the main
// tutorial finished and every minigame's explanation seen, as the scenarios
// and benchmarks that start from the home or a minigame need.
#include "foundation/PlayerSettings.h"
#include "home/TutorialControllers.h"

namespace testsupport {

inline void StoreMinigameTutorialsSeen() {
  for (int t = 0; t < 6; ++t) PlayerSettings::ShowMinigameTutorial(static_cast<MinigameType>(t));
}

inline void StoreTutorialsBehind() {
  PlayerSettings::MainTutorialStep(Tutorial::kMainTutorialFinishedStep);
  StoreMinigameTutorialsSeen();
  PlayerSettings::Save();
}

}  // namespace testsupport
