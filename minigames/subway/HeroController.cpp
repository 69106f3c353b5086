/*
 * Moves the hero between three lanes, through jumps, flights and slides, and turns contacts into
 * landings, bumps or crashes. Input calls set goals and flags, and Update then carries them out
 * through StepMove, StepJump and StepBack, which write the transform directly. Physics takes the
 * body back when such a step ends, usually with a downward push. An input that comes too early is
 * kept in addMoreMove and replayed by AutoControlLast. The game status and the active power-ups
 * are static state of MinigameManager, so flags must be set before the methods that read them run.
 */
#include "minigames/subway/HeroController.h"

#include <algorithm>
#include <cmath>

#include "economy/DailyTasksManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "minigames/subway/Items.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/PageMainGame.h"
#include "minigames/subway/SoundManager.h"
#include "minigames/subway/Terrain.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/ParticleSystem.h"

namespace Minigame_Subway {

namespace {
using M = MinigameManager;

// A local static is built at the first call, so no order among global objects matters.
engine::Ref<HeroController>& Current() {
  static engine::Ref<HeroController> h;
  return h;
}

bool InPlay() { return M::statusGame == StatusGame::play; }
bool Flying() { return M::jumperActive || M::jetpackActive; }

SoundManager* Sound() { return SoundManager::Instance(); }

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  // Landing exactly on the goal prevents overshoot, and the tiny-length test keeps the division
  // below away from zero. From x 0 to x 3 with step 1 the result is 1; from 2.5 it is 3 itself.
  if (len <= step || len < 1e-6f) return to;
  return from + d / len * step;
}

// Everything a ray of the hero may hit: not the hero itself.
int RayMask() {
  // The item layer is masked out as well, so a coin overhead or underfoot is not taken for a roof
  // or for ground.
  return ~(scene3d::LayerMask::MaskOf(scene3d::LayerMask::NameToLayer(kLayerHero)) |
           scene3d::LayerMask::MaskOf(scene3d::LayerMask::NameToLayer(kLayerItem)));
}
}  // namespace

HeroController* HeroController::Instance() { return Current().get(); }

void HeroController::Awake() { Current() = this; }
void HeroController::OnDestroy() {
  // Clears the shared reference only if it still points here; a newer hero may have registered in
  // Awake before the old one is destroyed.
  if (Current().get() == this) Current() = {};
}

void HeroController::Start() {
  // These are the standing values that a slide halves and ResetDown puts back. Until
  // colliderTaken_ is set, both leave the box alone rather than apply sizes that were not read
  // from it.
  if (engine::SceneObject* box = myCollider.get()) {
    colliderScale0_ = box->transform().localScale();
    colliderPos0_ = box->transform().localPosition();
    colliderTaken_ = true;
  }
}

void HeroController::SetCameraTime(float t) {
  if (CameraController* cam = CameraController::Instance()) cam->timeFollow = t;
}

void HeroController::Update() {
  if (M::statusGame == StatusGame::stop) return;
  if (M::statusGame == StatusGame::over)
    if (MinigameManager* m = MinigameManager::Instance()) m->StopMinigameDrain();
  // The steps also run once the game is over, so the knock-back begun by a crash can finish while
  // the delayed game over is pending.
  StepMove();
  StepJump();
  StepBack();
  // JumpHero and BackHero put the body to sleep to stop its motion; it is woken here so that
  // physics goes on handling it.
  if (physics::Rigidbody* b = body(); b && b->IsSleeping()) b->WakeUp();
  // At 72 degrees per second the shield makes a full turn in five seconds.
  if (engine::SceneObject* shield = heroShieldObj.get(); shield && M::shieldActive)
    shield->transform().Rotate({0.0f, 72.0f * engine::Time::deltaTime(), 0.0f});
  if (!InPlay()) return;
  const glm::vec3 p = transform().position();
  if (p.y < -50.0f || p.x > 10.0f || p.x < -10.0f) {
    // Leaving the track ends the game at once, without the death animation. Setting the status
    // first makes InPlay false, so this block does not run again on the next frame.
    M::statusGame = StatusGame::over;
    if (MinigameManager* m = MinigameManager::Instance()) m->GameOver();
    return;
  }
  // Unscaled time is counted, so a changed time scale does not stretch or shrink the play time
  // reported.
  if (DailyTasksManager* tasks = DailyTasksManager::Instance())
    tasks->AddMinigamePlayTime(static_cast<int>(MinigameType::SUBWAY), engine::Time::unscaledDeltaTime());
}

void HeroController::AddForceHero(float v) {
  physics::Rigidbody* b = body();
  if (!b) return;
  // Zeroing the velocity first means that pushes do not add up and that any rise is cancelled.
  // With both factors at 1, AddForceHero(7) leaves a velocity change of 7 downward, whatever the
  // speed was before.
  b->velocity = glm::vec3(0.0f);
  b->AddVelocityChange(glm::vec3(0.0f, -1.0f, 0.0f) * v * M::SpeedGame() * numSpeedAct);
}

void HeroController::SetRigibodyNormal() {
  // Hands the height back to physics after a jump, flight or knock-back has switched gravity off
  // or made the body kinematic.
  if (physics::Rigidbody* b = body()) {
    b->isKinematic = false;
    b->useGravity = true;
    b->interpolate = true;
  }
}

void HeroController::RemoveSpeedSlow() {
  // Lifts only a slowdown: a factor of 0.5 becomes 1, while a flight bonus above 1 stays as it is.
  if (M::speedAddMoreUse < 1.0f) M::speedAddMoreUse = 1.0f;
}

// --- lanes ---

