/*
 * Plays the runner's sounds by three routes: one-shots on a single source, the looping music, and
 * a pool for pick-ups. The sound and music settings are read in Start and kept as flags that the
 * playing methods check.
 */
#include "minigames/subway/SoundManager.h"

#include <algorithm>

#include "foundation/PlayerSettings.h"
#include "platform/engine/Time.h"

namespace Minigame_Subway {

namespace {
engine::Ref<SoundManager>& Current() {
  static engine::Ref<SoundManager> s;
  return s;
}
}  // namespace

SoundManager* SoundManager::Instance() { return Current().get(); }
void SoundManager::Awake() { Current() = this; }
void SoundManager::OnDestroy() {
  if (Current().get() == this) Current() = {};
}

void SoundManager::Start() {
  soundEnabled_ = PlayerSettings::IsSoundEnabled();
  musicEnabled_ = PlayerSettings::IsMusicEnabled();
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->SetEnabled(musicEnabled_);
  for (auto& ref : audioSourceList)
    if (audio::AudioSource* s = ref.get()) s->clip = audioCoinCollect;
}

void SoundManager::PlayBackground() {
  audio::AudioSource* loop = loopAudioSource.get();
  if (!loop) return;
  // The source must be enabled again first, since StopBackground silences it by disabling it.
  loop->SetEnabled(musicEnabled_);
  if (musicEnabled_ && !loop->isPlaying()) loop->Play();
}

void SoundManager::StopBackground() {
  if (audio::AudioSource* loop = loopAudioSource.get()) loop->SetEnabled(false);
}

void SoundManager::Play(const std::string& clip) {
  if (!soundEnabled_ || clip.empty()) return;
  if (audio::AudioSource* s = audioSource.get()) s->PlayOneShot(clip);
}

void SoundManager::PlayAudioClipFree(const std::string& clip, bool coin) {
  if (!soundEnabled_ || clip.empty() || audioSourceList.empty()) return;
  const double now = engine::Time::time();
  if (coin) {
    // Coins less than 0.1 seconds after the last one played are dropped before they touch the
    // pitch or its timer.
    if (lastCoinPlayed_ >= 0.0 && now - lastCoinPlayed_ < 0.1) return;
    // A gap of 0.5 seconds starts again at the lowest pitch. With the default values, quicker
    // coins climb 0.75, 0.79, 0.83 and so on up to 0.95.
    if (oldTime == 0.0 || now - oldTime >= 0.5)
      pitchCoin = minPitchCoin;
    else
      pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
    oldTime = now;
  }
  audio::AudioSource* pick = nullptr;
  for (auto& ref : audioSourceList)
    if (audio::AudioSource* s = ref.get(); s && !s->isPlaying()) {
      pick = s;
      break;
    }
  // With all sources busy the first one is taken over.
  if (!pick) pick = audioSourceList.front().get();
  if (!pick) return;
  pick->clip = clip;
  // Set for other clips too, as the source may still hold a coin's pitch.
  pick->pitch = coin ? pitchCoin : 1.0f;
  pick->Play();
  if (coin) lastCoinPlayed_ = now;
}

}  // namespace Minigame_Subway
