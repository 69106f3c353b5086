/*
 * Stages one melee attack at a time as a frame-stepped routine: turn, run in, strike, run back,
 * turn to rest. InitMeleeAttack picks the player's or the enemy's sequence; the player's starts
 * with a swipe or shrink minigame that yields a score. Both sequences then wait for the attack
 * clip's events, which AnimationEventListener passes on, while the bullet-time events open and
 * close the player's input window. ExecuteAttack on BattleController receives the outcome and
 * Complete hands the turn back. AttachBattleEvents has to prepare a unit before it attacks, since
 * the waits depend on those events.
 */
#include "minigames/battle/BattleAnimationController.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "foundation/analytics/AnalyticsManager.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleInfoLabel.h"
#include "minigames/battle/BattleMinigameManager.h"
#include "minigames/battle/MinigameAttackButton.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/Animator.h"

namespace Minigame_Battle {

namespace {
engine::Ref<BattleAnimationController>& Current() {
  static engine::Ref<BattleAnimationController> instance;
  return instance;
}

// The object the sequences move and turn: the unit's model (its animator's
// object), else its avatar anchor.
engine::SceneObject* ModelOf(BattleDino* unit) {
  if (!unit) return nullptr;
  if (scene3d::Animator* a = unit->animator.get()) return &a->gameObject();
  return unit->avatar.get();
}

// Gives a rotation about the y axis only; the height difference is dropped so that a model does
// not tilt. Direction (0,0,1) gives no turn and (1,0,0) gives 90 degrees. A direction with almost
// no horizontal length gives the identity, as normalising it would divide by about zero.
glm::quat Facing(const glm::vec3& direction) {
  glm::vec3 d = direction;
  d.y = 0;
  if (glm::length(d) < 1e-5f) return glm::quat(1, 0, 0, 0);
  d = glm::normalize(d);
  // Forward is +z.
  return glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
}

void Sound(void (SoundManager::*play)()) {
  if (SoundManager* s = SoundManager::Instance()) (s->*play)();
}
void Label(void (BattleInfoLabel::*show)()) {
  if (BattleInfoLabel* l = BattleInfoLabel::Instance()) (l->*show)();
}
}  // namespace

BattleAnimationController* BattleAnimationController::Instance() { return Current().get(); }

void BattleAnimationController::Awake() {
  // The first controller stays registered. A later one marks itself as a duplicate, so that its
  // OnDestroy leaves the registration alone.
  if (Current() && Current().get() != this) {
    duplicate_ = true;
    engine::Destroy(&gameObject());
    return;
  }
  Current() = this;
}

void BattleAnimationController::OnDestroy() {
  if (!duplicate_ && Current().get() == this) Current() = nullptr;
}

void BattleAnimationController::ResetFlags() {
  flag_attack_executed = false;
  flag_attack_finished = false;
  flag_bullettime_success = false;
}

void BattleAnimationController::Clear() {
  // Inside the finishing step the routine ends by itself; stopping it there
  // would pull its frame from under it.
  if (!completing_) StopAllRoutines();
  ResetFlags();
  IsAttacking = false;
  preparationDone_ = false;
  _attacker = nullptr;
  _defender = nullptr;
}

void BattleAnimationController::InitMeleeAttack(BattleDino* attacker, BattleDino* defender) {
  // A request made during an attack is dropped, and the running attack keeps its pair.
  if (IsAttacking || !attacker || !defender) return;
  _attacker = attacker;
  _defender = defender;
  IsAttacking = true;
  StartRoutine(attacker->battleDinoType == BattleDinoType::PLAYER ? PlayerAttack() : EnemyAttack());
}

void BattleAnimationController::BulletTimeClick() {
  if (MinigameAttackButton* b = attackBulletTime.get()) b->BulletTimeClick();
}

void BattleAnimationController::BulletTimeOn() {
  BattleController* c = BattleController::Instance();
  // The call below is a toggle, so the state is checked first here and in BulletTimeOff; a
  // repeated event would otherwise flip it back.
  if (!c || c->IsBulletTime) return;
  c->ToogleBulletTime();
  if (c->battleState == BattleState::PLAYER_TURN) {
    if (MinigameAttackButton* b = attackBulletTime.get()) {
      // Only records the hit. PlayerAttack reads the flag once the clip has reported the strike.
      b->onSuccess = [this] { flag_bullettime_success = true; };
      b->Show();
    }
  } else if (c->battleState == BattleState::ENEMY_TURN) {
    // The result comes back through the callback that EnemyAttack sets on this block.
    if (MinigameBlock* block = blockBulletTime.get()) block->Init();
  }
}

void BattleAnimationController::BulletTimeOff() {
  BattleController* c = BattleController::Instance();
  if (!c || !c->IsBulletTime) return;
  c->ToogleBulletTime();
  if (c->battleState == BattleState::PLAYER_TURN) {
    if (MinigameAttackButton* b = attackBulletTime.get()) b->Hide();
  } else if (c->battleState == BattleState::ENEMY_TURN) {
    if (MinigameBlock* block = blockBulletTime.get()) block->gameObject().SetActive(false);
  }
}

void BattleAnimationController::AttackAnim(BattleDino& u) {
  if (scene3d::Animator* a = u.animator.get()) a->SetTrigger("battle_attack");
}
void BattleAnimationController::DamageAnim(BattleDino& u) {
  if (scene3d::Animator* a = u.animator.get()) a->SetTrigger("battle_hit");
}
void BattleAnimationController::DodgeAnim(BattleDino& u) {
  if (scene3d::Animator* a = u.animator.get()) a->SetTrigger("battle_dodge");
}
void BattleAnimationController::DeathAnim(BattleDino& u) {
  if (scene3d::Animator* a = u.animator.get()) a->SetTrigger("battle_death");
}

// Turns the unit's model towards the target over kTurnSeconds. Without a target it goes to the
// rest facing: the parent's forward, or the unit's own if it has no parent, reversed for an enemy.
engine::Routine BattleAnimationController::Turn(engine::Ref<BattleDino> unit, engine::Ref<BattleDino> target) {
  engine::SceneObject* model = ModelOf(unit.get());
  if (!model) co_return;
  glm::quat from = model->transform().rotation();
  glm::quat to;
  if (engine::SceneObject* t = ModelOf(target.get())) {
    to = Facing(t->transform().position() - model->transform().position());
  } else {
    engine::SceneObject* parent = unit->gameObject().parent();
    glm::vec3 rest = parent ? parent->transform().forward() : unit->transform().forward();
    if (unit->battleDinoType == BattleDinoType::ENEMY) rest = -rest;
    to = Facing(rest);
  }
  // Each frame blends from the fixed start, and the cap at 1 makes the last frame land exactly on
  // the goal: frames of 0.4 of the duration give shares 0.4, 0.8 and 1.0. The model is looked up
  // again after each wait because it may be gone by then. RunIn and RunBack step the same way.
  for (float t = 0; t < kTurnSeconds;) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    if (engine::SceneObject* m = ModelOf(unit.get()))
      m->transform().SetRotation(glm::slerp(from, to, std::min(t / kTurnSeconds, 1.0f)));
  }
}

