/*
 * Lays coins and items in the sky during jumper and jetpack flights, plays pooled pick-up effects
 * and pulls coins to a magnet. The sky spawner places one coin at a time at the far edge and hangs
 * it under the farthest track segment, which then carries it along. A magnet scan puts a
 * MoveToMagnet on each coin it accepts; that component moves the coin to its target, adds the
 * score on arrival and returns the coin hidden to its old parent. Flight and magnet flags come
 * from MinigameManager's static fields.
 */
#include "minigames/subway/Items.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/norm.hpp>

#include "foundation/tables/TSV.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/SoundManager.h"
#include "minigames/subway/Terrain.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene3d/ParticleSystem.h"

namespace Minigame_Subway {

namespace {
using M = MinigameManager;

engine::Ref<HighItemsController>& Current() {
  static engine::Ref<HighItemsController> c;
  return c;
}

// A null reference counts as not hidden, so callers may use the object when this is true.
bool Hidden(const engine::Ref<engine::SceneObject>& ref) {
  engine::SceneObject* o = ref.get();
  return o && !o->activeSelf();
}

void Hide(engine::SceneObject* o) {
  if (!o) return;
  if (auto* item = o->GetComponent<ItemInformation>()) item->ResetItem();
  o->SetActive(false);
}

int CoinScore() { return TSV::Data().minigame_subway_core.score_coin; }

// The first effect of a pool that is not playing.
PlayParticle* FreeEffect(const std::vector<engine::Ref<engine::SceneObject>>& pool) {
  // When all are playing the result is null and the callers show no effect for that pick-up.
  for (auto& ref : pool) {
    engine::SceneObject* o = ref.get();
    if (!o) continue;
    auto* p = o->GetComponent<PlayParticle>();
    if (p && !p->IsPlay()) return p;
  }
  return nullptr;
}

engine::SceneObject* FarthestSegment() {
  TerrainController* track = TerrainController::Instance();
  if (!track) return nullptr;
  engine::SceneObject* far = nullptr;
  for (auto& ref : track->listShowTerrain) {
    TerrainInformation* t = ref.get();
    if (!t || !t->gameObject().activeInHierarchy()) continue;
    if (!far || t->transform().position().z > far->transform().position().z) far = &t->gameObject();
  }
  return far;
}
}  // namespace

// --- effects ---

bool PlayParticle::IsPlay() const {
  // The first child stands for the whole effect; without children it never counts as playing.
  const auto& kids = gameObject().children();
  if (kids.empty()) return false;
  auto* ps = kids.front()->GetComponent<scene3d::ParticleSystem>();
  return ps && ps->isPlaying();
}

void PlayParticle::Play(bool coin) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClipFree(audioPlay, coin);
  for (engine::SceneObject* child : gameObject().children())
    if (auto* ps = child->GetComponent<scene3d::ParticleSystem>()) ps->Play();
}

// --- sky spawner ---

HighItemsController* HighItemsController::Instance() { return Current().get(); }
void HighItemsController::Awake() { Current() = this; }
void HighItemsController::OnDestroy() {
  if (Current().get() == this) Current() = {};
}

void HighItemsController::ResetAllItems() {
  for (auto& ref : listCoins) Hide(ref.get());
  for (auto& ref : listItems) Hide(ref.get());
}

void HighItemsController::PlayEffectEatCoins(const glm::vec3& at) {
  if (PlayParticle* p = FreeEffect(listParEatCoins)) {
    p->transform().SetPosition(at);
    p->Play(true);
  }
}

void HighItemsController::PlayEffectEatItems(const glm::vec3& at) {
  if (PlayParticle* p = FreeEffect(listParEatItems)) {
    p->transform().SetPosition(at);
    p->Play(false);
  }
}

void HighItemsController::PlayEffectCoin(ItemInformation& item) {
  for (auto& ref : listParCoins) {
    engine::SceneObject* o = ref.get();
    if (!o) continue;
    auto* ps = o->GetComponent<scene3d::ParticleSystem>();
    if (ps && ps->isPlaying()) continue;
    o->SetParent(&item.gameObject(), false);
    o->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    o->SetActive(true);
    if (ps) ps->Play();
    return;
  }
}

