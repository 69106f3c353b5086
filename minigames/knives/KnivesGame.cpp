/*
 * Runs the knife-throwing minigame, in which the first contact of a thrown weapon decides what
 * happens next. A tap goes through LevelManager to Shoot; the weapon's trigger then calls
 * TargetHit or TargetMiss, which update score or lives and bring the next weapon, the next target
 * or the end of the run. MinigameManager handles start, loss, restart and end, while GameplayPanel
 * spends powerup stock and holds the flags that the hit and miss code reads. The parts find each
 * other through Instance() at the moment of use and test it for null.
 */
#include "minigames/knives/KnivesGame.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"

namespace Minigame_Knives {

namespace {
engine::Ref<MinigameManager>& Current() {
  static engine::Ref<MinigameManager> instance;
  return instance;
}
const minigame_knives_core_tsv& Core() { return TSV::Data().minigame_knives_core; }
}  // namespace

// ---------------------------------------------------------------- manager

MinigameManager* MinigameManager::Instance() { return Current().get(); }
void MinigameManager::Awake() { Current() = this; }

void MinigameManager::Update() {
  // A time slow that ran out during a hold could not reset the time then, as that would have ended
  // the hold. When the hold lets go it may put back the 0.5 it found, and this turns it into 1.
  if (restoreAfterHold_ && engine::Time::timeScale() != 0.0f) {
    restoreAfterHold_ = false;
    engine::Time::SetTimeScale(1.0f);
  }
}

void MinigameManager::InitGame() { RunEntry(); }

void MinigameManager::StartGame() {
  LevelManager* levels = LevelManager::Instance();
  if (levels) {
    // Set before UpdateLives below, which draws the hearts from playerLives; levels->Init touches
    // neither value.
    levels->playerScore = 0;
    levels->playerLives = 3;
  }
  IsGameOver = false;
  IsGamePaused = false;
  RunStartOfPlay();
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->UpdateLives();
  if (levels) levels->Init();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackground();
  ShowMinigameTutorial();
}

void MinigameManager::GameOver() {
  // From here on Shoot refuses to throw. Target and score are kept, so that RestartGame can
  // continue the run.
  IsGameOver = true;
  LevelManager* levels = LevelManager::Instance();
  RunLoss(levels ? levels->playerScore : 0);
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->StopPowerups();
  if (SoundManager* sound = SoundManager::Instance()) sound->PauseBackground();
}

void MinigameManager::RestartGame() {
  LevelManager* levels = LevelManager::Instance();
  // A run lost at 0 lives goes on with 1; score, target and hit count stay as they were.
  if (levels) levels->playerLives += 1;
  RunRestart();
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->UpdateLives();
  IsGameOver = false;
  // TargetMiss returns without a new weapon when the last life goes, so without this call there
  // would be nothing to throw.
  if (levels) levels->SpawnWeapon();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackground();
}

void MinigameManager::EndGame() {
  IsGameOver = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBackground();
  LevelManager* levels = LevelManager::Instance();
  // Clear removes the objects but leaves playerScore, which RunEnd still needs.
  if (levels) levels->Clear();
  RunEnd(levels ? levels->playerScore : 0);
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->StopPowerups();
}

void MinigameManager::ExitMinigame() { RunExit(); }

// ---------------------------------------------------------------- level

void LevelManager::Init() {
  targetDifficulty = 0;
  // With the old target gone and the reference empty, SpawnTarget treats the next one as the
  // first: short slide, and a weapon after 1 second instead of 2.
  if (engine::SceneObject* t = targetObj.get()) engine::DestroyImmediate(t);
  targetObj.reset();
  SpawnTarget();
}

void LevelManager::SpawnTarget() {
  engine::SceneObject* old = targetObj.get();
  const bool first = old == nullptr;
  if (old) {
    // Hide destroys the old target once it has slid out, so just the reference is dropped here.
    // For a while both targets exist.
    if (Target* t = old->GetComponentInChildren<Target>(true)) t->Hide();
    targetObj.reset();
  }
  // Must come before the clamp: without tiers its upper bound would be -1, below the lower bound
  // of 0, which std::clamp does not allow.
  if (targetTemplates.empty()) return;
  const int tier = std::clamp(targetDifficulty, 0, static_cast<int>(targetTemplates.size()) - 1);
  const ObjectList& list = targetTemplates[static_cast<size_t>(tier)];
  if (list.Count() == 0) return;
  // Relies on the integer Range leaving out its upper bound, as Count() itself is no valid index.
  const std::string& name = list.levels[static_cast<size_t>(engine::Random::Range(0, list.Count()))];
  engine::SceneObject* made = engine::Instantiate(name, targetHolder.get());
  if (!made) return;
  targetObj = made;
  Target* target = made->GetComponentInChildren<Target>(true);
  if (target) {
    if (first)
      target->ShowFast();
    else
      target->Show();
  }
  currentHits = 0;
  // A template without a Target component still gets a goal, 10 hits.
  targetHits = target ? target->targetHits : 10;
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->UpdateProgress(currentHits, targetHits);
  // The delay equals the slide time of ShowFast (1 second) or Show (2 seconds), so the weapon
  // appears as the target arrives. Clear cancels the call by this name.
  Invoke("SpawnWeapon", first ? 1.0f : 2.0f, [this] { SpawnWeapon(); });
}

void LevelManager::SpawnWeapon() {
  engine::SceneObject* w = engine::Instantiate(weaponTemplate, weaponHolder.get());
  if (!w) return;
  w->transform().SetLocalPosition(glm::vec3(0.0f));
  // Only the newest weapon is tracked. The one before has been thrown and is stuck, falling or
  // destroyed.
  weaponObj = w;
  w->SetActive(true);
}

void LevelManager::Clear() {
  // A spawn still waiting from SpawnTarget would otherwise put a weapon into the emptied level.
  CancelInvoke("SpawnWeapon");
  if (engine::SceneObject* t = targetObj.get()) engine::Destroy(t);
  if (engine::SceneObject* w = weaponObj.get()) engine::Destroy(w);
  targetObj.reset();
  weaponObj.reset();
}

void LevelManager::BttnShootClick() {
  if (engine::SceneObject* w = weaponObj.get())
    if (ShootWeapon* s = w->GetComponent<ShootWeapon>()) s->Shoot();
}

void LevelManager::TargetHit() {
  GameplayPanel* panel = GameplayPanel::Instance();
  if (panel && panel->IsDoubleDamageActive) {
    // Double damage is used up by a single hit, which counts as two hits and scores twice.
    panel->StopDoubleDamage();
    // A doubled hit can step over the goal, for example from 9 to 11 of 10, so the test below uses
    // < and not equality.
    currentHits += 2;
    playerScore += 2 * Core().score_hit;
  } else {
    currentHits += 1;
    playerScore += Core().score_hit;
  }
  if (panel) panel->UpdateProgress(currentHits, targetHits);
  MinigameManager* m = MinigameManager::Instance();
  if (m) m->UpdateScore(playerScore);
  // Below the goal the target stays and only a weapon is needed. Once the goal is met SpawnTarget
  // schedules the weapon itself, so calling SpawnWeapon as well would give two.
  if (currentHits < targetHits || (m && m->IsGameOver)) {
    SpawnWeapon();
    return;
  }
  // The last tier repeats: with three tiers the difficulty runs 0, 1, 2, 2.
  targetDifficulty = std::min(targetDifficulty + 1, static_cast<int>(targetTemplates.size()) - 1);
  // After the display: it shows the bonus with the next hit.
  playerScore += Core().score_level;
  SpawnTarget();
}

void LevelManager::TargetMiss() {
  GameplayPanel* panel = GameplayPanel::Instance();
  if (panel && panel->IsShieldActive) {
    // The shield takes one miss in place of a life and then ends, even with time left on its
    // timer.
    panel->StopShield();
  } else {
    playerLives -= 1;
    if (panel) panel->UpdateLives();
  }
  if (playerLives <= 0) {
    if (MinigameManager* m = MinigameManager::Instance()) m->GameOver();
    return;
  }
  SpawnWeapon();
}

// ---------------------------------------------------------------- target

void Target::Awake() {
  _spriteRenderer = gameObject().GetComponentInChildren<scene3d::SpriteRenderer>(true);
  engine::SceneObject* parent = gameObject().parent();
  // _origin is the object that slides. A target inside a wrapper moves the wrapper, so whatever
  // else sits in it comes along; a target placed directly in the holder moves itself, because
  // moving the holder would shift the old and the new target together.
  if (!parent || parent->name().find("TargetHolder") != std::string::npos)
    _origin = &gameObject();
  else
    _origin = parent;
}

void Target::Start() {
  if (scene3d::SpriteRenderer* r = _spriteRenderer.get(); r && !targetSpriteList.empty())
    r->sprite = targetSpriteList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targetSpriteList.size())))];
  auto* animator = GetComponent<scene3d::Animator>();
  // A named animation replaces the spin: the return skips Rotate, so the two never both drive the
  // rotation.
  if (animator && !animName.empty()) {
    animator->Play(animName);
    return;
  }
  // The difference is negative for about half the draws, which makes the direction random: 0.3
  // gives -0.2 and reverses the speed, 0.7 keeps it.
  if (engine::Random::Range(0.0f, 1.0f) - 0.5f < 0.0f) rotationSpeed = -rotationSpeed;
  StartRoutine(Rotate());
}