engine::Routine BattleAnimationController::RunIn(engine::Ref<BattleDino> unit, engine::Ref<BattleDino> target) {
  engine::SceneObject* model = ModelOf(unit.get());
  engine::SceneObject* goal = ModelOf(target.get());
  if (!model || !goal) co_return;
  if (scene3d::Animator* a = unit->animator.get()) a->SetBool("battle_run_forward", true);
  glm::vec3 from = model->transform().position();
  glm::vec3 line = goal->transform().position() - from;
  float distance = glm::length(line);
  // Stops one unit short of the target. At distance 5 the share is 1 - 1/5 = 0.8, which leaves 1
  // unit; at 0.5 it would be -1 and is clamped to 0, so the model stays where it is. Distance 0 is
  // handled apart to avoid the division.
  float share = distance > 0 ? std::clamp(1.0f - 1.0f / distance, 0.0f, 1.0f) : 0.0f;
  glm::vec3 to = from + line * share;
  for (float t = 0; t < kRunSeconds;) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    if (engine::SceneObject* m = ModelOf(unit.get()))
      m->transform().SetPosition(glm::mix(from, to, std::min(t / kRunSeconds, 1.0f)));
  }
  // The flag is switched off only after the last step, and the unit is fetched again since it may
  // have gone during the run.
  if (BattleDino* u = unit.get())
    if (scene3d::Animator* a = u->animator.get()) a->SetBool("battle_run_forward", false);
}

