#pragma once
// What the combat rules call in the parts of the battle scene that sit around
// them: team selection (which dinos the units stand for), the attack
// sequences, the HUD, the manager's end of the battle and the sound. Whoever
// builds those fills the slots; an empty slot does nothing (a question
// answers false, a dino lookup answers none), so the rules run headless and a
// test can drive them step by step and watch every call.
#include <functional>
#include <utility>

class Dedu;
struct FirestoreDino;

namespace Minigame_Battle {

class BattleDino;

struct BattleHooks {
  // Team selection, by team slot 0..2. An own dino, or none for a borrowed
  // card; the borrowed record's dino; the opponent's dino at that index.
  std::function<Dedu*(int dinoSlotID)> getSelectedDino;
  std::function<const FirestoreDino*(int dinoSlotID)> getBorrowedDino;
  std::function<const FirestoreDino*(int dinoSlotID)> getOpponentDino;

  // The attack sequences: start one melee attack, whether one runs, stop
  // them and reset their flags.
  std::function<void(BattleDino* attacker, BattleDino* defender)> initMeleeAttack;
  std::function<bool()> isAttacking;
  std::function<void()> clearSequences;
  // Whether the bonus panel is shown (no attack may start meanwhile).
  std::function<bool()> isBonusShown;

  // The HUD's attack-order icons, and the manager's end of the battle.
  std::function<void()> refreshAttackOrder;
  std::function<void()> gameOver;

  // Sound effects.
  std::function<void()> playDie;
  std::function<void()> playCollectPowerup;
};

// The process-wide slots; emptied whenever a new engine is created.
BattleHooks& Hooks();

template <class F, class... A>
void Call(const F& slot, A&&... args) {
  if (slot) slot(std::forward<A>(args)...);
}
inline bool Ask(const std::function<bool()>& slot) { return slot ? slot() : false; }

}  // namespace Minigame_Battle
