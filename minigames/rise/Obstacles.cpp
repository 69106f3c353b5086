/*
 * Handles the blocks the player drags and the rocks and rubies the player taps. A block begins
 * kinematic inside its chunk; a drag or a collision with another obstacle loosens it, which gives
 * it to physics and moves it under the manager's obstacleHolder. Rocks and rubies count their taps
 * down while the run plays, then switch off their collider, fade and are destroyed. Scale tweens
 * run throughout, so they are killed when an object is disabled or destroyed.
 */
#include "minigames/rise/Obstacles.h"

#include "minigames/rise/LevelManager.h"
#include "minigames/rise/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Input.h"

namespace Minigame_Rise {

namespace {
bool Playing() {
  LevelManager* levels = LevelManager::Instance();
  return levels && levels->IsPlaying();
}

engine::SceneObject* LooseHolder() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->obstacleHolder.get() : nullptr;
}

// A pulse to `to` and back: two legs of `leg` seconds.
void Pulse(engine::Transform& t, glm::vec3 to, float leg) {
  tween::Scale(t, to, leg).SetLoops(2, tween::LoopType::Yoyo);
}
}  // namespace

// Z is set to 0 so that differences between two points stay in the plane. With no main camera the
// raw screen position comes back, in pixels.
glm::vec3 PointerWorldPoint() {
  const glm::vec2 screen = ui::Input::mousePosition();
  scene3d::Camera* cam = scene3d::Camera::main();
  if (!cam) return glm::vec3(screen, 0.0f);
  glm::vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
  p.z = 0.0f;
  return p;
}

// ---------------------------------------------------------------- blocks

void Obstacle::Awake() {
  _rigidbody = GetComponent<physics::Rigidbody2D>();
  if (physics::Rigidbody2D* b = body()) {
    b->SetKinematic(true);
    b->mass = kObstacleMass;
  }
  // Recorded before any pulse runs, so Unselected has the true size to return to.
  _originalScale = transform().localScale();
}

// Leaving the chunk matters as much as the physics: under obstacleHolder the block no longer
// scrolls with its Level and is not destroyed with it at a hand-over. Calling it again on a loose
// block changes nothing.
void Obstacle::Loosen() {
  if (physics::Rigidbody2D* b = body()) b->SetKinematic(false);
  engine::SceneObject* holder = LooseHolder();
  if (holder && gameObject().parent() != holder) gameObject().SetParent(holder, true);
}

void Obstacle::Selected() {
  IsDragged = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->MoveObstacle();
  // Pointer and block positions are both stored at the grab, since Update moves the block by the
  // pointer's travel from here.
  lastMousePosition = PointerWorldPoint();
  const glm::vec3 at = transform().position();
  lastTransformPos = {at.x, at.y, 0.0f};
  Loosen();
  tween::Kill(transform());
  Pulse(transform(), _originalScale * 1.1f, 0.1f);
}

void Obstacle::Update() {
  if (!IsDragged) return;
  physics::Rigidbody2D* b = body();
  if (!b) return;
  // A block at (2,5) grabbed at (2.3,5.1) goes to (3,6) when the pointer reaches (3.3,6.1): it
  // keeps its offset from the pointer instead of jumping to centre on it.
  const glm::vec3 to = lastTransformPos + (PointerWorldPoint() - lastMousePosition);
  b->MoveTo({to.x, to.y});
}

void Obstacle::Unselected() {
  IsDragged = false;
  // The fling grows with the distance by which the block trails the pointer at release, so a
  // pointer resting on its centre gives no push.
  const glm::vec3 d = PointerWorldPoint() - transform().position();
  if (physics::Rigidbody2D* b = body()) b->AddForce(glm::vec2(d.x, d.y) * kFlingImpulse, physics::ForceMode2D::Impulse);
  tween::Kill(transform());
  tween::Scale(transform(), _originalScale, 0.1f).SetEase(tween::Ease::Linear);
}

void Obstacle::FixedUpdate() {
  // A loose block flung or fallen out of the world would otherwise be
  // stepped and tested for the rest of the run.
  engine::SceneObject* holder = LooseHolder();
  // Blocks still in a chunk are left out: they may wait far above the origin and go when their
  // chunk goes.
  if (IsDragged || !holder || gameObject().parent() != holder) return;
  if (glm::length(glm::vec2(transform().position())) > kLostDistance) engine::Destroy(&gameObject());
}

void Obstacle::OnDisable() { tween::Kill(transform()); }

// Loosening spreads by contact: a block struck by another obstacle leaves its chunk too and can
// loosen the next one it hits.
void Obstacle::OnCollisionEnter2D(physics::Collision2D& collision) {
  engine::SceneObject* other = collision.gameObject();
  if (other && other->tag == "Obstacle") Loosen();
}