engine::Routine BattleAnimationController::RunBack(engine::Ref<BattleDino> unit) {
  engine::SceneObject* model = ModelOf(unit.get());
  if (!model) co_return;
  if (scene3d::Animator* a = unit->animator.get()) a->SetBool("battle_run_backward", true);
  // RunIn moved the model in world space, which left it with an offset from its parent. Bringing
  // the local position to zero takes it home even if the parent has moved meanwhile.
  glm::vec3 from = model->transform().localPosition();
  for (float t = 0; t < kRunSeconds;) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    if (engine::SceneObject* m = ModelOf(unit.get()))
      m->transform().SetLocalPosition(glm::mix(from, glm::vec3(0.0f), std::min(t / kRunSeconds, 1.0f)));
  }
  if (BattleDino* u = unit.get())
    if (scene3d::Animator* a = u->animator.get()) a->SetBool("battle_run_backward", false);
}

engine::Routine BattleAnimationController::PlayerAttack() {
  // Local references, because Clear and Complete empty the members. They are asked again after
  // each wait instead of keeping raw pointers.
  engine::Ref<BattleDino> attacker = _attacker, defender = _defender;
  auto* player = dynamic_cast<BattlePlayerDino*>(attacker.get());
  if (player) player->AttackVCam1();
  damage_modifier = 1;
  // Has to be reset before a minigame starts: report may run at once, as it does when there is no
  // minigame, and a later reset would lose that answer and leave the wait below hanging.
  preparationDone_ = false;
  preparationScore_ = 0;
  auto report = [this](float score) {
    preparationScore_ = score;
    preparationDone_ = true;
  };
  MinigameAttackSwipe* swipe = minigameAttackSwipe.get();
  MinigameAttackShrink* shrink = minigameAttackShrink.get();
  // With both minigames present one is drawn at random, and with one present that one is used.
  // With neither, a score of 0 is reported so that the attack still goes on.
  if (swipe && (!shrink || engine::Random::Range(0, 2) == 0))
    swipe->Init(report);
  else if (shrink)
    shrink->Init(report);
  else
    report(0);
  co_await engine::Until{[this] { return preparationDone_; }};
  const float s = preparationScore_;
  damage_modifier = s;
  // Whatever time scale the preparation left behind, the rest of the attack plays at normal speed.
  engine::Time::SetTimeScale(1);

  if (auto* p = dynamic_cast<BattlePlayerDino*>(attacker.get())) p->AttackVCam2();
  co_await Turn(attacker, defender);
  co_await engine::Seconds{kBeforeRunSeconds};
  co_await RunIn(attacker, defender);

  // Has to come before the attack trigger. A flag left from an earlier attack would end the waits
  // below at once, and a reset after the trigger could wipe out an event of this clip.
  ResetFlags();
  // Drawn once and used twice, for the defender's animation and for ExecuteAttack, so what is
  // shown agrees with what is counted.
  const bool enemyDefends = BattleController::DrawEnemyDefend();
  if (BattleDino* a = attacker.get()) AttackAnim(*a);
  co_await engine::Until{[this] { return flag_attack_executed; }};

  if (BattleDino* d = defender.get()) enemyDefends ? DodgeAnim(*d) : DamageAnim(*d);
  co_await engine::NextFrame{};
  // The critical label and sound need both the bullet-time hit and a preparation score of at least
  // 0.7; a hit with a score of 0.65 gets the plain ones.
  if (flag_bullettime_success && s >= 0.7f) {
    Label(&BattleInfoLabel::ShowAttackCritGood);
    Sound(&SoundManager::CriticalHit);
    AnalyticsManager::combat_qte_attack();
  } else {
    Sound(&SoundManager::Hit);
    Label(&BattleInfoLabel::ShowAttackGood);
  }
  // Replaces the raw score with the modifier that BattleController derives from it. The bonus
  // check further down tests this modifier, not the score.
  damage_modifier = BattleController::DamageModifier(s);
  if (BattleController* c = BattleController::Instance())
    c->ExecuteAttack(flag_bullettime_success, enemyDefends, damage_modifier);

  co_await engine::Until{[this] { return flag_attack_finished; }};
  if (flag_bullettime_success && damage_modifier >= 0.9f)
    if (MinigameBonus* bonus = minigameBonus.get()) bonus->Init(attacker.get(), MinigameBonusType::DAMAGE);
  if (auto* p = dynamic_cast<BattlePlayerDino*>(attacker.get())) p->DisableVCam();
  co_await RunBack(attacker);
  co_await Turn(attacker, nullptr);
  Complete();
}

