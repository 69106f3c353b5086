#pragma once
// The riser's sounds: one source for one-shots, one for the music loop.
#include <string>

#include "minigames/orb/SceneInstance.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Object.h"

namespace Minigame_Rise {

class SoundManager : public Minigame_Orb::SceneInstance<SoundManager> {
 public:
  engine::Ref<audio::AudioSource> audioSource, loopAudioSource;
  std::string playerCollision, collectCoin, tapObstacle, moveObstacle, usePowerup;
  bool soundEnabled = true, musicEnabled = true;

  void Start() override;
  void PlayBackground();
  void PauseBackground();
  void StopBackground();
  void Play(const std::string& clip);

  void PlayerCollision() { Play(playerCollision); }
  void CollectCoin() { Play(collectCoin); }
  void TapObstacle() { Play(tapObstacle); }
  void MoveObstacle() { Play(moveObstacle); }
  void UsePowerup() { Play(usePowerup); }
};

}  // namespace Minigame_Rise
