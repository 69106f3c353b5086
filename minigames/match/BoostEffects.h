#pragma once
// The boosts' effect objects: the hammer that swings over the aimed piece,
// and the torpedo and the pot, whose trigger destroys what they pass in the
// row or column they were aimed at.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/match/Level.h"
#include "minigames/match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace Minigame_Match::Scripts::Effects {

// A sweeping trigger area. Armed, it hands each explodable piece it touches
// to its destruction once, within `wide` lines of the aimed line; a rocket
// it hits is turned across the sweep so its own blast goes the other way.
class BoostRocketTrigger : public engine::Component, public physics::ITriggerHandler2D {
 public:
  glm::vec2 dir{1, 0};  // travel in the effect's space
  int wide = 0;
  Vector2Int startPos;
  bool start = false;
  bool isVertical = false;
  float delayToDestroy = 0;
  engine::Ref<physics::BoxCollider2D> box;

  void StartTrigger(Vector2Int from);
  void Finish();
  void CheckItem(physics::Collider2D& other);

  void Awake() override;
  void OnTriggerEnter2D(physics::Collider2D& other) override { CheckItem(other); }
  void OnTriggerStay2D(physics::Collider2D& other) override { CheckItem(other); }
  void OnTriggerExit2D(physics::Collider2D& other) override { CheckItem(other); }

 private:
  // Hit flags by cell, one grid for pieces and one for the overlays over
  // them: an overlay and its piece share a cell and are hit apart.
  std::vector<bool> hitPieces_, hitOverlays_;
  Vector2Int gridSize_;
  // The level it was aimed at: a board built while it flies is not its own.
  std::shared_ptr<const LevelHandle::Level> level_;
};

// The hammer's swing: its clip raises the head and brings it down in time
// for the blow.
class BoostHammerSwing : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> head;
  void Awake() override;
};

// Registers "Templates/booster_hammer_effect", "Templates/rocket_booster"
// and "Templates/pot_booster" (once).
void RegisterBoostTemplates();

}  // namespace Minigame_Match::Scripts::Effects