engine::Routine Target::Rotate() {
  while (true) {
    // rotationSpeed is in degrees per second: 90 over a frame of 0.02 seconds turns the target by
    // 1.8 degrees.
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * engine::Time::deltaTime()), glm::vec3(0, 0, 1));
    transform().SetLocalRotation(turn * transform().localRotation());
    co_await engine::NextFrame{};
  }
}

void Target::OnDisable() {
  StopAllRoutines();
  if (engine::SceneObject* p = gameObject().parent()) tween::Kill(p->transform());
}

void Target::OnTriggerEnter2D(physics::Collider2D& other) {
  engine::SceneObject& weapon = other.gameObject();
  // The weapon's own trigger handler also parents it to the target; if that ran first, nothing is
  // left to do here.
  if (weapon.tag != "Weapon" || weapon.parent() == &gameObject()) return;
  // Only a weapon in flight: the next target slides in across the one
  // leaving, and must not take the weapons stuck in it.
  ShootWeapon* flying = weapon.GetComponent<ShootWeapon>();
  if (flying && !flying->isActive) return;
  weapon.SetParent(&gameObject(), true);
}

void Target::SlideIn(float fromX, float duration) {
  engine::SceneObject* o = _origin.get();
  if (!o) return;
  // Ends a slide still running on the same object, which would otherwise compete with the new one
  // for the x position.
  tween::Kill(o->transform());
  o->transform().SetLocalPosition({fromX, 0, 0});
  tween::LocalMoveX(o->transform(), 0.0f, duration).SetEase(tween::Ease::Linear);
}

