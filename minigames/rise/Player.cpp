/*
 * Keeps the marker in its place and decides what a touch with an obstacle costs it. A hit passes
 * three gates in turn: a running second chance destroys the obstacle for free, a shield destroys
 * it and is used up, and otherwise the run is lost and the marker is let loose to physics. Both
 * protections are flags ended by a timed Invoke. Reset undoes what a loss did to the body and
 * collider.
 */
#include "minigames/rise/Player.h"

#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "minigames/rise/GameplayPanel.h"
#include "minigames/rise/LevelManager.h"
#include "minigames/rise/RiseMinigameManager.h"
#include "minigames/rise/SoundManager.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"

namespace Minigame_Rise {

namespace {
constexpr const char* kDisableShield = "DisableShield";
constexpr const char* kDisableSecondChance = "DisableSecondChance";
}  // namespace

void Player::OnAwake() {
  _collider = GetComponent<physics::Collider2D>();
  _rigidbody = GetComponent<physics::Rigidbody2D>();
}

void Player::OnEnable() {
  if (scene3d::SpriteRenderer* sprite = playerSprite.get(); sprite && ActiveDino::ID() >= 0)
    sprite->sprite = GameAssets::GetDinoAvatarSprite(ActiveDino::ID());
}

void Player::Reset() {
  transform().SetPosition(kPlayerAt);
  if (physics::Rigidbody2D* body = _rigidbody.get()) {
    body->SetKinematic(true);
    body->velocity = glm::vec2(0.0f);
    body->angularVelocity = 0.0f;
  }
  if (physics::Collider2D* c = _collider.get()) c->SetEnabled(true);
  DisableShield();
  if (scene3d::ParticleSystem* waves = wavesParticles.get()) waves->Play();
}

void Player::OnCollisionEnter2D(physics::Collision2D& collision) {
  LevelManager* levels = LevelManager::Instance();
  if (!levels || !levels->IsPlaying()) return;
  engine::SceneObject* other = collision.gameObject();
  if (!other || other->tag != "Obstacle") return;
  // Tested before the shield, so a hit while the marker blinks leaves the shield unspent and makes
  // no collision sound.
  if (IsSecondChance) {
    engine::Destroy(other);
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayerCollision();
  if (IsShieldActive) {
    engine::Destroy(other);
    DisableShield();
    return;
  }
  if (MinigameManager* m = MinigameManager::Instance()) m->GameOver();
  if (physics::Collider2D* c = _collider.get()) c->SetEnabled(false);
  if (physics::Rigidbody2D* body = _rigidbody.get()) body->SetKinematic(false);
  if (scene3d::ParticleSystem* waves = wavesParticles.get()) waves->Stop();
}

void Player::ActivateShield() {
  IsShieldActive = true;
  if (engine::SceneObject* s = shield.get()) s->SetActive(true);
  // A shield taken while one is up drops the old timer first, else that timer would end the new
  // shield early.
  CancelInvoke(kDisableShield);
  Invoke(kDisableShield, static_cast<float>(TSV::Data().minigame_rise_core.shield_duration), [this] { DisableShield(); });
}

void Player::DisableShield() {
  IsShieldActive = false;
  if (engine::SceneObject* s = shield.get()) s->SetActive(false);
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->StopShieldBonus();
  CancelInvoke(kDisableShield);
}

void Player::SecondChance() {
  IsSecondChance = true;
  // Two blink routines at once would toggle the sprite against each other, so the old one goes
  // first.
  StopRoutine(blink_);
  blink_ = StartRoutine(Blink());
  CancelInvoke(kDisableSecondChance);
  Invoke(kDisableSecondChance, kSecondChanceSeconds, [this] { DisableSecondChance(); });
}

void Player::DisableSecondChance() {
  IsSecondChance = false;
  StopRoutine(blink_);
  blink_ = engine::RoutineHandle();
  CancelInvoke(kDisableSecondChance);
  // The blink may stop on a hidden half, so the sprite is put back on.
  ShowSprite(true);
}

void Player::ShowSprite(bool show) {
  // Switches just the sprite's child object, so the body and collider stay active while it is
  // hidden.
  if (scene3d::SpriteRenderer* sprite = playerSprite.get()) sprite->gameObject().SetActive(show);
}

engine::Routine Player::Blink() {
  while (IsSecondChance) {
    scene3d::SpriteRenderer* sprite = playerSprite.get();
    if (sprite) ShowSprite(!sprite->gameObject().activeSelf());
    co_await engine::Seconds{kBlinkSeconds};
  }
}

}  // namespace Minigame_Rise
