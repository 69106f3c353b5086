/*
 * Runs the turn loop of a battle. NextTurn refills the attack order when it is empty, ends the
 * battle when a side has no units left, and otherwise gives the turn to the front entry of
 * heroAttackOrder. A player turn waits for a tap and an enemy turn picks its own target; both then
 * start the attack through a hook. The attack comes back through ExecuteAttack, which deals the
 * damage, and CompleteAttack, which drops the front entry and calls NextTurn again. That front
 * entry and targetDino therefore have to stay put between the two calls.
 */
#include "minigames/battle/BattleController.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/tables/TSV.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleHooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Minigame_Battle {

namespace {
// Also drops references whose unit no longer exists, so a side made up of destroyed units does not
// count as living.
void Remove(std::vector<engine::Ref<BattleDino>>& list, const BattleDino* unit) {
  std::erase_if(list, [unit](const engine::Ref<BattleDino>& r) { return !r || r.get() == unit; });
}

// The living units of one side, highest gearscore first; equal gearscores
// keep registration order.
std::vector<BattleDino*> ByGearscore(const std::vector<engine::Ref<BattleDino>>& side) {
  std::vector<BattleDino*> out;
  for (const auto& r : side)
    if (BattleDino* u = r.get()) out.push_back(u);
  std::stable_sort(out.begin(), out.end(),
                   [](const BattleDino* a, const BattleDino* b) { return a->gearscore > b->gearscore; });
  return out;
}
}  // namespace

BattleDino* BattleController::currentDino() const {
  return heroAttackOrder.empty() ? nullptr : heroAttackOrder.front().get();
}

void BattleController::StartBattle() {
  IsPaused = false;
  battleState = BattleState::START;
  NextTurn();
}

void BattleController::InitAttackOrder() {
  heroAttackOrder.clear();
  std::vector<BattleDino*> players = ByGearscore(playerDinoList);
  std::vector<BattleDino*> enemies = ByGearscore(enemyDinoList);
  // The sides alternate by rank, a player unit first in each pair even when the enemy's gearscore
  // is higher. The longer side fills the end: three players against one enemy gives P1, E1, P2,
  // P3.
  for (size_t k = 0; k < std::max(players.size(), enemies.size()); ++k) {
    if (k < players.size()) heroAttackOrder.emplace_back(players[k]);
    if (k < enemies.size()) heroAttackOrder.emplace_back(enemies[k]);
  }
}

void BattleController::NextTurn() {
  battleState = BattleState::HOLD_TURN;
  // Ends an enemy turn that is still waiting, so it cannot start an attack in the turn that begins
  // now.
  StopAllRoutines();
  if (heroAttackOrder.empty()) NextRound();
  if (playerDinoList.empty() || enemyDinoList.empty()) {
    IsPaused = true;
    // The player side is tested first, so a battle with both sides empty counts as lost.
    battleState = playerDinoList.empty() ? BattleState::LOST : BattleState::WON;
    Call(Hooks().gameOver);
    return;
  }
  Call(Hooks().refreshAttackOrder);
  BattleDino* acting = currentDino();
  if (acting && acting->battleDinoType == BattleDinoType::ENEMY) {
    StartRoutine(EnemyTurn());
    return;
  }
  battleState = BattleState::PLAYER_TURN;
}

engine::Routine BattleController::EnemyTurn() {
  battleState = BattleState::ENEMY_TURN;
  co_await engine::Seconds{0.5f};
  // Chosen after the wait, from the units alive at that moment.
  targetDino = SelectNextPlayerTarget();
  Call(Hooks().initMeleeAttack, currentDino(), targetDino.get());
}

void BattleController::AssignDino(BattleDino* unit) {
  if (!unit) return;
  dinoList.emplace_back(unit);
  (unit->battleDinoType == BattleDinoType::PLAYER ? playerDinoList : enemyDinoList).emplace_back(unit);
}

// Leaving the order too costs a dead unit its remaining turn of the round. The attacker stays at
// the front, since the unit it kills is on the other side.
void BattleController::UnassignDino(BattleDino* unit) {
  Remove(dinoList, unit);
  Remove(playerDinoList, unit);
  Remove(enemyDinoList, unit);
  Remove(heroAttackOrder, unit);
}

