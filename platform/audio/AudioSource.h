#pragma once
// Sound sources by clip id. Every sound that starts is written to the
// AudioLog, and a source counts as playing for its clip's length (real time,
// times |pitch|; sound does not stop with the time scale). Headless nothing is
// heard; once the output is open (AudioOutput.h) the sources play through the
// mixer too (without pitch: the mixer plays clips at their own speed).
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"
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
  AudioSource();
  ~AudioSource() override;

  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  Bus bus = Bus::Effects;

  // From the beginning, also while already playing. Nothing without a clip.
  void Play();
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  // Stops the clip and the one-shots.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // False while paused.
  bool isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }
  // Seconds into the clip.
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct OneShot {
    float left;   // seconds
    float scale;  // its volume scale
    int channel;  // in the mixer, or -1
  };
  void Hear(const std::string& c, float v);
  bool Silenced() const;
  int MixerVolume(float scale) const;
  void StopOutput();
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  std::vector<OneShot> oneShots_;
  uint64_t owner_ = 0;
  int channel_ = -1;  // the clip's channel in the mixer, or -1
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