// The enemy's counterpart of PlayerAttack. It has no preparation minigame, and the bullet-time
// input belongs to the defending player, so success here means a block.
engine::Routine BattleAnimationController::EnemyAttack() {
  engine::Ref<BattleDino> attacker = _attacker, defender = _defender;
  co_await Turn(attacker, defender);
  if (auto* p = dynamic_cast<BattlePlayerDino*>(defender.get())) p->DefendVCam();
  co_await RunIn(attacker, defender);

  ResetFlags();
  if (BattleDino* a = attacker.get()) AttackAnim(*a);
  // Set in the same step as the trigger, with no wait between, so the callback is in place when
  // the clip's bullet-time event starts the block.
  if (MinigameBlock* block = blockBulletTime.get())
    block->SetCallback([this](bool success) {
      if (success) flag_bullettime_success = true;
      BattleController* c = BattleController::Instance();
      // Ends bullet time as soon as the block reports, whether it succeeded or not. The clip's own
      // off event then finds it already off and returns.
      if (c && c->IsBulletTime) c->ToogleBulletTime();
    });
  co_await engine::Until{[this] { return flag_attack_executed; }};

  if (flag_bullettime_success) {
    Label(&BattleInfoLabel::ShowDefendSuccess);
    Sound(&SoundManager::DefendSuccess);
    AnalyticsManager::combat_qte_block();
    if (BattleDino* d = defender.get()) DodgeAnim(*d);
  } else {
    Label(&BattleInfoLabel::ShowDefendFail);
    Sound(&SoundManager::Hit);
    if (BattleDino* d = defender.get()) DamageAnim(*d);
  }
  co_await engine::NextFrame{};
  // The arguments have the same order as in PlayerAttack: critical, defended, modifier. Here the
  // critical is drawn, the defence is the player's block, and the modifier is fixed at 1 as there
  // is no score.
  if (BattleController* c = BattleController::Instance())
    c->ExecuteAttack(BattleController::DrawEnemyCrit(), flag_bullettime_success, 1);

  co_await engine::Until{[this] { return flag_attack_finished; }};
  // A successful block rewards the defender with health, whereas PlayerAttack rewards the attacker
  // with damage.
  if (flag_bullettime_success)
    if (MinigameBonus* bonus = minigameBonus.get()) bonus->Init(defender.get(), MinigameBonusType::HEALTH);
  if (auto* p = dynamic_cast<BattlePlayerDino*>(defender.get())) p->DisableVCam();
  co_await RunBack(attacker);
  co_await Turn(attacker, nullptr);
  Complete();
}

