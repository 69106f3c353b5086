#pragma once
// The orb's sounds: one source for one-shots, one for the music loop.
#include <string>

#include "minigames/orb/SceneInstance.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Object.h"

namespace Minigame_Orb {

class SoundManager : public SceneInstance<SoundManager> {
 public:
  engine::Ref<audio::AudioSource> audioSource, loopAudioSource;
  std::string reachNextTarget, jump, usePowerup, stopPowerup, hitObstacle;
  bool soundEnabled = true, musicEnabled = true;

  void Start() override;
  void PlayBackground();
  void PauseBackground();
  void StopBackground();
  void Play(const std::string& clip);

  void ReachNextTarget() { Play(reachNextTarget); }
  void Jump() { Play(jump); }
  void UsePowerup() { Play(usePowerup); }
  void StopPowerup() { Play(stopPowerup); }
  void HitObstacle() { Play(hitObstacle); }
};

}  // namespace Minigame_Orb
