/*
 * Runs sound sources on their own clock and mirrors them to the mixer when the output is open.
 * Play and PlayOneShot wake the source's frame hooks, log the sound and ask the output for a
 * channel; Update then counts time and puts the source back to sleep when nothing is left. Whether
 * a source counts as playing depends on this clock, not on the mixer, so it behaves alike with and
 * without a device. Clip lengths, the log and the listener's volume and mute are shared by all
 * sources.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Time.h"

namespace audio {

namespace {
struct State {
  std::map<std::string, float, std::less<>> lengths;
  std::deque<PlayRecord> played;
  float volume = 1.0f;
  bool mute = false;
};
State& S() {
  static State s;
  return s;
}
constexpr float kDefaultLength = 1.0f;
}  // namespace

void AudioClips::Register(std::string clip, float lengthSeconds) {
  // Replaces an earlier length for the clip; a negative one becomes 0.
  S().lengths[std::move(clip)] = std::max(0.0f, lengthSeconds);
}
float AudioClips::Length(std::string_view clip) {
  auto it = S().lengths.find(clip);
  return it == S().lengths.end() ? kDefaultLength : it->second;
}
void AudioClips::Clear() { S().lengths.clear(); }

const std::deque<PlayRecord>& AudioLog::Played() { return S().played; }
void AudioLog::Clear() { S().played.clear(); }
void AudioLog::Record(PlayRecord r) {
  S().played.push_back(std::move(r));
  // The 1001st record pushes out the oldest.
  if (S().played.size() > kKept) S().played.pop_front();
}

float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float v) { S().volume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::mute() { return S().mute; }
void AudioListener::SetMute(bool m) { S().mute = m; }

// A source with nothing playing has nothing to do in a frame (most of a
// scene's sources, most of the time): it sits out the frames until a sound
// starts.
AudioSource::AudioSource() : owner_(output::NewOwner()) { SetFrameHooksPaused(true); }
AudioSource::~AudioSource() { StopOutput(); }

// Any one of the three mutes is enough.
bool AudioSource::Silenced() const { return mute || AudioListener::mute() || IsBusMuted(bus); }

int AudioSource::MixerVolume(float scale) const {
  if (Silenced()) return 0;
  // The source's part is clamped before the listener's volume applies: 0.8 * 2.0 is held at 1, and
  // a listener at 0.5 then gives 0.5, which is 64 for the mixer.
  return output::MixerVolume(std::clamp(volume * scale, 0.0f, 1.0f) * AudioListener::volume());
}

// Callers pass the source's volume with any scale already in it.
void AudioSource::Hear(const std::string& c, float v) {
  if (Silenced()) return;
  AudioLog::Record({c, std::clamp(v, 0.0f, 1.0f) * AudioListener::volume(), engine::Time::frameCount()});
}

void AudioSource::Play() {
  if (clip.empty() || !isActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  SetFrameHooksPaused(false);
  Hear(clip, volume);
  if (!IsOutputOpen()) return;
  // Frees the old channel first, so a restart does not sound over itself. Harmless when channel_
  // is -1 or has passed to another sound.
  output::Stop(owner_, channel_);
  channel_ = output::Start(owner_, clip, loop, MixerVolume(1.0f));
}

void AudioSource::PlayOneShot(const std::string& c, float volumeScale) {
  if (c.empty() || !isActiveAndEnabled()) return;
  int channel = IsOutputOpen() ? output::Start(owner_, c, false, MixerVolume(volumeScale)) : -1;
  // Kept even without a channel, so the source counts as playing when silent. Length is read after
  // Start, because a first use decodes the clip there and registers its true length.
  oneShots_.push_back({AudioClips::Length(c), volumeScale, channel});
  SetFrameHooksPaused(false);
  Hear(c, volume * volumeScale);
}

// Leaves the oneShots_ list alone, so Stop must clear it afterwards.
void AudioSource::StopOutput() {
  output::Stop(owner_, channel_);
  channel_ = -1;
  for (const OneShot& s : oneShots_) output::Stop(owner_, s.channel);
}

void AudioSource::Stop() {
  StopOutput();
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  SetFrameHooksPaused(true);
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing, so paused_ is not set with no sound to hold.
  if (paused_ || !(playing_ || !oneShots_.empty())) return;
  paused_ = true;
  output::Pause(owner_, channel_, true);
  for (const OneShot& s : oneShots_) output::Pause(owner_, s.channel, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  output::Pause(owner_, channel_, false);
  for (const OneShot& s : oneShots_) output::Pause(owner_, s.channel, false);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // Comes before the paused check, so a held sound also follows volume changes.
  if (IsOutputOpen()) {
    // Volume, mutes and the buses apply to what already plays.
    output::SetVolume(owner_, channel_, MixerVolume(1.0f));
    for (const OneShot& s : oneShots_) output::SetVolume(owner_, s.channel, MixerVolume(s.scale));
  }
  if (paused_) return;
  // The sign of pitch is dropped: at -2 a frame of 0.016 s counts as 0.032 s. At 0 the clock
  // stands still.
  float dt = engine::Time::unscaledDeltaTime() * std::fabs(pitch);
  for (auto& s : oneShots_) s.left -= dt;
  // A sound that ran its length is left to the mixer to finish: the device
  // plays a little behind the frames, and cutting it here would clip its end.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.left <= 0.0f; }),
                  oneShots_.end());
  if (playing_) {
    float len = AudioClips::Length(clip);
    time_ += dt;
    if (time_ >= len) {
      // Keeps the overshoot: 2.3 s into a 1 s clip goes on at 0.3. A zero length cannot wrap, so
      // such a clip ends even when looping.
      if (loop && len > 0.0f) {
        time_ = std::fmod(time_, len);
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  if (!playing_ && oneShots_.empty()) SetFrameHooksPaused(true);
}

}  // namespace audio
