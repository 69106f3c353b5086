/*
 * Gates one-shot clips and the music loop with two flags that Start fills from the player's
 * settings, so Start has to run before the first clip or loop request.
 */
#include "minigames/rise/SoundManager.h"

#include "foundation/PlayerSettings.h"

namespace Minigame_Rise {

void SoundManager::Start() {
  soundEnabled = PlayerSettings::IsSoundEnabled();
  musicEnabled = PlayerSettings::IsMusicEnabled();
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->SetEnabled(musicEnabled);
}

void SoundManager::PlayBackground() {
  audio::AudioSource* loop = loopAudioSource.get();
  if (!loop) return;
  loop->SetEnabled(musicEnabled);
  // Asking for music that is already running leaves it at its present position instead of starting
  // it over.
  if (musicEnabled && !loop->isPlaying()) loop->Play();
}

void SoundManager::PauseBackground() {
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->Pause();
}

void SoundManager::StopBackground() {
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->Stop();
}

void SoundManager::Play(const std::string& clip) {
  audio::AudioSource* source = audioSource.get();
  if (!soundEnabled || clip.empty() || !source) return;
  source->PlayOneShot(clip);
}

}  // namespace Minigame_Rise