// The object leaves its old parent before it is placed; SetParent with true then keeps that world
// position under the segment.
void HighItemsController::Place(engine::SceneObject* o, float x) {
  o->SetParent(nullptr);
  o->transform().SetPosition({x, heighItems, farMaxItems});
  o->SetActive(true);
  if (auto* item = o->GetComponent<ItemInformation>()) item->CallStart();
  if (engine::SceneObject* seg = FarthestSegment()) o->SetParent(seg, true);
}

// Called right after a coin is placed, so that coin is number 1 of the new run.
void HighItemsController::NewRun() {
  totalCoin_ = engine::Random::Range(static_cast<int>(rangeChange.x), static_cast<int>(rangeChange.y));
  countCoin_ = 1;
}

void HighItemsController::SpawnItems() {
  const bool trampoline = M::jumperActive;
  // With 5 percent, draws 0 to 4 spawn and 5 to 99 return; a jumper flight skips the draw.
  if (!trampoline && engine::Random::Range(0, 100) >= percentItems) return;
  std::vector<engine::SceneObject*> free;
  for (auto& ref : listItems) {
    engine::SceneObject* o = ref.get();
    if (!o || o->activeSelf()) continue;
    auto* info = o->GetComponent<ItemInformation>();
    if (!trampoline && info && (info->typeItem == TypeItems::jetpack || info->typeItem == TypeItems::hoverbike))
      continue;
    free.push_back(o);
  }
  const bool two = trampoline || engine::Random::Range(0, 2) == 0;
  std::vector<int> lanes;
  // The coin lane is left out: coins in lane 1 put items in lanes -1 and 0.
  if (two) {
    for (int l : {-1, 0, 1})
      if (l != laneCoin_) lanes.push_back(l);
  } else {
    lanes.push_back(laneCoin_ != 0 ? 0 : (engine::Random::Range(0, 2) == 0 ? 1 : -1));
  }
  // Either every chosen lane gets an item or none does.
  if (free.size() < lanes.size()) return;
  for (int lane : lanes) {
    const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
    engine::SceneObject* o = free[static_cast<size_t>(pick)];
    // Taken out of the list so that one object is not placed in two lanes.
    free.erase(free.begin() + pick);
    Place(o, lane * distance_);
  }
}

void HighItemsController::FixedUpdate() {
  if (M::statusGame != StatusGame::play) return;
  if (!(M::jumperActive || M::jetpackActive)) {
    // The flag makes the clean-up run once after a flight, not at every step.
    if (!cleared_) {
      ResetAllItems();
      cleared_ = true;
    }
    return;
  }
  cleared_ = false;
  engine::SceneObject* last = lastCoin_.get();
  if (last && last->activeInHierarchy()) {
    // Coins keep one lane width between them: with 50 and 5, the next comes once the last is at z
    // 45 or nearer.
    if (last->transform().position().z > farMaxItems - distance_) return;
    engine::SceneObject* coin = nullptr;
    for (auto& ref : listCoins)
      if (Hidden(ref)) {
        coin = ref.get();
        break;
      }
    if (!coin) return;
    float x = laneCoin_ * distance_;
    if (changed_) {
      // Halfway between lanes: moving from 1 to 0 gives 2.5 through laneOld_, from 0 to -1 gives
      // -2.5.
      x = 2.5f * float(laneCoin_ != 0 ? laneCoin_ : laneOld_);
      changed_ = false;
    }
    Place(coin, x);
    lastCoin_ = coin;
    ++countCoin_;
    // With a lower bound of 15, 7.5 rounds to 8, so items may join the eighth coin of a run.
    if (countCoin_ == static_cast<int>(std::lround(rangeChange.x / 2.0f))) SpawnItems();
    if (countCoin_ >= totalCoin_) {
      laneOld_ = laneCoin_;
      laneCoin_ = laneCoin_ != 0 ? 0 : (engine::Random::Range(0, 2) == 0 ? -1 : 1);
      changed_ = true;
      NewRun();
    }
    return;
  }
  // The trail starts again where the last coin went (taken or never placed).
  if (!last)
    for (auto& ref : listCoins)
      if (Hidden(ref)) {
        last = ref.get();
        break;
      }
  if (!last) return;
  Place(last, laneCoin_ * distance_);
  lastCoin_ = last;
  NewRun();
}

