#pragma once
// The sweeping effects of the rockets and of the combinations. An effect is
// a template ("DoubleBonusTemplates/...") whose animator clip calls, at its
// own moments, the operations below by name: it arms and disarms its
// trigger areas, blocks columns, sets off the bomb part and raises numbered
// signals; its last event removes the effect. Everything runs on the frame
// clock, so the effects play out the same headless as in the window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/match/Level.h"
#include "minigames/match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace Minigame_Match::Scripts::Items {
class BonusItem;
}

namespace Minigame_Match::Scripts::Items::BonusItems {

class BonusRocketEffectData;

// One trigger area of an effect. Armed, it travels along `dir` (in the
// effect's space) and sets off what it touches, each piece once.
class RocketTrigger : public engine::Component, public physics::ITriggerHandler2D {
 public:
  glm::vec2 dir{1, 0};
  int wide = 1;
  Vector2Int startPos;
  bool start = false;
  std::vector<bool> items;  // the board's cells already hit
  engine::Ref<physics::BoxCollider2D> box;
  bool isVertical = false;
  engine::Ref<BonusRocketEffectData> thisBonusParent;
  // Cells a second while armed, along dir. 0 leaves the moving to whatever
  // carries the trigger (a tween, a parent).
  float speed = 20;

  // effect may be null (a boost's trigger): then no band and no delay.
  void StartTrigger(BonusRocketEffectData* effect);
  // A boost's trigger, aimed from `from`.
  void StartTrigger(Vector2Int from) {
    startPos = from;
    StartTrigger(nullptr);
  }
  void Finish();
  void CheckItem(physics::Collider2D& collider);

  void OnTriggerEnter2D(physics::Collider2D& other) override { CheckItem(other); }
  void OnTriggerStay2D(physics::Collider2D& other) override { CheckItem(other); }
  void OnTriggerExit2D(physics::Collider2D& other) override { CheckItem(other); }
  void Awake() override;
  void Update() override;

 private:
  // The level it was armed on: a board built while it still sweeps (the
  // pool hands the old pieces out again there) is not its own.
  std::shared_ptr<const LevelHandle::Level> level_;
};

class BonusRocketEffectData : public engine::Component {
 public:
  Vector2Int pos;
  engine::Ref<engine::SceneObject> blockingObject;
  std::vector<engine::Ref<RocketTrigger>> rockets;
  std::vector<engine::Ref<BonusItem>> bonusItems;
  std::function<void()> callBack;
  float delayToDestroy = 0;
  bool doubleBonus = false;
  // The combination's reactions to the clip's numbered signals.
  std::vector<std::function<void()>> signalReactions;

  // The start cell, handed to every trigger.
  void SetPos(Vector2Int p);
  void SetVertical();
  void StartTriggerAllRockets();
  void OnStartColumn();
  void OnStartRow();
  void OnFinishedColumn();
  void OnFinishedRow();
  void FinishTriggerAllRockets();
  void BlockColumns(int radius);
  void DoubleBomb();
  void Signal(int index);

  void Awake() override;
  void OnDestroy() override;

 private:
  void CallBack();
};

// Keeps a rocket's sprite centred on its cell: a horizontal rocket's art sits
// a little off its pivot.
class RocketPositionAdjust : public engine::Component {
 public:
  void Update() override;
};

// The rocket and combination effect templates.
void RegisterRocketEffects();

}  // namespace Minigame_Match::Scripts::Items::BonusItems
