#pragma once
// The orb's sounds: one source for one-shots, one for the music loop.
#include <string>

#include "minigames/orb/SceneInstance.h"
#include "minigames/orb/SceneSounds.h"

namespace Minigame_Orb {

class SoundManager : public SceneSounds<SceneInstance<SoundManager>> {
 public:
  std::string reachNextTarget, jump, usePowerup, stopPowerup, hitObstacle;

  void ReachNextTarget() { Play(reachNextTarget); }
  void Jump() { Play(jump); }
  void UsePowerup() { Play(usePowerup); }
  void StopPowerup() { Play(stopPowerup); }
  void HitObstacle() { Play(hitObstacle); }
};

}  // namespace Minigame_Orb
