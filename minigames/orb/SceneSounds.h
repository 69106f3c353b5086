#pragma once
// A 2-D minigame's sounds: one source for one-shots, one for the music loop.
// The player's settings are read once a scene: a change during a run applies
// from the next.
#include <string>

#include "foundation/PlayerSettings.h"
#include "minigames/framework/SoundSources.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Object.h"

namespace Minigame_Orb {

template <class Base>
class SceneSounds : public Base {
 public:
  engine::Ref<audio::AudioSource> audioSource, loopAudioSource;
  bool soundEnabled = true, musicEnabled = true;

  // Its two sources on its own object, the loop set to `music`.
  void AddSources(const std::string& music) {
    audioSource = Minigame::AddSoundSource(this->gameObject(), "Effects", false, audio::Bus::Effects);
    loopAudioSource = Minigame::AddSoundSource(this->gameObject(), "Music", true, audio::Bus::Music);
    loopAudioSource->clip = music;
  }

  void Start() override {
    soundEnabled = PlayerSettings::IsSoundEnabled();
    musicEnabled = PlayerSettings::IsMusicEnabled();
    if (audio::AudioSource* loop = loopAudioSource.get()) loop->SetEnabled(musicEnabled);
  }
  void PlayBackground() {
    audio::AudioSource* loop = loopAudioSource.get();
    if (!loop) return;
    loop->SetEnabled(musicEnabled);
    if (musicEnabled && !loop->isPlaying()) loop->Play();
  }
  void PauseBackground() {
    if (audio::AudioSource* loop = loopAudioSource.get()) loop->Pause();
  }
  void StopBackground() {
    if (audio::AudioSource* loop = loopAudioSource.get()) loop->Stop();
  }
  void Play(const std::string& clip) {
    audio::AudioSource* source = audioSource.get();
    if (!soundEnabled || clip.empty() || !source) return;
    source->PlayOneShot(clip);
  }
};

}  // namespace Minigame_Orb
