#pragma once
// One unit of the battle: the dino of a team slot (an own dino or a dino of a
// cloud record) with its health, strength and gearscore for this battle, and
// the damage and healing arithmetic. A player unit stands for a team slot,
// an enemy unit for the opponent's dino at the same index.
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "minigames/battle/BattleTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Animator.h"
#include "platform/ui/PointerEvents.h"

class Dedu;
struct FirestoreDino;

namespace Minigame_Battle {

class BattleDinoUI;

class BattleDino : public engine::Component {
 public:
  int dinoSlotID = 0;
  int dinoID = 0;
  engine::Ref<BattleDinoUI> UI;
  engine::Ref<engine::SceneObject> avatar;
  engine::Ref<scene3d::Animator> animator;
  engine::Ref<engine::SceneObject> shadow;

  std::string dinoName;
  DinoType dinoType = DinoType::TYRANNOSAURUS;
  DinoAge dinoAge = DinoAge::ADULT;
  DinoElement dinoElement = DinoElement::NEUTRAL;
  BattleDinoType battleDinoType = BattleDinoType::PLAYER;

  float max_health = 0;
  float _health = 0;
  float _strength = 0;
  float gearscore = 0;
  float bonus_strength = 0;

  float health() const { return _health; }
  float strength() const { return _strength; }
  // 1..3 for the player's slots, 4..6 for the enemy's.
  int DinoNumber() const { return dinoSlotID + (battleDinoType == BattleDinoType::PLAYER ? 1 : 4); }
  float HealthPercent() const { return max_health > 0 ? _health / max_health * 100.0f : 0.0f; }

  // Shows the health bar (and, for an enemy, enables its tap collider). Each
  // kind builds the unit and registers it first.
  virtual void Init();

  // The stats of this battle, from an own dino or from a cloud record's dino.
  void BuildFrom(const Dedu& dino);
  void BuildFrom(const FirestoreDino& dino);

  void Attack(BattleDino& defender, bool crit_damage, bool block_damage, float bonus_damage_modifier);
  void Damage(float value);
  void Heal(float value);
  void OnDeath();

  // The element table's factor; 1 (logged once per pair) for a pair
  // without a row.
  static float GetElementModifier(const BattleDino& attacker, const BattleDino& defender);

 protected:
  // The adult model of the species under `avatar`, dressed, on its battle
  // animator. Without a model template the unit fights without a model.
  void BuildModel();
  // Build, register, then the base Init.
  void Register();

  std::vector<int> modelItems_;
};

// A camera that takes over the view while its object is active, and that
// may be aimed at a target.
class BattleVCam : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> lookAt;
};

class BattlePlayerDino : public BattleDino {
 public:
  engine::Ref<engine::SceneObject> attackVCam1, attackVCam2, defendVCam;

  BattlePlayerDino() { battleDinoType = BattleDinoType::PLAYER; }
  void Init() override;

  void AttackVCam1();
  // Cuts to the second attack camera, aimed at this unit's model.
  void AttackVCam2();
  void DefendVCam();
  void DisableVCam();
};

class BattleEnemyDino : public BattleDino, public ui::IPointerClickHandler {
 public:
  // The collider a tap on the unit hits.
  engine::Ref<engine::Component> tapCollider;

  BattleEnemyDino() { battleDinoType = BattleDinoType::ENEMY; }
  void Init() override;
  void OnPointerClick(ui::PointerEventData& e) override;
};

}  // namespace Minigame_Battle