void BattleAnimationController::Complete() {
  // The next turn may decide the battle, and the manager's end clears this
  // controller from inside the routine that is finishing here: the attack is
  // over before the next turn starts.
  IsAttacking = false;
  // Emptied before CompleteAttack as well, because doing it afterwards would wipe the pair of any
  // attack started from within that call.
  _attacker = nullptr;
  _defender = nullptr;
  // Raised only around this call, so that a Clear made from inside it resets the state but leaves
  // the routines alone.
  completing_ = true;
  if (BattleController* c = BattleController::Instance()) c->CompleteAttack();
  completing_ = false;
}

// --- the clip's events ---

void AnimationEventListener::Attach(scene3d::Animator& animator) {
  // The handlers are stored in the animator and may outlive this component, so they hold a checked
  // reference in place of a raw this.
  engine::Ref<AnimationEventListener> self(this);
  auto forward = [self](void (AnimationEventListener::*fn)()) {
    return [self, fn](const scene3d::AnimationEvent&) {
      if (AnimationEventListener* l = self.get()) (l->*fn)();
    };
  };
  // These names have to match the ones in AttackEvents; an event under another name would not
  // reach these handlers.
  animator.SetEventHandler("AnimEvent_AttackExecuted", forward(&AnimationEventListener::AnimEvent_AttackExecuted));
  animator.SetEventHandler("AnimEvent_AttackFinished", forward(&AnimationEventListener::AnimEvent_AttackFinished));
  animator.SetEventHandler("AnimEvent_BulletTimeOn", forward(&AnimationEventListener::AnimEvent_BulletTimeOn));
  animator.SetEventHandler("AnimEvent_BulletTimeOff", forward(&AnimationEventListener::AnimEvent_BulletTimeOff));
}

void AnimationEventListener::AnimEvent_AttackExecuted() {
  if (auto* c = BattleAnimationController::Instance()) c->AttackExecuted();
}
void AnimationEventListener::AnimEvent_AttackFinished() {
  if (auto* c = BattleAnimationController::Instance()) c->AttackFinished();
}
void AnimationEventListener::AnimEvent_BulletTimeOn() {
  if (auto* c = BattleAnimationController::Instance()) c->BulletTimeOn();
}
void AnimationEventListener::AnimEvent_BulletTimeOff() {
  if (auto* c = BattleAnimationController::Instance()) c->BulletTimeOff();
}

namespace {
std::vector<scene3d::AnimationEvent> AttackEvents() {
  using E = BattleClipEvents;
  return {{E::kBulletTimeOn, "AnimEvent_BulletTimeOn"},
          {E::kBulletTimeOff, "AnimEvent_BulletTimeOff"},
          {E::kAttackExecuted, "AnimEvent_AttackExecuted"},
          {E::kAttackFinished, "AnimEvent_AttackFinished"}};
}

void AddParameter(scene3d::AnimatorController& c, const char* name, scene3d::AnimatorParameterType type) {
  // A parameter that already has this name is kept as it is, whatever its type.
  for (const auto& p : c.parameters)
    if (p.name == name) return;
  c.parameters.emplace_back(name, type);
}
}  // namespace

