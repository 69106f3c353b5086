#pragma once
// The battle's state machine: the living units of both sides, the round's
// attack order, whose turn it is, the enemy's choice of target, the random
// draws of an attack and the end of the battle. The attack sequences drive
// one attack through ExecuteAttack (at the hit) and CompleteAttack (at the
// end); everything else they need they reach through the hooks.
#include <vector>

#include "foundation/Controller.h"
#include "minigames/battle/BattleTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Minigame_Battle {

class BattleDino;
class BattlePlayerDino;
class BattleEnemyDino;

class BattleController : public Controller<BattleController> {
 public:
  BattleState battleState = BattleState::START;
  std::vector<engine::Ref<BattleDino>> dinoList;
  std::vector<engine::Ref<BattleDino>> playerDinoList;
  std::vector<engine::Ref<BattleDino>> enemyDinoList;
  std::vector<engine::Ref<BattleDino>> heroAttackOrder;
  engine::Ref<BattleDino> targetDino;
  bool IsPaused = false;
  bool IsBulletTime = false;
  float bulletTimeSpeed = 0.1f;

  static constexpr const char* TAG = "[BattleController] ";

  // The unit acting now (entry 0 of the round), or none.
  BattleDino* currentDino() const;

  void StartBattle();
  void NextTurn();
  void NextRound() { InitAttackOrder(); }
  void InitAttackOrder();
  void Pause(bool paused) { IsPaused = paused; }

  void AssignDino(BattleDino* unit);
  void UnassignDino(BattleDino* unit);

  // A tap on an enemy unit: starts the player's attack on it when the player
  // may attack now; any other tap is ignored.
  void EnemyTapped(BattleEnemyDino* enemy);
  void InitAttack();
  void ExecuteAttack(bool crit_damage, bool block_damage, float bonus_damage_modifier);
  void CompleteAttack();
  BattlePlayerDino* SelectNextPlayerTarget() const;

  void ToogleBulletTime();
  void ClearBattle();

  // The attack inputs the sequences draw or compute (see the rules table):
  // the enemy defends a player attack, the enemy's attack is critical, and
  // the player attack's damage modifier for a challenge score s.
  static bool DrawEnemyDefend();
  static bool DrawEnemyCrit();
  static float DamageModifier(float score);

 private:
  engine::Routine EnemyTurn();
};

}  // namespace Minigame_Battle
