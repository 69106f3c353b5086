#pragma once
// The match scene's sounds: the background loop and effect clips, with a
// limiter that starts one clip at most once per 0.1 s.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Minigame_Match {

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> Instance;

  engine::Ref<audio::AudioSource> audioSource;
  engine::Ref<audio::AudioSource> loopAudioSource;
  std::string click, itemExplosion, bombExplosion, bonusAppear, ballExplosion, rocketSound, noMatch, cash;
  std::vector<std::string> pinWheelSound;
  std::vector<std::string> clipsPlaying;
  bool soundEnabled = true;
  bool musicEnabled = true;

  void PlayBackground();
  void PauseBackground();
  void StopBackground();
  void Play(const std::string& clip);
  void PlaySoundsRandom(const std::vector<std::string>& clips);
  void PlayLimitSound(const std::string& clip);

  void Awake() override;
  void Start() override;
};

}  // namespace Minigame_Match