// --- magnets ---

void MagnetController::FixedUpdate() {
  const float now = static_cast<float>(engine::Time::time());
  // lastScan_ starts below zero, so the first step scans at once; the small margin absorbs float
  // rounding in the time.
  if (lastScan_ >= 0.0f && now - lastScan_ < 0.1f - 1e-4f) return;
  lastScan_ = now;
  Scan();
}

void MagnetController::Scan() {
  // An active magnet stops the other two kinds, and active shoes stop the hoverboard kind.
  if (typeMagnet == TypeMagnet::hoverboard && (M::magnetActive || M::shoesActive)) return;
  if (typeMagnet == TypeMagnet::sneaker && M::magnetActive) return;
  engine::SceneObject* hero = M::mainCharacter();
  if (!hero)
    if (HeroController* h = HeroController::Instance()) hero = &h->gameObject();
  const glm::vec3 at = transform().position();
  for (physics::Collider* c : physics::Physics::OverlapSphere(at, radiusMagnet)) {
    engine::SceneObject& o = c->gameObject();
    auto* item = o.GetComponent<ItemInformation>();
    if (!item || item->typeItem != TypeItems::coin || !item->startNow || item->checkShowItems) continue;
    if (o.children().empty() || !o.children().front()->activeSelf() || o.GetComponent<MoveToMagnet>()) continue;
    engine::SceneObject* target = &gameObject();
    if (typeMagnet != TypeMagnet::magnet) {
      if (!hero) continue;
      const glm::vec3 h = hero->transform().position(), p = o.transform().position();
      // Only coins within 0.5 of the hero's x, and neither above nor ahead of the hero, are taken.
      if (std::fabs(p.x - h.x) > 0.5f || p.y > h.y || p.z > h.z) continue;
      target = hero;
    }
    o.AddComponent<MoveToMagnet>()->Begin(target, speedMove, radiusEnd);
  }
}

void MoveToMagnet::Begin(engine::SceneObject* magnet, float speed, float end) {
  myMagnet = magnet;
  speedMove = speed;
  radiusEnd = end;
  parent_ = gameObject().parent();
  // Off the segment, the coin no longer moves with the track; parent_ keeps the way back.
  gameObject().SetParent(nullptr, true);
  if (auto* c = GetComponent<physics::Collider>()) c->SetEnabled(false);
}

void MoveToMagnet::FixedUpdate() {
  if (ended_) return;
  engine::SceneObject* target = myMagnet.get();
  if (target && !target->isDestroying() && M::statusGame != StatusGame::over) {
    const glm::vec3 p = transform().position(), to = target->transform().position();
    if (glm::distance(p, to) > radiusEnd) {
      // speedMove is a distance per step, not per second; the smaller value stops the coin from
      // passing its target.
      transform().SetPosition(p + glm::normalize(to - p) * std::min(speedMove, glm::distance(p, to)));
      return;
    }
    if (HighItemsController* sky = HighItemsController::Instance()) sky->PlayEffectEatCoins(p);
    M::scorePlayer += float(CoinScore());
  }
  // A lost target or a finished game also ends the pull, but pays nothing.
  End();
}

void MoveToMagnet::End() {
  // Blocks a further step from paying twice.
  ended_ = true;
  gameObject().SetParent(parent_.get(), true);
  if (auto* c = GetComponent<physics::Collider>()) c->SetEnabled(true);
  if (auto* item = GetComponent<ItemInformation>()) item->ResetItem();
  gameObject().SetActive(false);
  engine::Destroy(this);
}

}  // namespace Minigame_Subway
