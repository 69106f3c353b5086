#pragma once
// One attack as a timed sequence: the attacker turns, runs to the defender,
// plays its attack with a slow-motion moment in which the player acts, deals
// the damage at the clip's hit frame, runs back and turns back; only then
// does the next turn start. All waits and moves run in scaled time, so they
// stretch during the slow motion.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scene3d/AnimatorController.h"

namespace scene3d {
class Animator;
}

namespace Minigame_Battle {

class BattleDino;
class MinigameAttackSwipe;
class MinigameAttackShrink;
class MinigameBonus;
class MinigameAttackButton;
class MinigameBlock;

class BattleAnimationController : public engine::Component {
 public:
  static BattleAnimationController* Instance();

  engine::Ref<MinigameAttackSwipe> minigameAttackSwipe;
  engine::Ref<MinigameAttackShrink> minigameAttackShrink;
  engine::Ref<MinigameBonus> minigameBonus;
  engine::Ref<MinigameAttackButton> attackBulletTime;
  engine::Ref<MinigameBlock> blockBulletTime;

  engine::Ref<BattleDino> _attacker, _defender;
  bool flag_attack_executed = false;
  bool flag_attack_finished = false;
  bool flag_bullettime_success = false;
  bool IsAttacking = false;
  float damage_modifier = 1;

  static constexpr float kTurnSeconds = 0.3f;
  static constexpr float kRunSeconds = 0.5f;
  static constexpr float kBeforeRunSeconds = 0.7f;

  void Awake() override;
  void OnDestroy() override;

  void InitMeleeAttack(BattleDino* attacker, BattleDino* defender);
  void AttackExecuted() { flag_attack_executed = true; }
  void AttackFinished() { flag_attack_finished = true; }
  void BulletTimeClick();
  // Stops a running sequence and resets the flags; the slow motion and its
  // time scale stay as they are.
  void Clear();

  // Slow-motion events of the attack clip.
  void BulletTimeOn();
  void BulletTimeOff();

  static void AttackAnim(BattleDino& unit);
  static void DamageAnim(BattleDino& unit);
  static void DodgeAnim(BattleDino& unit);
  static void DeathAnim(BattleDino& unit);

 private:
  engine::Routine PlayerAttack();
  engine::Routine EnemyAttack();
  engine::Routine Turn(engine::Ref<BattleDino> unit, engine::Ref<BattleDino> target);
  engine::Routine RunIn(engine::Ref<BattleDino> unit, engine::Ref<BattleDino> target);
  engine::Routine RunBack(engine::Ref<BattleDino> unit);
  void ResetFlags();
  // CompleteAttack, then the attack is over.
  void Complete();
  bool duplicate_ = false;
  bool preparationDone_ = false;
  float preparationScore_ = 0;
  bool completing_ = false;
};

// On every unit's model: the attack clip calls these by name at its event
// frames, executed after the two slow-motion events and finished last.
class AnimationEventListener : public engine::Component {
 public:
  void Attach(scene3d::Animator& animator);
  void AnimEvent_AttackExecuted();
  void AnimEvent_AttackFinished();
  void AnimEvent_BulletTimeOn();
  void AnimEvent_BulletTimeOff();
};

// The attack clip's event frames, seconds into the 0.8 s clip.
struct BattleClipEvents {
  static constexpr float kBulletTimeOn = 0.25f;
  static constexpr float kBulletTimeOff = 0.45f;
  static constexpr float kAttackExecuted = 0.5f;
  static constexpr float kAttackFinished = 0.75f;
};
// A copy of a battle animator whose attack clip raises the four events; a
// controller without an attack state gets one.
scene3d::AnimatorControllerPtr WithBattleEvents(const scene3d::AnimatorControllerPtr& controller);
// The animator a unit without a model plays: idle, attack, hit, dodge, death.
scene3d::AnimatorControllerPtr StandInBattleAnimator();
// Gives a built unit the event clip and the listener (on its animator's object).
void AttachBattleEvents(BattleDino& unit);

}  // namespace Minigame_Battle