void MoveObstacle::FixedUpdate() {
  Obstacle::FixedUpdate();
  physics::Rigidbody2D* b = body();
  if (IsDragged || !b) return;
  // Only x is set, every step, so gravity keeps control of the fall once the body is dynamic.
  if (b->position().y <= moveHeight) {
    b->SetKinematic(false);
    b->velocity.x = moveSpeed;
  }
  // Comes after the speed is set and so overrides it: a block in contact with anything is stopped
  // for that step.
  if (b->IsTouchingAnything()) {
    b->velocity = glm::vec2(0.0f);
    b->angularVelocity = 0.0f;
  }
}

// Squeezes once to 0.93, then swings between 0.93 and 1.08 without end. The second tween is made
// half a second later, so the callback holds a ref in case the block has gone by then.
void FallObstacle::OnEnable() {
  engine::Ref<FallObstacle> self(this);
  tween::ScaleY(transform(), 0.93f, 0.5f).OnComplete([self] {
    if (FallObstacle* f = self.get()) tween::ScaleY(f->transform(), 1.08f, 0.5f).SetLoops(-1, tween::LoopType::Yoyo);
  });
}

void FallObstacle::FixedUpdate() {
  Obstacle::FixedUpdate();
  physics::Rigidbody2D* b = body();
  // The body type test makes the release happen once; after that physics alone moves the block.
  if (b && b->bodyType != physics::RigidbodyType2D::Dynamic && b->position().y <= fallHeight) b->SetKinematic(false);
}

// ---------------------------------------------------------------- rocks

void TapObstacle::Awake() {
  _spriteRenderer = gameObject().GetComponentInChildren<scene3d::SpriteRenderer>(true);
  IsBigObstacle = transform().localScale().x == 2.0f;
}

void TapObstacle::OnDisable() {
  tween::Kill(transform());
  if (scene3d::SpriteRenderer* r = _spriteRenderer.get()) tween::Kill(*r);
}

void TapObstacle::OnPointerDown(ui::PointerEventData&) {
  if (!Playing() || tapsToDestroy <= 0) return;
  tween::Kill(transform());
  const float rest = IsBigObstacle ? 2.0f : 1.0f;
  // A killed pulse can leave the rock partly pressed, and the yoyo returns to the scale it started
  // from, so the resting size is restored first: 2 for a big rock, 1 for the others.
  transform().SetLocalScale({rest, rest, rest});
  const float pressed = IsBigObstacle ? 1.8f : 0.8f;
  tween::Scale(transform(), pressed, 0.05f).SetLoops(2, tween::LoopType::Yoyo);
  if (SoundManager* sound = SoundManager::Instance()) sound->TapObstacle();
  tapsToDestroy -= 1;
  scene3d::SpriteRenderer* r = _spriteRenderer.get();
  // The sprite index is the number of taps left: a rock of three taps shows sprite 2, then 1, and
  // 0 while it fades. An index past the list keeps the old sprite.
  if (r && tapsToDestroy >= 0 && static_cast<size_t>(tapsToDestroy) < rockSpriteList.size())
    r->sprite = rockSpriteList[static_cast<size_t>(tapsToDestroy)];
  if (tapsToDestroy > 0) return;
  if (auto* c = GetComponent<physics::Collider2D>()) c->SetEnabled(false);
  // The fade lasts half a second, in which the rock's chunk may be destroyed; the ref then reads
  // null and nothing is destroyed twice.
  engine::Ref<engine::SceneObject> self(&gameObject());
  auto gone = [self] {
    if (engine::SceneObject* o = self.get()) engine::Destroy(o);
  };
  if (r)
    tween::Fade(*r, 0.0f, 0.5f).OnComplete(gone);
  else
    gone();
}

// ---------------------------------------------------------------- rubies

void Ruby::OnDestroy() { tween::Kill(transform()); }

void Ruby::OnPointerDown(ui::PointerEventData&) {
  if (!Playing() || tapsToCollect <= 0) return;
  tapsToCollect -= 1;
  tween::Kill(transform());
  // Taps before the last one only pulse the ruby; sound, fade and score wait for the final tap.
  if (tapsToCollect > 0) {
    transform().SetLocalScale(glm::vec3(1.0f));
    Pulse(transform(), glm::vec3(0.8f), 0.1f);
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(sound->collectCoin);
  if (auto* c = GetComponent<physics::Collider2D>()) c->SetEnabled(false);
  transform().SetLocalScale(glm::vec3(1.0f));
  // The pulse needs 0.4 seconds for both legs but the fade destroys the ruby after 0.2, so with a
  // sprite only the growing leg is seen.
  Pulse(transform(), glm::vec3(1.2f), 0.2f);
  engine::Ref<engine::SceneObject> self(&gameObject());
  auto gone = [self] {
    if (engine::SceneObject* o = self.get()) engine::Destroy(o);
  };
  if (auto* r = gameObject().GetComponentInChildren<scene3d::SpriteRenderer>(true)) {
    tween::Kill(*r);
    tween::Fade(*r, 0.0f, 0.2f).OnComplete(gone);
  } else {
    gone();
  }
  // Points are added at the tap, not after the fade, and once only, as the count is now 0 and
  // further taps return early.
  if (LevelManager* levels = LevelManager::Instance()) levels->AddScore(scoreToAdd);
}

}  // namespace Minigame_Rise
