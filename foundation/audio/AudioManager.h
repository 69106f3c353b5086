#pragma once
// Fire-and-forget interface and home sound effects by trigger name, one
// sound source per row of the audio_source table. Every request is dropped
// while the player has switched sound off. The player also carries the game's
// side of the sound output: the music setting and the application's pause.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/TSVRows.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/singleton/SingleInstance.h"

struct AudioElement {
  audio_source_tsv audio;
  engine::Ref<audio::AudioSource> audioSource;
};

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return instance_.get(); }

  std::vector<AudioElement> audioElements;

  // Creates the player once ("AudioManager", kept across scene loads).
  static void Init();
  static void Play(const std::string& trigger);
  static void Back() { Play("Back"); }
  // The trigger's clip, or empty.
  static std::string GetClip(const std::string& trigger);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // The music setting mutes the music bus of the sound output.
  static void FollowSettings();
  // The preferences' revision at the last reading of the music setting.
  uint64_t settingsRevision_ = ~uint64_t{0};
  const AudioElement* Find(const std::string& trigger) const;
  // Init makes the one player; a copy placed in a scene stays silent.
  static constexpr singleton::Rule kRule = singleton::kFirstKeptCopiesIgnored;
  static inline engine::Ref<AudioManager> instance_;
};

// Plays "Tap" when the button on its object is clicked.
class AudioButton : public engine::Component {
 public:
  void Awake() override;
};

// Plays "Back" when the button on its object is clicked.
class BackAudioButton : public engine::Component {
 public:
  void Awake() override;
};

// A data asset type without fields; nothing uses it.
struct AudioSourceData {};