void HeroController::MoveLeft(bool checkMoreMove) {
  if (!InPlay()) return;
  // While a lane move or knock-back is running, the wish is stored instead: 1 left, 2 right, 3 up,
  // 4 down. There is one slot, so the latest wish replaces an earlier one.
  if (mesStartBack || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = 1;
    return;
  }
  // Flight ignores contacts, so the outer lane has to be the limit here. On the ground a move
  // beyond it may start, and a side contact is what turns it back.
  if (Flying() && numberLaneOld <= -1) return;
  if (SoundManager* s = Sound()) s->HeroMove();
  MoveHero(-1);
}

void HeroController::MoveRight(bool checkMoreMove) {
  if (!InPlay()) return;
  if (mesStartBack || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = 2;
    return;
  }
  if (Flying() && numberLaneOld >= 1) return;
  if (SoundManager* s = Sound()) s->HeroMove();
  MoveHero(1);
}

void HeroController::MoveHero(int direction) {
  // A lane change ends a slide first. No push or fall test is asked for, since StepMove does both
  // on arrival.
  ResetDown(false, false);
  speedMove = numSpeedAct * speedMoveLeftRight;
  if (CameraController* cam = CameraController::Instance()) cam->ResetTimeFollow();
  // The lane being left is where BackHero returns the hero after a side bump. For that reason
  // numberLaneOld changes only on arrival.
  pointBack = {numberLaneOld * moveLeftRight, Height(), 0.0f};
  mesStartMove = true;
  doneMoveLeftRight = false;
  stopMoveLeftRight = false;
  numberLaneNew = numberLaneOld + direction;
  sightCheckMove = direction;
  addMoreMove = 0;
}

void HeroController::StepMove() {
  if (!mesStartMove || stopMoveLeftRight) return;
  const float target = numberLaneNew * moveLeftRight;
  glm::vec3 p = transform().position();
  // The present y is used as the goal, so this step leaves the height to a jump or to physics,
  // while z is drawn to 0.
  p = MoveTowards(p, {target, p.y, 0.0f}, speedMove * engine::Time::deltaTime());
  transform().SetPosition(p);
  // The sign of the remaining way tells whether the goal is reached. Going right to x 3, a hero at
  // 2.9 leaves 0.1 and continues; at 3 the product is 0 and the move ends.
  if ((target - p.x) * float(sightCheckMove) > 0.0f) return;
  RemoveSpeedSlow();
  mesStartMove = false;
  doneMoveLeftRight = true;
  p = {target, p.y, 0.0f};
  transform().SetPosition(p);
  numberLaneOld = numberLaneNew;
  pointBack = p;
  // The new lane may have lower ground or a gap, so the hero is pushed down or starts to fall
  // here. During a jump or flight the call does nothing.
  SetFallingAfterAction(true, true);
  AutoControlLast();
}

void HeroController::AutoControlLast() {
  if (!InPlay()) return;
  switch (addMoreMove) {
    case 1:
      // A stored wish is tested against the outer lane even on the ground, so that replaying it
      // does not run the hero off the side.
      if (numberLaneOld != -1) MoveLeft(true);
      break;
    case 2:
      if (numberLaneOld != 1) MoveRight(true);
      break;
    case 3: MoveUp(true); break;
    case 4: MoveDown(true); break;
    default: break;
  }
}

// --- jumps ---

void HeroController::MoveUp(bool checkMoreMove) {
  if (!InPlay()) return;
  // The animation test can refuse a jump even when doneJumpHero is true. Any contact during play
  // sets currentAni to none and so opens the way for the next jump.
  if (mesStartBack || !doneJumpHero || currentAni == HeroAniType::jumpNormal || Flying()) {
    if (checkMoreMove) addMoreMove = 3;
    return;
  }
  if (SoundManager* s = Sound()) s->HeroJump();
  JumpHero();
  if (typeAniRun == HeroAniType::runNormal) CallAnimation(HeroAniType::jumpNormal);
  statusHero = StatusHero::jump;
}

void HeroController::JumpHero() {
  physics::Rigidbody* b = body();
  if (b) b->Sleep();
  ResetDown(false, false);
  checkFalling = false;
  const float h = Height();
  // The return point is renewed only from rest. During a lane move or knock-back it must keep the
  // place that the move started from.
  if (doneMoveLeftRight && doneJumpHero && doneBackHero) pointBack = {numberLaneOld * moveLeftRight, h, 0.0f};
  if (b) b->isKinematic = false;
  speedJump = numSpeedAct * speedJumpNormal;
  // A normal jump is measured from the present height: from 2 with a jump height of 5 the top is
  // 7. The two flights below use fixed heights instead.
  maxHeightJump = h + jumpNormalHeight;
  timeLerpJump = 1.0f;
  clockNormal_ = 0.0f;
  if (M::jumperActive) {
    speedJump = numSpeedAct * speedJumpJumper;
    maxHeightJump = jumpJumperHeight;
    // A kinematic body is not moved by gravity or forces, so StepJump alone sets the height during
    // a flight.
    if (b) b->isKinematic = true;
    timeLerpJump = 0.03f;
    clockJumper_ = 0.0f;
    if (SoundManager* s = Sound()) s->AudioTrampoline();
  } else if (M::jetpackActive) {
    speedJump = numSpeedAct * speedJumpRocket;
    maxHeightJump = jumpRocketHeight;
    if (b) b->isKinematic = true;
    timeLerpJump = 0.02f;
    if (SoundManager* s = Sound()) s->AudioRocket();
  } else if (M::shoesActive) {
    clockPower_ = 0.0f;
    const glm::vec3 from = pointCheckRay ? pointCheckRay->transform().position() : transform().position();
    physics::RaycastHit hit;
    const bool roof = physics::Physics::Raycast(from, {0, 1, 0}, physics::kInfinity, RayMask(), hit);
    // The high jump is used only with enough room above; otherwise the normal values set earlier
    // stay in force. With h 0 and jumpPowerHeight 10 the limit is 13.6, so a roof at 13 gives a
    // normal jump and one at 14 a high jump.
    if (!roof || hit.point.y > h + jumpPowerHeight + 3.6f) {
      speedJump = numSpeedAct * speedJumpPower;
      maxHeightJump = h + jumpPowerHeight;
    }
  }
  doneJumpHero = false;
  if (b) {
    // StepJump writes the position itself, so gravity would pull against the climb.
    // SetRigibodyNormal turns it on again.
    b->useGravity = false;
    b->interpolate = false;
  }
  addMoreMove = 0;
  mesStartJump = true;
  timeBeginJump = 1.0f;
  SetCameraTime(Flying() ? timeLerpJump * h : timeLerpJump);
}