// Both entrances move at 6 units per second: 6 units in 1 second here, 12 units in 2 seconds in
// Show.
void Target::ShowFast() { SlideIn(6.0f, 1.0f); }
void Target::Show() { SlideIn(12.0f, 2.0f); }

void Target::Hide() {
  engine::SceneObject* o = _origin.get();
  if (!o) return;
  tween::Kill(o->transform());
  // The callback holds a Ref and tests it, because the object can be destroyed by other means
  // before the slide ends.
  engine::Ref<engine::SceneObject> ref(o);
  tween::LocalMoveX(o->transform(), 6.0f, 1.0f).SetEase(tween::Ease::Linear).OnComplete([ref] {
    if (engine::SceneObject* leaving = ref.get()) engine::Destroy(leaving);
  });
}

// ---------------------------------------------------------------- weapon

void ShootWeapon::Awake() {
  _rigidbody = GetComponent<physics::Rigidbody2D>();
  _collider = GetComponent<physics::Collider2D>();
  _spriteRenderer = gameObject().GetComponentInChildren<scene3d::SpriteRenderer>(true);
}

void ShootWeapon::Start() {
  if (scene3d::SpriteRenderer* r = _spriteRenderer.get(); r && !weaponSpriteList.empty())
    r->sprite = weaponSpriteList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(weaponSpriteList.size())))];
}

