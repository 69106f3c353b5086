#pragma once
// What comes down at the marker: blocks to drag aside and fling (some slide,
// some fall once low enough), rocks to break with taps, rubies to collect
// with taps.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/PointerEvents.h"

namespace Minigame_Rise {

// Every draggable body weighs this, so the fling (d x kFlingImpulse) is
// the same push for a small block and a big one.
inline constexpr float kObstacleMass = 25.0f;
inline constexpr float kFlingImpulse = 500.0f;
// Loose obstacles that fell or flew this far away are gone for good.
inline constexpr float kLostDistance = 30.0f;

// The pointer's point in the world plane, through the main camera.
glm::vec3 PointerWorldPoint();

class Obstacle : public engine::Component, public physics::ICollisionHandler2D {
 public:
  engine::Ref<physics::Rigidbody2D> _rigidbody;
  glm::vec3 lastMousePosition{0.0f};
  glm::vec3 lastTransformPos{0.0f};
  bool IsDragged = false;
  glm::vec3 _originalScale{1.0f};

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter2D(physics::Collision2D& collision) override;

  void Selected();
  void Unselected();

 protected:
  // Dynamic and out of its chunk: it no longer scrolls.
  void Loosen();
  physics::Rigidbody2D* body() const { return _rigidbody.get(); }
};

class MoveObstacle : public Obstacle {
 public:
  float moveSpeed = 0.75f;
  float moveHeight = 8.0f;
  void FixedUpdate() override;
};

class FallObstacle : public Obstacle {
 public:
  float fallHeight = 0.0f;
  void OnEnable() override;
  void FixedUpdate() override;
};

class TapObstacle : public engine::Component, public ui::IPointerDownHandler {
 public:
  int tapsToDestroy = 3;
  std::vector<std::string> rockSpriteList;
  engine::Ref<scene3d::SpriteRenderer> _spriteRenderer;
  bool IsBigObstacle = false;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(ui::PointerEventData& eventData) override;
};

class Ruby : public engine::Component, public ui::IPointerDownHandler {
 public:
  int tapsToCollect = 3;
  int scoreToAdd = 10;

  void OnDestroy() override;
  void OnPointerDown(ui::PointerEventData& eventData) override;
};

}  // namespace Minigame_Rise