void HeroController::StepJump() {
  if (!mesStartJump) return;
  glm::vec3 p = transform().position();
  if (p.y < maxHeightJump) {
    // The divisor grows by 0.01 per call from 1 up to 1.5, so after 50 calls the climb runs at two
    // thirds of speedJump.
    timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);
    p = MoveTowards(p, {p.x, maxHeightJump, 0.0f}, speedJump / timeBeginJump * engine::Time::deltaTime());
    p.x = transform().position().x;  // the lane move owns x
    transform().SetPosition(p);
    if (Flying() && p.y < maxHeightJump) {
      // In flight the camera's follow time grows with height: with the jetpack's 0.02 it is 0.2 at
      // height 10.
      SetCameraTime(timeLerpJump * p.y);
      // The view levels out while the flight climbs.
      if (CameraController* cam = CameraController::Instance())
        cam->deltaAngle.x = std::max(0.0f, cam->deltaAngle.x - 70.0f * engine::Time::deltaTime());
    }
    if (p.y < maxHeightJump) return;
  }
  TopOfJump();
}

// Runs on each step spent at the top until its clocks run out. The trampoline waits 2 seconds and
// then about 0.2 more, the shoes 0.3 and then 0.2, a plain jump just the last 0.2. Only the climb
// ends here; doneJumpHero stays false until something such as a contact or a slide sets it.
void HeroController::TopOfJump() {
  RemoveSpeedSlow();
  const float dt = engine::Time::deltaTime();
  if (M::jumperActive) {
    clockJumper_ += dt;
    if (clockJumper_ < 2.0f) return;
  } else if (M::shoesActive) {
    clockPower_ += dt;
    if (clockPower_ < 0.3f) return;
  }
  clockNormal_ += dt;
  if (clockNormal_ < 0.2f) return;
  mesStartJump = false;
  // Tells the next bottom contact that it is a landing, which makes ApplyContact call Land.
  checkFalling = true;
  SetRigibodyNormal();
  pointBack = {numberLaneOld * moveLeftRight, Height(), 0.0f};
  AddForceHero(7.0f);
  // Read before the removals below, which clear the flags that Flying looks at.
  const bool flight = Flying();
  if (M::jumperActive)
    RemoveJumperItem(true);
  else if (M::jetpackActive)
    RemoveRocketItem(true);
  if (flight)
    if (CameraController* cam = CameraController::Instance()) cam->ResetTimeFollow();
}

void HeroController::RemoveJumperItem(bool normalRun) {
  M::jumperActive = false;
  // With false the run animation type is kept, as needed when the jetpack takes over from the
  // trampoline.
  if (normalRun) typeAniRun = HeroAniType::runNormal;
  RemoveEffectItemFly();
}

void HeroController::RemoveRocketItem(bool normalRun) {
  M::jetpackActive = false;
  M::RemoveModelUseItem(&gameObject(), "Rocket");
  if (normalRun) typeAniRun = HeroAniType::runNormal;
  RemoveEffectItemFly();
}

void HeroController::CreateEffectItemFly(float factor) {
  M::speedAddMoreUse = M::speedAddUseRocket * factor;
  if (engine::SceneObject* par = M::parSpeedFly.get())
    for (auto* ps : par->GetComponentsInChildren<scene3d::ParticleSystem>(true)) ps->Play();
  // flyWide_ makes the doubling happen once, so a second flight item taken in the air does not
  // widen the box again. RemoveEffectItemFly halves it under the same flag.
  if (engine::SceneObject* box = myCollider.get(); box && !flyWide_) {
    glm::vec3 s = box->transform().localScale();
    box->transform().SetLocalScale({s.x * 2.0f, s.y, s.z});
    flyWide_ = true;
  }
}

void HeroController::RemoveEffectItemFly() {
  M::speedAddMoreUse = 1.0f;
  if (engine::SceneObject* par = M::parSpeedFly.get())
    for (auto* ps : par->GetComponentsInChildren<scene3d::ParticleSystem>(true)) ps->Stop();
  if (engine::SceneObject* box = myCollider.get(); box && flyWide_) {
    glm::vec3 s = box->transform().localScale();
    box->transform().SetLocalScale({s.x / 2.0f, s.y, s.z});
    flyWide_ = false;
  }
}

void HeroController::SetAniAddJumper() {
  M::HideModelUseItem(&gameObject(), "Skis");
  if (M::jetpackActive) {
    // With jumperActive cleared, the JumpHero call that follows in RunFunctionItem takes the
    // jetpack branch.
    RemoveJumperItem(false);  // the jetpack wins
    return;
  }
  ResetDown(false, false);
}

