#pragma once
// The marker: flies in a straight line from node to node, a fixed distance
// per frame, and dies on an obstacle unless a shield absorbs the hit.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "minigames/orb/SceneInstance.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"

namespace Minigame_Orb {

inline constexpr float kNormalSpeed = 0.2f;
inline constexpr float kSpeedBonusSpeed = 0.4f;
inline constexpr float kTimeSlowSpeed = 0.3f;
inline constexpr float kFlyingFlameSpeed = 2.5f;
inline constexpr float kRestingFlameSpeed = 0.5f;

class Player : public SceneInstance<Player>, public physics::ITriggerHandler2D {
 public:
  float playerSpeed = kNormalSpeed;
  engine::Ref<scene3d::SpriteRenderer> playerIcon;
  engine::Ref<engine::SceneObject> shieldIcon;
  glm::vec3 nextTarget{0.0f};
  bool moveToNextTarget = false;
  engine::Ref<engine::SceneObject> _hitParticle;
  engine::Ref<scene3d::ParticleSystem> _fireParticles;
  glm::quat _initialRotation{1, 0, 0, 0};
  engine::Ref<physics::Collider2D> _collider;
  engine::Ref<physics::Rigidbody2D> _rigidbody2D;

  void OnAwake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(physics::Collider2D& other) override;

  void MoveToNext();
  void Restart();
  void StartSpeedBonus();
  void StopSpeedBonus();
  void StartTimeSlowBonus();
  void StopTimeSlowBonus();
  void OpenGameOverPanel();
  void EnableCollider();
  void DestroyHitParticle();

 private:
  void HitObstacle();
  void SetFlameSpeed(float speed);
  bool ColliderOn() const;
  // Where the marker was at the last physics step: the flight since then is
  // swept for obstacles, so no obstacle is passed between two steps.
  glm::vec2 lastStepPosition_{0.0f};
};

}  // namespace Minigame_Orb
