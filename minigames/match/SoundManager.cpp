/*
 * Plays music through one source and effects through another, each behind its own flag. Start
 * overwrites both default flags with the player settings. The random and limited variants end in
 * Play, so the sound flag is tested there alone.
 */
#include "minigames/match/SoundManager.h"

#include <algorithm>

#include "foundation/PlayerSettings.h"
#include "platform/engine/Random.h"

namespace Minigame_Match {

engine::Ref<SoundManager> SoundManager::Instance;

void SoundManager::Awake() { Instance = this; }

void SoundManager::Start() {
  soundEnabled = PlayerSettings::IsSoundEnabled();
  musicEnabled = PlayerSettings::IsMusicEnabled();
  if (loopAudioSource) loopAudioSource->SetEnabled(musicEnabled);
}

void SoundManager::PlayBackground() {
  if (!loopAudioSource) return;
  loopAudioSource->SetEnabled(musicEnabled);
  // Skipped while the loop is sounding, so a repeated call does not start it again.
  if (musicEnabled && !loopAudioSource->isPlaying()) loopAudioSource->Play();
}

void SoundManager::PauseBackground() {
  if (loopAudioSource) loopAudioSource->Pause();
}

void SoundManager::StopBackground() {
  if (loopAudioSource) loopAudioSource->Stop();
}

void SoundManager::Play(const std::string& clip) {
  if (soundEnabled && !clip.empty() && audioSource) audioSource->PlayOneShot(clip);
}

void SoundManager::PlaySoundsRandom(const std::vector<std::string>& clips) {
  if (clips.empty()) return;
  Play(clips[engine::Random::Range(0, static_cast<int>(clips.size()))]);
}

void SoundManager::PlayLimitSound(const std::string& clip) {
  if (std::find(clipsPlaying.begin(), clipsPlaying.end(), clip) != clipsPlaying.end()) return;
  // Listed even when sound is off; a repeat within 0.1 s returns above.
  clipsPlaying.push_back(clip);
  Play(clip);
  engine::Ref<SoundManager> self(this);
  // The manager may be gone when the delay ends, hence the test of self.
  Invoke("limit:" + clip, 0.1f, [self, clip] {
    if (self) std::erase(self->clipsPlaying, clip);
  });
}

}  // namespace Minigame_Match
