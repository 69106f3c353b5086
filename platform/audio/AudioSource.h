#pragma once
// Sound sources by clip id. Headless: nothing is heard, but every sound that
// starts is written to the AudioLog, and a source counts as playing for its
// clip's length (real time, times |pitch|; sound does not stop with the time scale).
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace audio {

// Clip lengths; a clip never registered lasts one second.
class AudioClips {
 public:
  static void Register(std::string clip, float lengthSeconds);
  static float Length(std::string_view clip);
  static void Clear();
};

struct PlayRecord {
  std::string clip;
  float volume = 1.0f;  // as heard: the source's, the one-shot's and the listener's volume
  int64_t frame = 0;
};

// What played, in order: the latest kKept sounds (a long run would otherwise
// grow without end). Muted sounds are not heard and not recorded.
class AudioLog {
 public:
  static constexpr size_t kKept = 1000;
  static const std::deque<PlayRecord>& Played();
  static void Clear();
  static void Record(PlayRecord r);
};

class AudioSource : public engine::Component {
 public:
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  // From the beginning, also while already playing. Nothing without a clip.
  void Play();
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  // Stops the clip and the one-shots.
  void Stop();
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the clip.
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Hear(const std::string& c, float v);
  bool playing_ = false;
  float time_ = 0.0f;
  std::vector<float> oneShots_;  // seconds left of each
};

// The global volume and mute of everything heard.
class AudioListener : public engine::Component {
 public:
  static float volume();
  static void SetVolume(float v);
  static bool mute();
  static void SetMute(bool m);
};

}  // namespace audio
