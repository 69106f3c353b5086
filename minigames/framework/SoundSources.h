#pragma once
// The audio sources a minigame's sound manager plays through: each on its own
// child object, silent until the manager plays it.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"

namespace Minigame {

inline audio::AudioSource* AddSoundSource(engine::SceneObject& parent, const std::string& name, bool loop,
                                          audio::Bus bus) {
  auto* s = engine::SceneObject::Create(name, &parent)->AddComponent<audio::AudioSource>();
  s->loop = loop;
  s->playOnAwake = false;
  s->bus = bus;
  return s;
}

}  // namespace Minigame
