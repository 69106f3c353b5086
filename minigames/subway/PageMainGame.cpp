/*
 * Puts the active dino's model on the hero, turns pointer presses into hero moves, starts play,
 * and drives the camera and the bending of the track. The page and the camera publish themselves
 * in Awake, and Instance() hands out that shared reference until OnDestroy clears it.
 * SetupCharacterStart poses the hero and raises mesAniStart; the next Update with time running
 * moves him to the track, sets the status to play and restarts the controller. That same status
 * lets the curve sweeps move.
 */
#include "minigames/subway/PageMainGame.h"

#include <algorithm>
#include <cmath>

#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/SoundManager.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/SmoothDamp.h"
#include "platform/scene3d/WorldLook.h"
#include "platform/ui/Screen.h"

namespace Minigame_Subway {

namespace {
using M = MinigameManager;
engine::Ref<PageMainGame>& CurrentPage() {
  static engine::Ref<PageMainGame> p;
  return p;
}
engine::Ref<CameraController>& CurrentCamera() {
  static engine::Ref<CameraController> c;
  return c;
}
}  // namespace

// --- the play page ---

PageMainGame* PageMainGame::Instance() { return CurrentPage().get(); }

// The swipe distances set on the component are kept as the base here, before Start adjusts them
// for the sensitivity.
void PageMainGame::Awake() {
  CurrentPage() = this;
  M::parSpeedFly = parSpeedFly;
  M::parReborn = parReborn;
  originSwipeDistX = minSwipeDistX;
  originSwipeDistY = minSwipeDistY;
}

void PageMainGame::OnDestroy() {
  // A newer page may already have taken the place, so the reference is cleared only while it still
  // points here.
  if (CurrentPage().get() == this) CurrentPage() = {};
}

void PageMainGame::Start() {
  if (MinigameManager* m = MinigameManager::Instance()) m->ClearGame();
  UpdateValueSensitivity();
  CreateCharacter();
}

// Works from the origin distances, so repeated calls don't add up. A sensitivity of 50 changes
// nothing, 100 gives -10 and turns 50 into 40, and 0 gives +10 and turns it into 60: the higher
// the value, the shorter the swipe.
void PageMainGame::UpdateValueSensitivity() {
  const int a = static_cast<int>(std::lround((50.0f - float(M::valueSensitivity)) / 10.0f * 2.0f));
  minSwipeDistX = originSwipeDistX + float(a);
  minSwipeDistY = originSwipeDistY + float(a);
}

namespace {
// Where the magnet is held. A model without the point gets one at its right
// hand; without a model the hero's own right side serves.
void EnsureRightHand(engine::SceneObject& model, glm::vec3 at) {
  if (M::GetChildSceneObject(&model, kRightHand)) return;
  engine::SceneObject* hand = engine::SceneObject::Create(kRightHand, &model);
  hand->transform().SetLocalPosition(at);
}
}  // namespace

// The hero is placed even if no model follows. With no dino, no template name or no such template
// the method returns early, and the hand added to the hero stays the magnet's point.
void PageMainGame::CreateCharacter() {
  engine::SceneObject* hero = M::mainCharacter();
  if (!hero) return;
  EnsureHeroHand(*hero);
  const glm::vec3 at{0.0f, M::pointHeroTerrain, 0.0f};
  if (engine::SceneObject* rig = parentCam.get()) rig->transform().SetPosition(at);
  hero->transform().SetPosition(at);
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  const std::string name = GameAssets::GetDinoAvatarTemplate(dino->dinoType(), static_cast<int>(dino->dinoAge()));
  if (name.empty() || !engine::Engine::Get().HasTemplate(name)) return;
  engine::SceneObject* model = engine::Instantiate(name, hero);
  if (!model) return;
  // Found before the hero's own point: the magnet sits in the model's hand.
  model->SetAsFirstSibling();
  EnsureRightHand(*model, {0.55f, 1.1f, 0.35f});
  // Seen from behind: the model faces down the track.
  model->transform().SetLocalScale(glm::vec3(0.6f));
  model->transform().SetLocalPosition({0.0f, -0.15f, 0.0f});
  Helper::SetLayerRecursively(model, scene3d::LayerMask::NameToLayer("Default"));
  // An egg has no body: no animator, no items.
  if (auto* body = model->GetComponentInChildren<DinoAvatarBody>(true)) {
    body->SetSubwayAnimator();
    body->SetModelItems(dino->data().equippedItems);
    if (HeroController* h = HeroController::Instance()) h->_animator = body->animator();
  }
}

void EnsureHeroHand(engine::SceneObject& hero) { EnsureRightHand(hero, {0.5f, 1.1f, 0.2f}); }

// The position is stored in pointHeroTarget before the hero moves to the show point, since Update
// puts him back there. With no show point he keeps his x and z, and only the height is set.
void PageMainGame::SetupCharacterStart() {
  if (SoundManager* s = SoundManager::Instance()) s->AudioSuprise();
  engine::SceneObject* hero = M::mainCharacter();
  if (!hero) return;
  M::RemoveModelUseItem(hero, "Skis");
  pointHeroTarget = hero->transform().position();
  HeroController* h = HeroController::Instance();
  const glm::vec3 show = h && h->pointShowHero ? h->pointShowHero->transform().position() : pointHeroTarget;
  hero->transform().SetPosition({show.x, M::pointHeroTerrain, show.z});
  if (h)
    for (auto& o : h->listObjectHide)
      if (o) o->SetActive(false);
  if (h) h->CallAnimation(HeroAniType::runNormal);
  mesAniStart = true;
}

void PageMainGame::Update() {
  // While time stands still the press is dropped on each Update, so a swipe begun before a pause
  // can't fire after it. A pending start also waits here until time runs again.
  if (engine::Time::timeScale() == 0.0f) {
    InputButtonUp();
    return;
  }
  if (!mesAniStart) return;
  mesAniStart = false;
  if (engine::SceneObject* hero = M::mainCharacter()) hero->transform().SetPosition(pointHeroTarget);
  M::statusGame = StatusGame::play;
  if (MinigameManager* m = MinigameManager::Instance())
    if (engine::SceneObject* panel = m->minigameGameplayPanel.get()) panel->SetActive(true);
  if (HeroController* h = HeroController::Instance()) h->ReStart();
}

// The distances are in units of the KTCScenes reference size and become pixels here: on a screen
// twice as wide as the reference, 50 asks for 100 pixels.
float PageMainGame::SwipeThresholdX() const { return minSwipeDistX * float(ui::Screen::width()) / M::KTCScenes.x; }
float PageMainGame::SwipeThresholdY() const { return minSwipeDistY * float(ui::Screen::height()) / M::KTCScenes.y; }
float PageMainGame::DoubleTapRadius() const { return float(ui::Screen::width()) / M::KTCScenes.x * 30.0f; }

// A press both checks for a double tap and arms a swipe. After a double tap the stored point goes
// back to (-1000, -1000), far off the screen, so a third quick tap counts as a first one.
void PageMainGame::InputButtonDown(glm::vec2 pointer) {
  if (glm::distance(pointer, oldTap) <= DoubleTapRadius()) {
    if (HeroController* h = HeroController::Instance()) h->UseSkis();
    ResetDoubleTap();
  } else {
    oldTap = pointer;
    // Each tap sets its own forgetting; an earlier one running out forgets a later tap too.
    Invoke("ResetDoubleTap_" + std::to_string(++taps_), 0.25f, [this] { ResetDoubleTap(); });
  }
  startPos = pointer;
  firstSwipe = true;
  held_ = true;
}

// The longer axis decides, with a tie counting as vertical, and the distance must exceed its
// threshold: 60 right and 20 up against thresholds of 50 gives "right". The start point stays
// where the press began, so a slow drag adds up to a swipe too.
void PageMainGame::InputButtonStay(glm::vec2 pointer) {
  if (!firstSwipe) return;
  const float dx = std::fabs(pointer.x - startPos.x), dy = std::fabs(pointer.y - startPos.y);
  HeroController* h = HeroController::Instance();
  // True for the first swipe since the last release, so it has to be read before oldSwipe is
  // overwritten below.
  const bool buffer = oldSwipe.empty();
  std::string word;
  if (dx > dy) {
    if (dx <= SwipeThresholdX()) return;
    word = pointer.x > startPos.x ? "right" : "left";
  } else {
    if (dy <= SwipeThresholdY()) return;
    word = pointer.y > startPos.y ? "up" : "down";
  }
  if (h) {
    if (word == "right")
      h->MoveRight(buffer);
    else if (word == "left")
      h->MoveLeft(buffer);
    else if (word == "up")
      h->MoveUp(buffer);
    else
      h->MoveDown(buffer);
  }
  oldSwipe = word;
  // One press gives at most one move; the next InputButtonDown arms it again.
  firstSwipe = false;
}

void PageMainGame::InputButtonUp() {
  oldSwipe.clear();
  firstSwipe = false;
  held_ = false;
}

// --- camera ---

CameraController* CameraController::Instance() { return CurrentCamera().get(); }
void CameraController::Awake() {
  CurrentCamera() = this;
  originTimeFollow = timeFollow;
}
void CameraController::OnDestroy() {
  if (CurrentCamera().get() == this) CurrentCamera() = {};
}

// Only sets the goal. The camera glides there from wherever it stands as LateUpdate runs.
void CameraController::StartFollow() {
  following_ = true;
  objectFollow = M::mainCharacter();
  deltaPoint = originPoint;
  deltaAngle = originAngle;
}

// Places the camera at once, with no easing, and takes only the height from the hero.
void CameraController::StopFollow() {
  following_ = false;
  deltaPoint = deltaAngle = glm::vec3(0.0f);
  glm::vec3 base{0.0f};
  if (engine::SceneObject* hero = M::mainCharacter()) base = hero->transform().position();
  transform().SetPosition({originPoint.x, base.y + originPoint.y, originPoint.z});
  transform().SetEulerAngles(originAngle);
  // Speed left over from the last follow would otherwise carry into the first SmoothDamp of the
  // next one.
  velocity_ = angleVelocity_ = glm::vec3(0.0f);
  timeFollow = originTimeFollow;
}

// Lets the camera rise less than the hero. With the default heights and deltaPoint.y at 6, a hero
// at y = 4 is 5 above the base of -1, so the offset is 6 - 5 / 2.5 = 4. Below heightBasic the base
// is heightUnder instead. From heightMaxAllow above the base, or while flying, the full offset
// holds.
float CameraController::HeightOffset(float y) const {
  if (M::jumperActive || M::jetpackActive || M::allowUseHoverbike) return deltaPoint.y;
  const float base = y < heightBasic ? heightUnder : heightBasic;
  if (y < base + heightMaxAllow) return deltaPoint.y - (y - base) / numConver;
  return deltaPoint.y;
}

void CameraController::LateUpdate() {
  engine::SceneObject* target = objectFollow.get();
  if (!following_ || !allowFollow || !target) return;
  const float dt = engine::Time::deltaTime();
  const glm::vec3 at = target->transform().position();
  const glm::vec3 want = at + glm::vec3(deltaPoint.x, HeightOffset(at.y), deltaPoint.z);
  transform().SetPosition(scene3d::SmoothDamp(transform().position(), want, velocity_, timeFollow, dt));
  const glm::vec3 angles = target->transform().eulerAngles() + deltaAngle;
  transform().SetEulerAngles(scene3d::SmoothDamp(transform().eulerAngles(), angles, angleVelocity_, timeFollow, dt));
}

// --- curved world ---

void CurvedController::Start() {
  if (M::curvedWorld == 0) {
    gameObject().SetActive(false);
    return;
  }
  scene3d::curvedWorld().enabled = true;
}

// The curve is global and outlives this component, so its defaults are put back for whatever is
// drawn next.
void CurvedController::OnDestroy() { scene3d::curvedWorld() = {}; }

std::array<float, 4> CurvedController::values() const {
  const scene3d::CurvedWorld& c = scene3d::curvedWorld();
  return {c.bendX, c.bendY, c.biasX, c.biasY};
}

void CurvedController::FixedUpdate() {
  if (M::statusGame != StatusGame::play) return;
  scene3d::CurvedWorld& c = scene3d::curvedWorld();
  // The order must match bounds and speeds, which are read with the same index.
  float* v[4] = {&c.bendX, &c.bendY, &c.biasX, &c.biasY};
  for (size_t i = 0; i < 4; ++i) {
    if (!running_[i]) {
      // A tick that draws a speed doesn't move the value. The step is per tick, and keeps the game
      // speed of this moment until the value hits a bound and a new one is drawn.
      step_[i] = engine::Random::Range(speeds[i].x, speeds[i].y) * M::SpeedGame();
      running_[i] = true;
      continue;
    }
    *v[i] += step_[i];
    if (*v[i] > bounds[i].y) {
      *v[i] = bounds[i].y;
      running_[i] = false;
    } else if (*v[i] < bounds[i].x) {
      *v[i] = bounds[i].x;
      running_[i] = false;
    }
  }
}

}  // namespace Minigame_Subway
