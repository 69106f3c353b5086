#pragma once
// A particle effect as far as the game can tell: playing or not, for how long.
// Not looping, it stops by itself once `duration` seconds (scaled) have run.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace scene3d {

class ParticleSystem : public engine::Component {
 public:
  float duration = 5.0f;
  // Tint new particles start with (effects take the colour of what burst).
  glm::vec4 startColor{1.0f};
  bool loop = true;
  bool playOnAwake = true;
  // How fast particles leave the emitter, units per second.
  float startSpeed = 5.0f;

  // Restarts from the beginning; withChildren also plays the systems below.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  // Removes the particles shown without stopping.
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  // Seconds since the last Play (within the current cycle when looping).
  float time() const { return time_; }
  // Particles on show: set by Play, removed by Clear.
  bool hasParticles() const { return hasParticles_; }
  int playCount() const { return playCount_; }

  // Every particle system there is, in creation order (for drawing passes).
  static const std::vector<ParticleSystem*>& all();
  ~ParticleSystem() override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  void OnAttached() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& f);
  bool playing_ = false;
  bool hasParticles_ = false;
  float time_ = 0.0f;
  int playCount_ = 0;
};

}  // namespace scene3d
