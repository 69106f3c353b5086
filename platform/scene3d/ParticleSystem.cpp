#include "platform/scene3d/ParticleSystem.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/LiveInstances.h"

namespace scene3d {

using Live = LiveInstances<ParticleSystem>;

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Live::list(); }
void ParticleSystem::OnAttached() { Live::Add(this); }
ParticleSystem::~ParticleSystem() { Live::Remove(this); }

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    p.playing_ = true;
    p.hasParticles_ = true;
    p.time_ = 0.0f;
    ++p.playCount_;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.hasParticles_ = false; });
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  hasParticles_ = false;
}

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += engine::Time::deltaTime();
  if (time_ < duration) return;
  if (loop)
    time_ = duration > 0.0f ? std::fmod(time_, duration) : 0.0f;
  else {
    time_ = duration;
    playing_ = false;
    hasParticles_ = false;
  }
}

}  // namespace scene3d