bool ShootWeapon::Shoot() {
  MinigameManager* m = MinigameManager::Instance();
  physics::Rigidbody2D* body = _rigidbody.get();
  // A vertical speed other than 0 means the weapon is already flying, so a second tap does
  // nothing.
  if (!isActive || !body || (m && (m->IsGameOver || m->IsGamePaused)) || body->velocity.y != 0.0f) return false;
  // Behind a pause, the first-play tutorial or the no-connection notice
  // the time stands at 0, and the velocity below would be unbounded.
  const float scale = engine::Time::timeScale();
  if (scale <= 0.0f) return false;
  body->AddForce(throwForce, physics::ForceMode2D::Impulse);
  // The impulse is gathered until the step: apply it here, so the division
  // keeps the real speed the same under time slow.
  body->velocity += body->pendingForce() / std::max(body->mass, 1e-4f);
  // Cancels the gathered impulse now that it is part of the velocity; left in, the physics step
  // would add it a second time.
  body->AddForce(-body->pendingForce(), physics::ForceMode2D::Impulse);
  // At a time scale of 0.5 a speed of 20 becomes 40, which slowed time shows as 20 again.
  body->velocity /= scale;
  if (physics::Collider2D* c = _collider.get()) c->SetEnabled(true);
  if (LevelManager* levels = LevelManager::Instance())
    if (scene3d::ParticleSystem* p = levels->shootParticle.get()) p->Play();
  if (SoundManager* sound = SoundManager::Instance()) sound->WeaponShoot();
  return true;
}

void ShootWeapon::OnTriggerEnter2D(physics::Collider2D& other) {
  if (!isActive) return;
  // One throw has one result: later contacts of this weapon end at the test above, so it cannot
  // score and cost a life as well.
  isActive = false;
  physics::Rigidbody2D* body = _rigidbody.get();
  engine::SceneObject& hit = other.gameObject();
  LevelManager* levels = LevelManager::Instance();
  if (hit.tag == "Target") {
    if (body) {
      // Stopped and kinematic, the weapon no longer moves by itself and just follows the target
      // that becomes its parent.
      body->velocity = glm::vec2(0.0f);
      body->SetKinematic(true);
    }
    // Must precede TargetHit, which may send this target away; as its child, the weapon leaves
    // with it.
    gameObject().SetParent(&hit, true);
    if (scene3d::ParticleSystem* p = hitParticle.get()) p->Play();
    if (levels) levels->TargetHit();
    if (SoundManager* sound = SoundManager::Instance()) sound->WeaponHitTarget();
  } else if (hit.tag == "Weapon") {
    if (body) {
      // A weapon that strikes another one is knocked off: downwards, with a small random sideways
      // speed, now under gravity and free to tumble.
      body->velocity = {static_cast<float>(engine::Random::Range(-2, 2)), -4.5f};
      body->gravityScale = 1.0f;
      body->freezeRotation = false;
      body->AddTorque(engine::Random::Range(-90.0f, 90.0f), physics::ForceMode2D::Impulse);
    }
    if (physics::Collider2D* c = _collider.get()) c->SetEnabled(false);
    // With its collider off nothing else catches it: it goes once off screen.
    engine::Ref<engine::SceneObject> self(&gameObject());
    Invoke("Gone", 3.0f, [self] {
      if (engine::SceneObject* o = self.get()) engine::Destroy(o);
    });
    if (levels) levels->TargetMiss();
  } else if (hit.tag == "Obstacle") {
    if (body) {
      body->velocity = glm::vec2(0.0f);
      body->SetKinematic(true);
    }
    // It sticks to the obstacle as it would to a target, but counts as a miss.
    gameObject().SetParent(&hit, true);
    if (levels) levels->TargetMiss();
  } else if (hit.tag == "Border") {
    engine::Destroy(&gameObject());
    // The run never waits without a weapon: a throw lost at the border is
    // followed by the next one at once, at no cost.
    if (levels) levels->SpawnWeapon();
  }
}

// ---------------------------------------------------------------- movers

void MoveObstacleHorizontal::Start() {
  if (auto* r = GetComponent<scene3d::SpriteRenderer>(); r && !spriteList.empty())
    r->sprite = spriteList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spriteList.size())))];
  StartRoutine(Move());
}