void HeroController::SetAniAddRocket() {
  M::HideModelUseItem(&gameObject(), "Skis");
  // Only the flag is cleared. RemoveJumperItem would also undo the speed bonus and the particles
  // that CreateEffectItemFly has just started for the jetpack.
  M::jumperActive = false;
  typeAniRun = HeroAniType::runRocket;
}

// --- items ---

void HeroController::PickUpItem(engine::SceneObject& o) {
  if (!InPlay()) return;
  auto* item = o.GetComponent<ItemInformation>();
  if (!item) return;
  switch (item->typeItem) {
    case TypeItems::trampoline: {
      glm::vec3 p = transform().position();
      p.x = o.transform().position().x;
      transform().SetPosition(p);
      break;
    }
    case TypeItems::nextGate: {
      engine::SceneObject* point = item->pointFllow.get();
      // One gate is held at a time; another is ignored until SetBackObjectFollow has released the
      // first.
      if (!point || gate_) return;
      engine::SceneObject* gate = &o;
      // The parent is saved before the gate is hung under the hero, because SetBackObjectFollow
      // needs it to put the gate back.
      gateParent_ = gate->parent();
      gate_ = gate;
      gate->SetParent(&gameObject(), true);
      if (CameraController* cam = CameraController::Instance()) {
        cam->objectFollow = point;
        cam->timeFollow = 0.5f;
      }
      Invoke("SetBackObjectFollow", 2.0f, [this] { SetBackObjectFollow(); });
      return;
    }
    // The two tunnel marks only switch the hoverbike permission. They return before the reset and
    // hiding below, so they stay in place.
    case TypeItems::startTunner: M::SetAllowHoverbike(false); return;
    case TypeItems::endTunner: M::SetAllowHoverbike(true); return;
    default: break;
  }
  HighItemsController* sky = HighItemsController::Instance();
  if (item->typeItem == TypeItems::coin) {
    // A coin that carries MoveToMagnet, is flagged checkShowItems or has its visuals hidden gives
    // nothing on this path.
    if (o.GetComponent<MoveToMagnet>() || item->checkShowItems || !item->VisualsShown()) return;
    if (sky) sky->PlayEffectEatCoins(o.transform().position());
  } else if (sky) {
    sky->PlayEffectEatItems(o.transform().position());
  }
  // Type and position are read before ResetItem, so the effect does not depend on what the reset
  // does to the item.
  const TypeItems kind = item->typeItem;
  const float x = o.transform().position().x;
  item->ResetItem();
  if (kind != TypeItems::trampoline) o.SetActive(false);
  RunFunctionItem(kind, x);
}

void HeroController::RunFunctionItem(TypeItems kind, float x) {
  MinigameManager* m = MinigameManager::Instance();
  switch (kind) {
    case TypeItems::coin: M::scorePlayer += float(TSV::Data().minigame_subway_core.score_coin); break;
    case TypeItems::shoes:
      M::shoesActive = true;
      if (engine::SceneObject* shoes = heroShoesObj.get()) shoes->SetActive(true);
      if (m) m->ShowPowerupBox(TypeItems::shoes);
      break;
    case TypeItems::magnet:
      // A second magnet adds no second model; it only shows the power-up box again.
      if (!M::magnetActive && m) M::SetModelUseItem(&gameObject(), m->itemMagnet, "Magnet");
      M::magnetActive = true;
      if (m) m->ShowPowerupBox(TypeItems::magnet);
      break;
    case TypeItems::x2:
      if (!M::x2Active) M::xPointPlayer = 2;
      M::x2Active = true;
      if (m) m->ShowPowerupBox(TypeItems::x2);
      break;
    // The pickup only adds to the stock in the saved data. The shield comes into use through
    // UseSkis, which takes one off.
    case TypeItems::shield: GameData::minigameData().subway_shield += 1; break;
    case TypeItems::trampoline:
      SetLaneFollowItem(x);
      // The flag has to be set before JumpHero, which chooses speed, height and body mode by it.
      // JumpHero is called directly because MoveUp refuses while Flying is true.
      M::jumperActive = true;
      CreateEffectItemFly(0.75f);
      SetAniAddJumper();
      JumpHero();
      break;
    case TypeItems::jetpack:
      SetLaneFollowItem(x);
      M::jetpackActive = true;
      CreateEffectItemFly(1.0f);
      SetAniAddRocket();
      JumpHero();
      break;
    default: break;
  }
}

void HeroController::SetBackObjectFollow() {
  // A crash or reset may call this before the two seconds are over; the cancel keeps the timed
  // call from running later as well.
  CancelInvoke("SetBackObjectFollow");
  if (CameraController* cam = CameraController::Instance()) {
    cam->objectFollow = &gameObject();
    cam->ResetTimeFollow();
  }
  // The segment copy puts its displays back at each placement: the gate
  // returns under it, hidden, rather than being lost.
  if (engine::SceneObject* gate = gate_.get()) {
    gate->SetParent(gateParent_.get(), true);
    gate->SetActive(false);
  }
  gate_ = {};
  gateParent_ = {};
}

// --- slide ---