void BattleController::EnemyTapped(BattleEnemyDino* enemy) {
  if (!enemy || battleState != BattleState::PLAYER_TURN || IsPaused) return;
  // The state remains PLAYER_TURN while the player's attack plays, so it is the isAttacking hook
  // that rejects a second tap.
  if (Ask(Hooks().isAttacking) || Ask(Hooks().isBonusShown)) return;
  targetDino = enemy;
  InitAttack();
}

void BattleController::InitAttack() { Call(Hooks().initMeleeAttack, currentDino(), targetDino.get()); }

void BattleController::ExecuteAttack(bool crit_damage, bool block_damage, float bonus_damage_modifier) {
  BattleDino* attacker = currentDino();
  BattleDino* defender = targetDino.get();
  if (!attacker || !defender) return;
  attacker->Attack(*defender, crit_damage, block_damage, bonus_damage_modifier);
}

void BattleController::CompleteAttack() {
  targetDino = nullptr;
  // The acting unit has to leave before NextTurn, which would otherwise give it the turn again.
  if (!heroAttackOrder.empty()) heroAttackOrder.erase(heroAttackOrder.begin());
  // NextTurn returns before its own refresh when the battle is over, so the shown order is updated
  // here as well.
  Call(Hooks().refreshAttackOrder);
  NextTurn();
}

BattlePlayerDino* BattleController::SelectNextPlayerTarget() const {
  std::vector<BattlePlayerDino*> living;
  for (const auto& r : playerDinoList)
    if (auto* p = dynamic_cast<BattlePlayerDino*>(r.get())) living.push_back(p);
  if (living.size() <= 1) return living.empty() ? nullptr : living.front();
  const BattleDino* attacker = currentDino();
  float attackerStrength = attacker ? attacker->strength() : 0.0f;
  BattlePlayerDino* best = nullptr;
  float bestValue = 0;
  // strength / (health / attacker strength): strong, badly wounded units first.
  for (BattlePlayerDino* p : living) {
    // With attacker strength 50, a unit of strength 40 and health 200 scores 40 / (200 / 50) = 10,
    // and one of strength 30 and health 50 scores 30 / (50 / 50) = 30, so the second is chosen. At
    // attacker strength 0 the inner division gives infinity and every score is 0, which leaves the
    // first unit chosen.
    float value = p->strength() / (p->health() / attackerStrength);
    if (!best || value > bestValue) {
      best = p;
      bestValue = value;
    }
  }
  return best;
}

// Flips the state on each call, so calls must come in pairs: a second "on" would end the slow
// motion. At the default speed of 0.1, scaled time runs ten times slower.
void BattleController::ToogleBulletTime() {
  IsBulletTime = !IsBulletTime;
  engine::Time::SetTimeScale(IsBulletTime ? bulletTimeSpeed : 1.0f);
}

void BattleController::ClearBattle() {
  // Routines and attack sequences stop before the lists are emptied, so none of them continues on
  // a cleared battle. The time scale is not touched here.
  StopAllRoutines();
  Call(Hooks().clearSequences);
  dinoList.clear();
  playerDinoList.clear();
  enemyDinoList.clear();
  heroAttackOrder.clear();
  targetDino = nullptr;
}

bool BattleController::DrawEnemyDefend() {
  // The table holds percent: with a chance of 25, a draw below 0.25 succeeds.
  return engine::Random::value() < TSV::Data().minigame_battle_core.enemy_defend_chance / 100.0f;
}

bool BattleController::DrawEnemyCrit() {
  return engine::Random::value() < TSV::Data().minigame_battle_core.enemy_crit_chance / 100.0f;
}

float BattleController::DamageModifier(float score) {
  const std::vector<float>& margin = TSV::Data().minigame_battle_core.damage_margin;
  if (margin.size() < 2) {
    engine::Log::Error(fmt::format("{}damage_margin needs two values; the modifier is 1", TAG));
    return 1.0f;
  }
  float s = std::clamp(score, 0.0f, 1.0f);
  // Linear between the two margins: with margins 0.5 and 1.5, a score of 0.75 gives 0.5 + 1.0 *
  // 0.75 = 1.25. The clamp keeps scores outside 0..1 from leaving that range.
  return margin[0] + (margin[1] - margin[0]) * s;
}

}  // namespace Minigame_Battle