engine::Routine MoveObstacleHorizontal::Move() {
  while (true) {
    // This rest comes before each leg and adds to the rest at the side just reached: with 0.5 here
    // and a rightRestDuration of 1, the obstacle stands 1.5 seconds at the right before it goes
    // left.
    if (restDuration > 0.0f) co_await engine::Seconds{restDuration};
    const bool right = moveDirection > 0;
    tween::Tween t = tween::LocalMoveX(transform(), right ? xPosRight : xPosLeft, right ? rightDuration : leftDuration)
                         .SetEase(tween::Ease::Linear);
    while (t.IsActive()) co_await engine::NextFrame{};
    moveDirection = right ? -1 : 1;
    const float rest = right ? rightRestDuration : leftRestDuration;
    if (rest > 0.0f) co_await engine::Seconds{rest};
  }
}

void MoveObstacleHorizontal::OnDisable() {
  // The tween does not belong to the routine, so stopping the routine alone would leave the
  // obstacle moving; both have to be ended.
  StopAllRoutines();
  tween::Kill(transform());
}

void CameraScaler::Start() {
  CameraPos = transform().position();
  // Half the view's width at a half height of 5 on a 9:16 screen: 5 * 9 / 16 = 2.8125.
  defaultWidth = 2.8125f;
  defaultHeight = 5.0f;
  scene3d::Camera* cam = scene3d::Camera::main();
  Fit(cam ? cam->aspect() : 9.0f / 16.0f);
}

void CameraScaler::Fit(float aspect) {
  auto* cam = GetComponent<scene3d::Camera>();
  if (!cam || aspect <= 0.0f) return;
  const float k = static_cast<float>(adaptPosition);
  if (maintainWidth) {
    // The half height that keeps the default width in view: an aspect of 0.5625 gives 5. At 0.75
    // the result of 3.75 is raised to 4.25, so wide screens see more at the sides.
    cam->orthographicSize = std::max(defaultWidth / aspect, 4.25f);
    // Measured from the position stored in Start, so repeated calls do not add up. With a factor
    // of 1 and a size of 6 the camera moves down by 1, which keeps the top edge in place; -1 keeps
    // the bottom edge and 0 the centre.
    transform().SetPosition({CameraPos.x, CameraPos.y + (defaultHeight - cam->orthographicSize) * k, CameraPos.z});
  } else {
    transform().SetPosition({CameraPos.x + (defaultWidth - cam->orthographicSize * aspect) * k, CameraPos.y, CameraPos.z});
  }
}

void LevelProgress::Start() {
  const int level = storage::PreferenceStore::GetInt("CURRENT_LEVEL", 1);
  const std::string xpText = storage::PreferenceStore::GetString("CURRENT_XP", "0");
  const float xp = static_cast<float>(std::atof(xpText.c_str()));
  if (ui::Text* t = levelText.get()) t->SetText(std::to_string(level));
  // A full bar is 2 to the power of level + 3: at level 1 that is 16, so 4 points fill a quarter.
  // Levels above 30 use the divisor of level 30.
  if (ui::Image* f = fill.get()) f->SetFillAmount(xp / std::pow(2.0f, static_cast<float>(std::clamp(level, 0, 30) + 3)));
}

void LevelProgress::AddXP(int xp) {
  // The points are stored as text, and text that does not start with a number counts as 0. The bar
  // drawn by Start is not updated.
  const int had = std::atoi(storage::PreferenceStore::GetString("CURRENT_XP", "0").c_str());
  storage::PreferenceStore::SetString("CURRENT_XP", std::to_string(had + xp));
}

// ---------------------------------------------------------------- panel

namespace {
using Box = Minigame::MinigamePowerupBox;

// Turns a panel method into a callback for a powerup box. The callback holds a Ref, so a call
// after the panel is gone does nothing.
template <void (GameplayPanel::*Op)()>
std::function<void()> Handler(GameplayPanel* panel) {
  engine::Ref<GameplayPanel> ref(panel);
  return [ref] {
    if (GameplayPanel* p = ref.get()) (p->*Op)();
  };
}

// Nothing without stock; else the stock goes down in the save at once and
// the box shows what is left.
bool Spend(Box* box, int& stock, int powerupId) {
  if (stock <= 0) return false;
  // The caller passes a reference into the save data, so the count must drop before Save for the
  // spent powerup to be included.
  stock -= 1;
  if (GameData* save = GameData::Instance()) save->Save();
  if (box) box->SetAmount(stock);
  AnalyticsManager::minigame_use_powerup_x(powerupId);
  return true;
}
}  // namespace