scene3d::AnimatorControllerPtr WithBattleEvents(const scene3d::AnimatorControllerPtr& source) {
  if (!source || source->layers.empty()) return StandInBattleAnimator();
  // Changes are made on a copy, so the source controller stays as it was for whoever else uses it.
  // Only the first layer is searched and extended.
  auto copy = std::make_shared<scene3d::AnimatorController>(*source);
  scene3d::AnimatorLayer& layer = copy->layers.front();
  auto attack = std::find_if(layer.states.begin(), layer.states.end(),
                             [](const scene3d::AnimatorState& s) { return s.name == "battle_attack"; });
  if (attack == layer.states.end()) {
    layer.states.emplace_back("battle_attack", 0.8f);
    layer.transitions.insert(
        layer.transitions.begin(),
        scene3d::AnimatorTransition("", "battle_attack", {{scene3d::AnimatorConditionMode::If, "battle_attack"}}, false,
                                    1.0f, true));
    // Adding a state may move the vector's storage, which makes the earlier iterator unusable; it
    // is set again to the new last element.
    attack = std::prev(layer.states.end());
  }
  // Replaces the state's whole event list, so events the clip had before are dropped and a
  // repeated call does not double these.
  attack->events = AttackEvents();
  AddParameter(*copy, "battle_attack", scene3d::AnimatorParameterType::Trigger);
  AddParameter(*copy, "battle_run_forward", scene3d::AnimatorParameterType::Bool);
  AddParameter(*copy, "battle_run_backward", scene3d::AnimatorParameterType::Bool);
  return copy;
}

// Builds a minimal controller in code: idle, attack, hit, dodge and death states, each but idle
// entered by a trigger of the same name. It is made once and the same object is returned from then
// on, so callers must not change it.
scene3d::AnimatorControllerPtr StandInBattleAnimator() {
  static const scene3d::AnimatorControllerPtr built = [] {
    using M = scene3d::AnimatorConditionMode;
    auto c = std::make_shared<scene3d::AnimatorController>();
    c->name = "BattleStandIn";
    scene3d::AnimatorLayer layer;
    layer.name = "Base";
    layer.defaultState = "battle_idle";
    layer.states = {{"battle_idle", 1.5f, true},
                    {"battle_attack", 0.8f, false, 1.0f, AttackEvents()},
                    {"battle_hit", 0.5f},
                    {"battle_dodge", 0.5f},
                    {"battle_death", 1.0f}};
    for (const char* t : {"battle_attack", "battle_hit", "battle_dodge", "battle_death"}) {
      c->parameters.emplace_back(t, scene3d::AnimatorParameterType::Trigger);
      layer.transitions.emplace_back("", t, std::vector<scene3d::AnimatorCondition>{{M::If, t}}, false, 1.0f, true);
    }
    // These three lead back to idle without a condition. battle_death is left out, so a dead unit
    // does not return to idle by itself.
    for (const char* s : {"battle_attack", "battle_hit", "battle_dodge"})
      layer.transitions.emplace_back(s, "battle_idle", std::vector<scene3d::AnimatorCondition>{}, true, 1.0f);
    c->parameters.emplace_back("battle_run_forward", scene3d::AnimatorParameterType::Bool);
    c->parameters.emplace_back("battle_run_backward", scene3d::AnimatorParameterType::Bool);
    c->layers.push_back(std::move(layer));
    return scene3d::AnimatorControllerPtr(c);
  }();
  return built;
}

void AttachBattleEvents(BattleDino& unit) {
  scene3d::Animator* animator = unit.animator.get();
  if (!animator) {
    // A unit without a model still plays its clips, so its attacks end.
    engine::SceneObject* anchor = unit.avatar.get();
    // Placed under the avatar anchor when there is one, else under the unit. Once the animator is
    // set, ModelOf returns this host, so the sequences move it.
    engine::SceneObject* host = engine::SceneObject::Create("StandInModel", anchor ? anchor : &unit.gameObject());
    animator = host->AddComponent<scene3d::Animator>();
    unit.animator = animator;
  }
  animator->SetController(WithBattleEvents(animator->runtimeAnimatorController()));
  // An existing listener is reused, so preparing the same unit twice does not add a second one.
  AnimationEventListener* listener = animator->GetComponent<AnimationEventListener>();
  if (!listener) listener = animator->gameObject().AddComponent<AnimationEventListener>();
  listener->Attach(*animator);
}

}  // namespace Minigame_Battle
