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
  if (S().played.size() > kKept) S().played.pop_front();
}

float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float v) { S().volume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::mute() { return S().mute; }
void AudioListener::SetMute(bool m) { S().mute = m; }

void AudioSource::Hear(const std::string& c, float v) {
  if (mute || AudioListener::mute()) return;
  AudioLog::Record({c, std::clamp(v, 0.0f, 1.0f) * AudioListener::volume(), engine::Time::frameCount()});
}

void AudioSource::Play() {
  if (clip.empty() || !isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0.0f;
  Hear(clip, volume);
}

void AudioSource::PlayOneShot(const std::string& c, float volumeScale) {
  if (c.empty() || !isActiveAndEnabled()) return;
  oneShots_.push_back(AudioClips::Length(c));
  Hear(c, volume * volumeScale);
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  float dt = engine::Time::unscaledDeltaTime() * std::fabs(pitch);
  for (auto& left : oneShots_) left -= dt;
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](float l) { return l <= 0.0f; }),
                  oneShots_.end());
  if (!playing_) return;
  float len = AudioClips::Length(clip);
  time_ += dt;
  if (time_ < len) return;
  if (loop && len > 0.0f)
    time_ = std::fmod(time_, len);
  else
    Stop();
}

}  // namespace audio