void GameplayPanel::OnEnable() {
  MinigameData& data = GameData::minigameData();
  if (Box* b = shieldPowerupBox.get())
    b->Init(data.knives_shield, static_cast<float>(Core().shield_duration),
            Handler<&GameplayPanel::ShieldPowerupClicked>(this));
  if (Box* b = timeslowPowerupBox.get())
    b->Init(data.knives_timeslow, static_cast<float>(Core().timeslow_duration),
            Handler<&GameplayPanel::TimeslowPowerupClicked>(this));
  // Double damage has no time limit and gets -1 as its duration; it lasts until a hit uses it or
  // StopPowerups ends it.
  if (Box* b = damagePowerupBox.get())
    b->Init(data.knives_double_damage, -1.0f, Handler<&GameplayPanel::DamagePowerupClicked>(this));
}

void GameplayPanel::UpdateLives() {
  LevelManager* levels = LevelManager::Instance();
  const int lives = levels ? levels->playerLives : 0;
  for (size_t i = 0; i < heartList.size(); ++i)
    if (ui::Image* h = heartList[i].get()) h->gameObject().SetActive(static_cast<int>(i) < lives);
}

void GameplayPanel::UpdateProgress(int hits, int needed) {
  if (ui::Text* t = targetLabel.get()) t->SetText(fmt::format("{0} / {1}", hits, needed));
}

void GameplayPanel::ShieldPowerupClicked() {
  // The active test comes first, so a tap while the shield is up spends no stock. The other two
  // powerups keep the same order.
  if (IsShieldActive || !Spend(shieldPowerupBox.get(), GameData::minigameData().knives_shield, kShieldPowerupId))
    return;
  IsShieldActive = true;
  if (Box* b = shieldPowerupBox.get()) b->StartTimer(Handler<&GameplayPanel::StopShield>(this));
  if (LevelManager* levels = LevelManager::Instance())
    if (engine::SceneObject* s = levels->shieldObject.get()) s->SetActive(true);
}

void GameplayPanel::TimeslowPowerupClicked() {
  if (IsTimeslowActive || !Spend(timeslowPowerupBox.get(), GameData::minigameData().knives_timeslow, kTimeslowPowerupId))
    return;
  IsTimeslowActive = true;
  if (Box* b = timeslowPowerupBox.get()) b->StartTimer(Handler<&GameplayPanel::StopTimeslow>(this));
  // Slows whatever runs on game time; Shoot divides by this scale so that throws keep their real
  // speed.
  engine::Time::SetTimeScale(0.5f);
}

void GameplayPanel::DamagePowerupClicked() {
  if (IsDoubleDamageActive ||
      !Spend(damagePowerupBox.get(), GameData::minigameData().knives_double_damage, kDamagePowerupId))
    return;
  IsDoubleDamageActive = true;
  if (Box* b = damagePowerupBox.get()) b->StartTimer();
}

// Reached from the timer, from a miss and from StopPowerups, so it has to work with no shield up
// as well.
void GameplayPanel::StopShield() {
  IsShieldActive = false;
  if (Box* b = shieldPowerupBox.get()) b->StopTimer();
  if (LevelManager* levels = LevelManager::Instance())
    if (engine::SceneObject* s = levels->shieldObject.get()) s->SetActive(false);
}

void GameplayPanel::StopTimeslow() {
  IsTimeslowActive = false;
  if (Box* b = timeslowPowerupBox.get()) b->StopTimer();
  // A hold (pause, tutorial, no connection) keeps the time at 0 until it
  // lets go; the game then runs at 1.
  if (engine::Time::timeScale() == 0.0f) {
    if (MinigameManager* m = MinigameManager::Instance()) m->RestoreTimeAfterHold();
    return;
  }
  engine::Time::SetTimeScale(1.0f);
}

void GameplayPanel::StopDoubleDamage() {
  IsDoubleDamageActive = false;
  if (Box* b = damagePowerupBox.get()) b->StopTimer();
}

void GameplayPanel::StopPowerups() {
  StopShield();
  // Runs even if no time slow is active; it then sets the time scale to 1, or leaves that for the
  // end of a hold.
  StopTimeslow();
  StopDoubleDamage();
}

}  // namespace Minigame_Knives