void HeroController::MoveDown(bool checkMoreMove) {
  if (!InPlay()) return;
  if (mesStartBack || isDown || Flying()) {
    if (checkMoreMove) addMoreMove = 4;
    return;
  }
  if (SoundManager* s = Sound()) s->HeroSlide();
  SetRigibodyNormal();
  // Sliding is allowed in the middle of a jump and cuts it short: 20 throws the hero down much
  // harder than the usual 7.
  AddForceHero(20.0f);
  if (typeAniRun == HeroAniType::runNormal) CallAnimation(HeroAniType::downNormal);
  if (engine::SceneObject* box = myCollider.get(); box && colliderTaken_) {
    // Halving both height and centre keeps the lower edge in place. A unit box scaled to 2 with
    // its centre at 1 spans 0 to 2; in the slide it has scale 1 and centre 0.5, and spans 0 to 1.
    box->transform().SetLocalScale({colliderScale0_.x, colliderScale0_.y / 2.0f, colliderScale0_.z});
    box->transform().SetLocalPosition({colliderPos0_.x, colliderPos0_.y / 2.0f, colliderPos0_.z});
  }
  isDown = true;
  mesStartJump = false;
  doneJumpHero = true;
  addMoreMove = 0;
}

// Returns true only if standing up turned into a fall, which tells SetReturnRunBasic not to start
// the run animation. Without a slide it changes nothing and returns false.
bool HeroController::ResetDown(bool push, bool fallCheck) {
  if (!isDown) return false;
  RemoveSpeedSlow();
  // Has to be cleared before SetFallingAfterAction, which starts no fall while isDown is set.
  isDown = false;
  if (engine::SceneObject* box = myCollider.get(); box && colliderTaken_) {
    box->transform().SetLocalScale(colliderScale0_);
    box->transform().SetLocalPosition(colliderPos0_);
  }
  return SetFallingAfterAction(push, fallCheck);
}

// The slide timer passes true, a bottom contact passes false. Only the timer ends the slide and
// replays a stored wish here; ApplyContact does the replay itself.
void HeroController::SetReturnRunBasic(bool automatic) {
  if (automatic && ResetDown(true, true)) return;
  // A jump or fall keeps its animation. On a contact, ClassifyContact has already set currentAni
  // to none, so a landing hero gets past this test.
  if (currentAni == HeroAniType::jumpNormal || currentAni == HeroAniType::fallNormal) return;
  CallAnimation(typeAniRun);
  statusHero = StatusHero::run;
  if (automatic) AutoControlLast();
}

bool HeroController::SetFallingAfterAction(bool push, bool fallCheck) {
  // A flight or unfinished jump controls the height itself, so physics must not be given the body
  // yet.
  if (Flying() || !doneJumpHero) return false;
  SetRigibodyNormal();
  if (push) AddForceHero(7.0f);
  if (fallCheck && !CheckNearGround(5.5f) && !isDown) {
    checkFalling = true;
    if (statusHero != StatusHero::fall) CallAnimation(HeroAniType::fallNormal);
    statusHero = StatusHero::fall;
    return true;
  }
  return false;
}

bool HeroController::CheckNearGround(float h) {
  const glm::vec3 from = pointCheckRay ? pointCheckRay->transform().position() : transform().position();
  physics::RaycastHit hit;
  // A ray that hits nothing counts as near, so the callers start no fall. On a BonusRoadDown the
  // distance does not matter: it counts as near until it collapses.
  if (!physics::Physics::Raycast(from, {0, -1, 0}, physics::kInfinity, RayMask(), hit)) return true;
  if (engine::SceneObject* o = hit.gameObject())
    if (auto* sink = o->GetComponent<BonusRoadDown>()) return !sink->collapsing();
  return hit.distance <= h;
}

// --- contacts ---

void HeroController::OnContactExit(physics::Collision& collision) {
  if (!InPlay()) return;
  engine::SceneObject* other = collision.gameObject();
  // Only the object last classified as ground matters; losing touch with an obstacle at the side
  // must not start a fall.
  if (!other || other != checkEnterExitCol.get()) return;
  // A running step sets up the body itself when it ends, so a push now would disturb it.
  if (mesStartMove || mesStartJump || mesStartBack) return;
  SetRigibodyNormal();
  AddForceHero(7.0f);
  if (isDown || CheckNearGround(5.5f)) return;
  checkFalling = true;
  if (statusHero != StatusHero::fall) CallAnimation(HeroAniType::fallNormal);
  statusHero = StatusHero::fall;
  if (CameraController* cam = CameraController::Instance()) cam->ResetTimeFollow();
}

void HeroController::OnContactEnter(physics::Collision& collision) {
  engine::SceneObject* other = collision.gameObject();
  if (!other) return;
  const bool hasPoint = !collision.contacts.empty();
  const glm::vec3 p = hasPoint ? collision.contacts.back().point : glm::vec3(0.0f);
  if (!InPlay()) {
    // Ground touched before play begins is remembered, so that leaving it later is recognised in
    // OnContactExit.
    checkEnterExitCol = other;
    return;
  }
  const TypeCollider kind = ClassifyContact(*other, hasPoint, p);
  ApplyContact(kind, *other);
}

