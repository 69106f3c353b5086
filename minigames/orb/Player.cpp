/*
 * Moves the marker from node to node and decides what a hit does. Update flies it towards
 * nextTarget frame by frame, while FixedUpdate sweeps the path flown since the last physics step,
 * because setting the transform directly could jump over an obstacle. Sweep and trigger contacts
 * both end in HitObstacle, which either spends the shield and flies back or ends the play. The
 * collider's enabled state links these parts: a hit switches it off and arrival at a target
 * switches it on.
 */
#include "minigames/orb/Player.h"

#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "minigames/orb/GameplayPanel.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/OrbMinigameManager.h"
#include "minigames/orb/ReleaseNode.h"
#include "minigames/orb/SceneComponents.h"
#include "minigames/orb/SoundManager.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Time.h"
#include "platform/physics/Sweep2D.h"

namespace Minigame_Orb {

namespace {
// Without a manager the game counts as not over, so the marker also works in a small world.
bool IsGameOver() {
  MinigameManager* m = MinigameManager::Instance();
  return m && m->IsGameOver;
}
glm::vec2 Flat(glm::vec3 p) { return {p.x, p.y}; }
// A missing collider or one that is not a circle gives 0, which reduces the sweep to a bare line.
float CircleRadius(physics::Collider2D* c) {
  auto* circle = dynamic_cast<physics::CircleCollider2D*>(c);
  return circle ? circle->worldShape().radius : 0.0f;
}
}  // namespace

void Player::OnAwake() {
  _initialRotation = transform().rotation();
  _collider = GetComponent<physics::Collider2D>();
  _rigidbody2D = GetComponent<physics::Rigidbody2D>();
  lastStepPosition_ = Flat(transform().position());
}

// An ID below zero means no avatar is looked up, and the icon keeps the sprite it has.
void Player::Start() {
  moveToNextTarget = true;
  scene3d::SpriteRenderer* icon = playerIcon.get();
  if (icon && ActiveDino::ID() >= 0) icon->sprite = GameAssets::GetDinoAvatarSprite(ActiveDino::ID());
}

bool Player::ColliderOn() const {
  physics::Collider2D* c = _collider.get();
  return c && c->enabled();
}

void Player::SetFlameSpeed(float speed) {
  if (scene3d::ParticleSystem* flame = _fireParticles.get()) flame->startSpeed = speed;
}

void Player::Update() {
  GameplayPanel* panel = GameplayPanel::Instance();
  // Stands before the early returns, so the line is redrawn every frame of the bonus, at rest as
  // well as in flight.
  if (panel && panel->IsSpeedActive)
    if (LevelManager* levels = LevelManager::Instance()) levels->DrawSpeedLine();
  if (!moveToNextTarget) return;
  // The flight is per frame and unscaled, but contacts come with the physics
  // steps, which stop at time scale 0: behind a pause the marker must hold.
  if (engine::Time::timeScale() == 0.0f) return;
  engine::Transform& t = transform();
  const glm::vec3 from = t.position();
  const glm::vec3 d = nextTarget - from;
  const float length = glm::length(d);
  // playerSpeed is a distance per frame. With 0.5 to go and a speed of 0.2 the marker moves 0.2
  // twice, then lands exactly on the target for the last 0.1. That exact landing makes the
  // equality test below reliable, and a distance of zero never reaches the division.
  const glm::vec3 to = length <= playerSpeed ? nextTarget : from + d / length * playerSpeed;
  t.SetPosition(to);
  t.SetRotation(glm::angleAxis(glm::radians(PlaneAngle(to, nextTarget)), glm::vec3(0, 0, 1)));
  if (to == nextTarget) {
    // Ends the collision-free flight that follows a shielded hit or a restart after a loss.
    if (physics::Collider2D* c = _collider.get()) c->SetEnabled(true);
    moveToNextTarget = false;
    t.SetRotation(_initialRotation);
    SetFlameSpeed(kRestingFlameSpeed);
  }
}

void Player::FixedUpdate() {
  const glm::vec2 now = Flat(transform().position());
  const glm::vec2 from = lastStepPosition_;
  // Updated before the early return, so steps taken with the collider off are not swept later.
  lastStepPosition_ = now;
  if (!ColliderOn() || from == now) return;
  for (physics::Collider2D* hit : physics::CircleSweepAll2D(from, now, CircleRadius(_collider.get()), &gameObject())) {
    // HitObstacle switches the collider off, so a second obstacle in the same sweep cannot turn a
    // shielded hit into a loss.
    if (!ColliderOn()) return;
    if (hit->gameObject().tag == "Obstacle") HitObstacle();
  }
}

// Catches an obstacle that moves into a resting marker, where the sweep has no path to check. If
// the sweep already handled the contact, the collider is off and this returns.
void Player::OnTriggerEnter2D(physics::Collider2D& other) {
  if (!ColliderOn() || other.gameObject().tag != "Obstacle") return;
  HitObstacle();
}

void Player::HitObstacle() {
  GameplayPanel* panel = GameplayPanel::Instance();
  LevelManager* levels = LevelManager::Instance();
  if (panel && panel->IsShieldActive) {
    // Back to the node it left; the collider returns on arrival, so the way
    // back cannot hit anything.
    if (physics::Collider2D* c = _collider.get()) c->SetEnabled(false);
    ReleaseNode* node = levels ? levels->currentNode.get() : nullptr;
    if (node) nextTarget = node->transform().position();
    moveToNextTarget = true;
    panel->StopShieldPowerup();
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->HitObstacle();
  // The camera stays where it is while the marker falls out of view.
  if (SimpleCamFollow* follow = SimpleCamFollow::Instance()) follow->SetEnabled(false);
  moveToNextTarget = false;
  if (physics::Collider2D* c = _collider.get()) c->SetEnabled(false);
  // Set before the bonuses are stopped, so that their stop sounds stay silent after a loss.
  if (MinigameManager* m = MinigameManager::Instance()) m->IsGameOver = true;
  if (physics::Rigidbody2D* body = _rigidbody2D.get()) body->gravityScale = 1.0f;
  engine::Time::SetTimeScale(1.0f);
  StopSpeedBonus();
  StopTimeSlowBonus();
  OpenGameOverPanel();
}

// A tap in mid-flight is dropped, not queued, so nextTarget cannot change before arrival.
void Player::MoveToNext() {
  if (IsGameOver() || moveToNextTarget) return;
  LevelManager* levels = LevelManager::Instance();
  ReleaseNode* next = levels ? levels->nextNode.get() : nullptr;
  if (!next) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->Jump();
  SetFlameSpeed(kFlyingFlameSpeed);
  nextTarget = next->transform().position();
  moveToNextTarget = true;
}

// Expects the marker to be in its starting place already. Clearing the velocity removes the speed
// gained in the fall. The collider is left as it is; after a loss it stays off until arrival.
void Player::Restart() {
  if (physics::Rigidbody2D* body = _rigidbody2D.get()) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
  // Placed anew: the flight swept from here, not from where it fell.
  lastStepPosition_ = Flat(transform().position());
  moveToNextTarget = true;
}

void Player::StartSpeedBonus() {
  playerSpeed = kSpeedBonusSpeed;
  Invoke("StopSpeedBonus", static_cast<float>(TSV::Data().minigame_orb_core.speed_duration),
         [this] { StopSpeedBonus(); });
}

void Player::StopSpeedBonus() {
  playerSpeed = kNormalSpeed;
  if (LevelManager* levels = LevelManager::Instance()) levels->UndrawSpeedLine();
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->StopSpeedPowerup();
  if (!IsGameOver())
    if (SoundManager* sound = SoundManager::Instance()) sound->StopPowerup();
}

// Halving the time scale does not slow the marker, whose flight is counted per frame, so its speed
// is set separately.
void Player::StartTimeSlowBonus() {
  engine::Time::SetTimeScale(0.5f);
  playerSpeed = kTimeSlowSpeed;
  Invoke("StopTimeSlowBonus", static_cast<float>(TSV::Data().minigame_orb_core.timeslow_duration),
         [this] { StopTimeSlowBonus(); });
}

// Also called when no slowdown is running, as on a loss or at the end of the game; it then resets
// values to normal again.
void Player::StopTimeSlowBonus() {
  engine::Time::SetTimeScale(1.0f);
  playerSpeed = kNormalSpeed;
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->StopTimeSlowPowerup();
  if (!IsGameOver())
    if (SoundManager* sound = SoundManager::Instance()) sound->StopPowerup();
}

void Player::OpenGameOverPanel() {
  if (MinigameManager* m = MinigameManager::Instance()) m->GameOver();
}

void Player::EnableCollider() {
  if (physics::Collider2D* c = _collider.get()) c->SetEnabled(true);
}

void Player::DestroyHitParticle() {
  if (engine::SceneObject* hit = _hitParticle.get()) engine::Destroy(hit);
}

}  // namespace Minigame_Orb
