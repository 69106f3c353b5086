/*
 * Holds the sources, clip names and pitch state; the named calls all go through Play, which does
 * nothing when sound is off or the clip name is empty.
 */
#pragma once
// The runner's music and sounds: one-shots, the loop, and a pool of sources
// for pick-ups whose coin sounds climb in pitch while coins come quickly.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Minigame_Subway {

class SoundManager : public engine::Component {
 public:
  static SoundManager* Instance();
  engine::Ref<audio::AudioSource> audioSource, loopAudioSource;
  std::vector<engine::Ref<audio::AudioSource>> audioSourceList;
  std::string audioRocket, audioTrapoline, audioParReborn, audioParColSkis, audioSurprise, audioCoinCollect, heroJump,
      heroJumpSide, heroSlide, heroDie, powerup;
  // The starting pitchCoin isn't heard: the first coin finds oldTime at 0 and sets the pitch to
  // minPitchCoin.
  float maxPitchCoin = 0.95f, minPitchCoin = 0.75f, pitchCoin = 0.95f, numChangePith = 0.04f;
  // When the last coin moved the pitch; 0 means none has yet.
  double oldTime = 0.0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayBackground();
  void StopBackground();
  void HeroJump() { Play(heroJump); }
  void HeroMove() { Play(heroJumpSide); }
  void HeroSlide() { Play(heroSlide); }
  void UseShield() { Play(powerup); }
  void AudioSuprise() { Play(audioSurprise); }
  void AudioTrampoline() { Play(audioTrapoline); }
  void AudioRocket() { Play(audioRocket); }
  void AudioCollider() { Play(heroDie); }
  void AudioColliderDie() { Play(heroDie); }
  void ParReborn() { Play(audioParReborn); }
  void ParColSkis() { Play(audioParColSkis); }
  void PlayAudioClipFree(const std::string& clip, bool coin);
  // Ends the climb, so the next coin starts low however soon it comes.
  void ClearGame() {
    pitchCoin = 0.95f;
    oldTime = 0.0;
  }
  bool soundEnabled() const { return soundEnabled_; }

 private:
  void Play(const std::string& clip);
  bool soundEnabled_ = true, musicEnabled_ = true;
  // Negative means no coin has played, since 0 is a valid time.
  double lastCoinPlayed_ = -1.0;
};

}  // namespace Minigame_Subway