TypeCollider HeroController::ClassifyContact(engine::SceneObject& o, bool hasPoint, const glm::vec3& p) {
  // Any contact during play unlocks the next jump, whichever side it turns out to be on.
  doneJumpHero = true;
  currentAni = HeroAniType::none;
  TypeCollider kind = TypeCollider::front;
  BarrierInformation* info = o.GetComponent<BarrierInformation>();
  const glm::vec3 at = o.transform().position();
  const bool nearLane = std::fabs(at.x - pointBack.x) < 1.5f;
  if (hasPoint) {
    engine::SceneObject* box = myCollider.get();
    const glm::vec3 l = box ? box->transform().InverseTransformPoint(p) : p - transform().position();
    // Measured in the box's own space. The limit rises during a slide: a contact at -0.3 is a side
    // or front hit when standing, but ground when sliding.
    if (l.y < (isDown ? -0.1f : -0.4f)) {
      kind = TypeCollider::bottom;
      // A low contact well below the top of a barrier is a hit on its face. With centre 2 and
      // height 4 the top is 4 and the limit 2.5, so a contact at 2 is front and one at 3.8 is
      // ground. The neverFall type is exempt.
      if (info && info->typeBarrier != TypeBarrier::neverFall &&
          p.y < at.y + o.transform().localScale().y / 2.0f - 1.5f)
        kind = TypeCollider::front;
    } else if (l.x < -0.05f || l.x > 0.05f) {
      // An off-centre hit is a side bump only if the object lies 1.5 or more from the return lane.
      // Closer than that, the hero ran into it.
      kind = nearLane ? TypeCollider::front : (l.x < 0 ? TypeCollider::left : TypeCollider::right);
    } else {
      kind = TypeCollider::front;
      // An object whose centre is already behind the hero in z cannot be run into, so it is
      // treated as ground.
      if (at.z < transform().position().z || (info && info->typeBarrier == TypeBarrier::neverFall && nearLane))
        kind = TypeCollider::bottom;
    }
  }
  if (info) {
    auto walls = [&](TypeCollider k) {
      if (info->isWallLeft) return TypeCollider::left;
      if (info->isWallRight) return TypeCollider::right;
      return k;
    };
    switch (info->typeBarrier) {
      // The barrier's own settings come last and override the geometry: slowSpeed slows from any
      // side, and a wall flag turns a front or bottom hit into a side bump.
      case TypeBarrier::slowSpeed: kind = TypeCollider::slower; break;
      case TypeBarrier::alwaysFall: kind = walls(TypeCollider::front); break;
      default:
        if (kind == TypeCollider::front || kind == TypeCollider::bottom) kind = walls(kind);
        break;
    }
  }
  if (kind == TypeCollider::bottom) checkEnterExitCol = &o;
  typeCollider = kind;
  return kind;
}

void HeroController::ApplyContact(TypeCollider kind, engine::SceneObject& other) {
  if (Flying()) return;
  BarrierInformation* info = other.GetComponent<BarrierInformation>();
  switch (kind) {
    case TypeCollider::top: break;
    case TypeCollider::bottom:
      if (checkFalling) Land();
      if (!isDown) SetReturnRunBasic(false);
      // Replays an input that was stored in the air, such as a jump pressed just before landing.
      AutoControlLast();
      break;
    case TypeCollider::left:
    case TypeCollider::right:
      if (!mesStartBack) {
        // This may already end in a crash, which starts a knock-back of its own. That is why
        // mesStartBack is tested again below.
        ColliderObjectSlowSpeed();
        listCollCheck.clear();
        const int mask = scene3d::LayerMask::MaskOf(scene3d::LayerMask::NameToLayer(kLayerBarrier));
        // Barriers near the hero are collected once, and StepBack then checks on its way whether
        // the hero ends up inside one.
        for (physics::Collider* c : physics::Physics::OverlapSphere(transform().position(), 15.0f, mask))
          listCollCheck.emplace_back(c);
        if (!mesStartBack) {
          BackHero(1.0f);
          doneMoveLeftRight = true;
          stopMoveLeftRight = true;
        }
      } else if (M::shieldActive) {
        RebornSkis();
      } else {
        ColliderWithBarrier(TypeFalling::backScene);
      }
      break;
    case TypeCollider::front:
      if (M::shieldActive) {
        RebornSkis();
      } else if (info) {
        if (SoundManager* s = Sound()) s->AudioColliderDie();
        ColliderWithBarrier(info->typeFalling);
      }
      break;
    case TypeCollider::slower: ColliderObjectSlowSpeed(); break;
  }
}

void HeroController::Land() {
  pointBack = {numberLaneOld * moveLeftRight, Height(), 0.0f};
  doneJumpHero = true;
  checkFalling = false;
  if (CameraController* cam = CameraController::Instance()) cam->ResetTimeFollow();
  statusHero = StatusHero::run;
}

void HeroController::ColliderObjectSlowSpeed() {
  if (!InPlay()) return;
  // The value before the decrement decides. From 2, the first bump slows the hero and leaves 1; a
  // second within three seconds finds 1 and costs the shield or ends in a crash. If none follows,
  // the timer sets the counter back to 2.
  const int was = wallCollisionCounter--;
  if (was >= 2) {
    if (!Flying()) M::speedAddMoreUse = M::speedSlowCollider;
    Invoke("ResetWallCollisionCounter", 3.0f, [this] { wallCollisionCounter = 2; });
  } else if (M::shieldActive) {
    RemoveShieldItem();
    if (MinigameManager* m = MinigameManager::Instance())
      if (auto* box = m->shieldPowerupBox.get()) {
        box->StopTimer();
        box->gameObject().SetActive(false);
      }
    wallCollisionCounter = 2;
    statusHero = StatusHero::run;
  } else {
    ColliderWithBarrier(TypeFalling::policeCatch);
  }
  if (SoundManager* s = Sound()) s->AudioCollider();
}

void HeroController::BackHero(float factor) {
  physics::Rigidbody* b = body();
  if (b) b->Sleep();
  // Gives up the lane move under way, so the hero still belongs to the lane it came from.
  numberLaneNew = numberLaneOld;
  speedBack = numSpeedAct * speedMoveBack * factor;
  sightCheckBack = transform().position().x > pointBack.x ? -1 : 1;
  if (b) {
    b->isKinematic = false;
    b->useGravity = false;
    b->interpolate = true;
  }
  mesStartBack = true;
  doneBackHero = false;
  mesStartMove = false;
}

