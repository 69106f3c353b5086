#pragma once
// The riser's marker: fixed below the middle of the view while the world
// scrolls past; a shield or a second chance saves it from one or more
// obstacles, else the first one touched ends the run.
#include "minigames/orb/SceneInstance.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"

namespace Minigame_Rise {

inline constexpr glm::vec3 kPlayerAt{0.0f, -3.0f, 0.0f};
inline constexpr float kSecondChanceSeconds = 3.0f;
inline constexpr float kBlinkSeconds = 0.2f;

class Player : public Minigame_Orb::SceneInstance<Player>, public physics::ICollisionHandler2D {
 public:
  engine::Ref<scene3d::SpriteRenderer> playerSprite;
  engine::Ref<engine::SceneObject> shield;
  engine::Ref<scene3d::ParticleSystem> wavesParticles;
  engine::Ref<physics::Collider2D> _collider;
  engine::Ref<physics::Rigidbody2D> _rigidbody;
  bool IsShieldActive = false;
  bool IsSecondChance = false;

  void OnAwake() override;
  void OnEnable() override;
  void OnCollisionEnter2D(physics::Collision2D& collision) override;

  void Reset();
  void SecondChance();
  void DisableSecondChance();
  void ActivateShield();
  void DisableShield();

 private:
  engine::RoutineHandle blink_;
  engine::Routine Blink();
  void ShowSprite(bool show);
};

}  // namespace Minigame_Rise
