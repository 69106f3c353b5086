#pragma once
// The riser's sounds: one source for one-shots, one for the music loop.
#include <string>

#include "minigames/orb/SceneInstance.h"
#include "minigames/orb/SceneSounds.h"

namespace Minigame_Rise {

class SoundManager : public Minigame_Orb::SceneSounds<Minigame_Orb::SceneInstance<SoundManager>> {
 public:
  std::string playerCollision, collectCoin, tapObstacle, moveObstacle, usePowerup;

  void PlayerCollision() { Play(playerCollision); }
  void CollectCoin() { Play(collectCoin); }
  void TapObstacle() { Play(tapObstacle); }
  void MoveObstacle() { Play(moveObstacle); }
  void UsePowerup() { Play(usePowerup); }
};

}  // namespace Minigame_Rise
