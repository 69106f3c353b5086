#include "foundation/audio/AudioManager.h"

#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/singleton/SingleInstance.h"
#include "platform/ui/Selectable.h"

void AudioManager::Init() {
  if (instance_) return;
  engine::SceneObject* object = engine::SceneObject::Create("AudioManager");
  // The claim is also made when it wakes; made here too, it holds where the
  // object does not wake at once.
  singleton::ClaimSingleInstance(instance_, object->AddComponent<AudioManager>(), kRule);
}

void AudioManager::Awake() {
  singleton::ClaimSingleInstance(instance_, this, kRule);
  if (Instance() == this) FollowSettings();
}

void AudioManager::FollowSettings() { audio::SetBusMuted(audio::Bus::Music, !PlayerSettings::IsMusicEnabled()); }

// Followed every frame (the settings window switches music while it plays),
// but read only when a preference changed since the last reading.
void AudioManager::Update() {
  if (Instance() != this) return;
  const uint64_t revision = storage::PreferenceStore::Revision();
  if (revision == settingsRevision_) return;
  settingsRevision_ = revision;
  FollowSettings();
}

void AudioManager::OnApplicationPause(bool paused) {
  if (Instance() == this) audio::SetOutputPaused(paused);
}

void AudioManager::Start() {
  for (const audio_source_tsv& row : TSV::Data().audio_source) {
    engine::SceneObject* child = engine::SceneObject::Create(row.trigger, &gameObject());
    // Inactive while it is set up, so the source never plays by itself.
    child->SetActive(false);
    auto* source = child->AddComponent<audio::AudioSource>();
    source->playOnAwake = false;
    source->clip = row.audo_file;
    child->SetActive(true);
    audioElements.push_back({row, source});
    // Decoded now rather than at the first tap.
    audio::Preload(row.audo_file);
  }
}

void AudioManager::OnDestroy() { singleton::ReleaseSingleInstance(instance_, this); }

const AudioElement* AudioManager::Find(const std::string& trigger) const {
  for (const AudioElement& e : audioElements)
    if (e.audio.trigger == trigger) return &e;
  return nullptr;
}

void AudioManager::Play(const std::string& trigger) {
  AudioManager* m = Instance();
  if (!m || !PlayerSettings::IsSoundEnabled()) return;
  const AudioElement* e = m->Find(trigger);
  if (!e) return;
  if (audio::AudioSource* source = e->audioSource.get()) source->Play();
}

std::string AudioManager::GetClip(const std::string& trigger) {
  AudioManager* m = Instance();
  if (!m) return {};
  const AudioElement* e = m->Find(trigger);
  return e ? e->audio.audo_file : std::string();
}

void AudioButton::Awake() {
  if (auto* button = GetComponent<ui::Button>()) button->onClick.Add([] { AudioManager::Play("Tap"); });
}

void BackAudioButton::Awake() {
  if (auto* button = GetComponent<ui::Button>()) button->onClick.Add([] { AudioManager::Back(); });
}