void HeroController::StepBack() {
  if (!mesStartBack) return;
  const glm::vec3 here = transform().position();
  for (auto& ref : listCollCheck) {
    physics::Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || !c->bounds().Contains(here)) continue;
    mesStartBack = false;
    doneBackHero = true;
    // ColliderWithBarrier starts a new knock-back, which with an empty list runs to its end
    // without another crash. The loop has to be left at once, since its container has just been
    // emptied.
    listCollCheck.clear();
    if (M::shieldActive)
      RebornSkis();
    else
      ColliderWithBarrier(TypeFalling::backScene);
    return;
  }
  glm::vec3 p = MoveTowards(here, {pointBack.x, here.y, 0.0f}, speedBack * engine::Time::deltaTime());
  transform().SetPosition(p);
  if ((pointBack.x - p.x) * float(sightCheckBack) > 0.0f) return;
  RemoveSpeedSlow();
  mesStartBack = false;
  doneBackHero = true;
  listCollCheck.clear();
  if (Flying()) return;
  transform().SetPosition({pointBack.x, p.y, 0.0f});
  SetRigibodyNormal();
  AddForceHero(7.0f);
}

void HeroController::CancelAll() {
  for (const char* name : {"SlideStop", "ResetWallCollisionCounter", "CheckCeintBlock", "SetBackObjectFollow"})
    CancelInvoke(name);
}

void HeroController::ColliderWithBarrier(TypeFalling kind) {
  mesStartJump = false;
  doneJumpHero = true;
  if (CameraController* cam = CameraController::Instance()) {
    cam->ResetTimeFollow();
    cam->objectFollow = &gameObject();
  }
  // A knock-back already running is kept, with its speed and direction; otherwise one starts here.
  if (!mesStartBack) {
    BackHero(1.0f);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
  }
  CancelAll();
  // CancelAll has just dropped the timed return, so a held gate must be given back now or it would
  // stay attached to the hero.
  if (gate_) SetBackObjectFollow();
  switch (kind) {
    case TypeFalling::front:
    case TypeFalling::back: statusHero = StatusHero::fallA; break;
    case TypeFalling::backScene:
      statusHero = StatusHero::fallB;
      // Comes after the camera resets above, which would otherwise replace this value.
      SetCameraTime(0.01f);
      break;
    default: statusHero = StatusHero::fallC; break;
  }
  CallAnimation(HeroAniType::dieBack);
  // Set at once, so that inputs and contacts are refused during the two seconds before the game
  // over.
  M::statusGame = StatusGame::over;
  Invoke("DelayedGameOver", 2.0f, [] {
    // Checked again after the delay, so a hero that is back in play by then is not ended by an old
    // crash.
    if (M::statusGame != StatusGame::over) return;
    if (MinigameManager* m = MinigameManager::Instance()) m->GameOver();
  });
}

// --- shield ---

void HeroController::UseSkis() {
  // One shield at a time, and none in flight, where contacts are ignored anyway.
  if (!InPlay() || M::shieldActive || Flying()) return;
  MinigameData& data = GameData::minigameData();
  if (data.subway_shield <= 0) return;
  if (SoundManager* s = Sound()) s->UseShield();
  if (MinigameManager* m = MinigameManager::Instance()) m->ShowPowerupBox(TypeItems::shield);
  M::shieldActive = true;
  data.subway_shield -= 1;
  AnalyticsManager::minigame_use_powerup_x(0);
  if (engine::SceneObject* shield = heroShieldObj.get()) shield->SetActive(true);
  RemoveSpeedSlow();
  ResetDown(false, false);
}

void HeroController::RebornSkis() {
  if (engine::SceneObject* par = M::parReborn.get())
    for (auto* ps : par->GetComponentsInChildren<scene3d::ParticleSystem>(true)) ps->Play();
  if (SoundManager* s = Sound()) s->ParColSkis();
  // The shield is spent in place of a crash. The cleared range is scaled by the game speed: at
  // twice the speed it is twice as long.
  M::ClearAround(transform().position(), M::rangeReborn * M::SpeedGame());
  RemoveShieldItem();
  if (MinigameManager* m = MinigameManager::Instance())
    if (auto* box = m->shieldPowerupBox.get()) {
      // The timer stops with the shield, so the box does not go on counting for a power-up that is
      // gone.
      box->StopTimer();
      box->gameObject().SetActive(false);
    }
  statusHero = StatusHero::run;
}

void HeroController::RemoveShieldItem() {
  M::shieldActive = false;
  if (engine::SceneObject* shield = heroShieldObj.get()) {
    shield->SetActive(false);
    shield->transform().SetLocalEulerAngles({0, 0, 0});
  }
}

void HeroController::RemoveMagnetItem() {
  M::magnetActive = false;
  M::RemoveModelUseItem(&gameObject(), "Magnet");
}

void HeroController::RemoveShoesItem() {
  M::shoesActive = false;
  if (engine::SceneObject* shoes = heroShoesObj.get()) shoes->SetActive(false);
}

void HeroController::RemoveX2Item() {
  if (M::x2Active) M::xPointPlayer = 1;
  M::x2Active = false;
}

void HeroController::ResetItemUse() {
  for (const char* name : {"Skis", "Magnet", "Rocket", "Parasol"}) M::RemoveModelUseItem(&gameObject(), name);
  if (M::x2Active) M::xPointPlayer = 1;
}

void HeroController::SetLaneFollowItem(float x) {
  const long r = std::lround(x);
  // The rounded x must be beyond 1 on either side to count as an outer lane: 1.4 rounds to 1 and
  // gives the middle, 1.5 rounds to 2 and gives lane 1.
  const int lane = r < -1 ? -1 : (r > 1 ? 1 : 0);
  // Setting both also ends a lane move under way, since the next StepMove finds the hero already
  // at its goal.
  numberLaneOld = numberLaneNew = lane;
  glm::vec3 p = transform().position();
  p.x = lane * moveLeftRight;
  transform().SetPosition(p);
  pointBack = p;
}

// --- start, restart ---

void HeroController::ResetPos() {
  mesStartMove = mesStartJump = mesStartBack = false;
  // Set before ResetDown, which hands the body back to physics only when no jump is marked as
  // unfinished.
  doneMoveLeftRight = doneJumpHero = doneBackHero = true;
  stopMoveLeftRight = false;
  ResetDown(false, false);
  numberLaneOld = numberLaneNew = 0;
  addMoreMove = 0;
  float h = Height();
  // A hero that fell off the track would be revived where it fell and lose
  // again at once: it comes back at the height play began at.
  if (h < -50.0f)
    if (PageMainGame* page = PageMainGame::Instance()) h = page->pointHeroTarget.y;
  transform().SetPosition({0.0f, h, 0.0f});
  if (physics::Rigidbody* b = body()) b->velocity = glm::vec3(0.0f);
  pointBack = transform().position();
  checkFalling = false;
  statusHero = StatusHero::run;
  if (gate_) SetBackObjectFollow();
  CancelAll();
}

void HeroController::ReStart() {
  if (CameraController* cam = CameraController::Instance()) cam->ResetTimeFollow();
  ResetPos();
  wallCollisionCounter = 2;
  AddForceHero(7.0f);
  typeAniRun = HeroAniType::runNormal;
  CallAnimation(HeroAniType::runNormal);
  CancelAll();
  // Must follow CancelAll, which would cancel this repeating check too.
  InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f, [this] { CheckCeintBlock(); });
}

void HeroController::CheckCeintBlock() {
  if (!InPlay()) return;
  const glm::vec3 from = pointCheckRay ? pointCheckRay->transform().position() : transform().position();
  physics::RaycastHit hit;
  if (!physics::Physics::Raycast(from, {0, 1, 0}, physics::kInfinity, RayMask(), hit)) {
    M::SetAllowHoverbike(true);
    return;
  }
  engine::SceneObject* o = hit.gameObject();
  // Something overhead on another layer forbids the hoverbike. A hit on the Default layer leaves
  // the last permission unchanged.
  if (o && o->layer != scene3d::LayerMask::NameToLayer("Default")) M::SetAllowHoverbike(false);
}

float HeroController::GetGroundNear() {
  const float top = pointCheckRay ? pointCheckRay->transform().position().y : Height() + 1.0f;
  // The ray starts at x 0 and z 0, the middle lane, wherever the hero is.
  glm::vec3 from{0.0f, top, 0.0f};
  const int terrain = scene3d::LayerMask::NameToLayer(kLayerTerrain);
  for (int i = 0; i < 6; ++i) {
    physics::RaycastHit hit;
    if (!physics::Physics::Raycast(from, {0, -1, 0}, physics::kInfinity, RayMask(), hit)) return 0.0f;
    engine::SceneObject* o = hit.gameObject();
    auto* info = o ? o->GetComponent<BarrierInformation>() : nullptr;
    if ((o && o->layer == terrain && !info) || (info && info->neverDestroy)) return hit.point.y;
    // Goes on just below a surface that does not count as ground: after a hit at height 3 the next
    // ray starts at 2.9. Six tries bound the search, and 0 is the answer if none succeeds.
    from = hit.point - glm::vec3(0.0f, 0.1f, 0.0f);
  }
  return 0.0f;
}

void HeroController::CallAnimation(HeroAniType request) {
  if (scene3d::Animator* a = _animator.get()) {
    switch (request) {
      case HeroAniType::none:
        a->SetBool("subway_run", false);
        a->SetTrigger("subway_idle");
        break;
      case HeroAniType::runNormal: a->SetBool("subway_run", true); break;
      case HeroAniType::jumpNormal: a->SetTrigger("subway_jump"); break;
      case HeroAniType::fallNormal: a->SetTrigger("subway_fall"); break;
      case HeroAniType::downNormal: a->SetTrigger("subway_slide"); break;
      case HeroAniType::dieBack:
        a->SetBool("subway_run", false);
        a->SetTrigger("subway_death");
        break;
      default: break;
    }
  }
  // The slide ends on its clock, also for a model without an animator.
  if (request == HeroAniType::downNormal) {
    // Dropping the earlier timer gives a new slide its full 0.7 seconds.
    CancelInvoke("SlideStop");
    Invoke("SlideStop", 0.7f, [this] { SetReturnRunBasic(true); });
  }
  // Recorded even without an animator, because jump and run decisions read it.
  currentAni = request;
}

void HeroColliderRelay::OnTriggerEnter(physics::Collider& other) {
  // The hero is looked up through the parents of the object that received the callback; if there
  // is none, the event is dropped.
  if (HeroController* h = gameObject().GetComponentInParent<HeroController>()) h->PickUpItem(other.gameObject());
}
void HeroColliderRelay::OnCollisionEnter(physics::Collision& c) {
  if (HeroController* h = gameObject().GetComponentInParent<HeroController>()) h->OnContactEnter(c);
}
void HeroColliderRelay::OnCollisionExit(physics::Collision& c) {
  if (HeroController* h = gameObject().GetComponentInParent<HeroController>()) h->OnContactExit(c);
}

}  // namespace Minigame_Subway
