/*
 * Builds hidden copies of the authored segments, then lines some of them up in front of the hero
 * and slides them toward him, so the track moves. The pool makes one copy per fixed step and files
 * it under its sequence. The track picks copies from the current sequence by a cursor, places them
 * end to end, and restarts each one so that its obstacles and items roll afresh. Run state such as
 * game status, flight flags and score is shared through the static members of MinigameManager. The
 * pool's lists must be filled before the track is reset, since a missing sequence adds no
 * segments.
 */
#include "minigames/subway/Terrain.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "minigames/subway/HeroController.h"
#include "minigames/subway/Items.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/LayerMask.h"

namespace Minigame_Subway {

namespace {
using M = MinigameManager;

// A function-local static is constructed on first use, so it is ready whichever component's Awake
// runs first.
engine::Ref<CreatePoolTerrains>& CurrentPool() {
  static engine::Ref<CreatePoolTerrains> p;
  return p;
}
engine::Ref<TerrainController>& CurrentTrack() {
  static engine::Ref<TerrainController> t;
  return t;
}

// The upper end of Range is exclusive, as its use for an index in AddNewTerrain relies on, so the
// draw is 0 to 99: 100 percent passes each time and 0 percent fails each time.
bool Roll(int percent) { return engine::Random::Range(0, 100) < percent; }

float HeroX() {
  engine::SceneObject* hero = M::mainCharacter();
  return hero ? hero->transform().position().x : 0.0f;
}
float HeroY() {
  engine::SceneObject* hero = M::mainCharacter();
  return hero ? hero->transform().position().y : 0.0f;
}

// Rolls a display: an obstacle or an item by its own roll, anything else is shown.
void RollDisplay(engine::SceneObject* o) {
  if (!o) return;
  // Switched on before the roll because the object may still be hidden from its previous use;
  // CallStart may hide it again.
  o->SetActive(true);
  if (auto* b = o->GetComponent<BarrierController>())
    b->CallStart();
  else if (auto* item = o->GetComponent<ItemInformation>())
    item->CallStart();
}
}  // namespace

// CallStart calls this with its objectOther after a failed roll, and this may call CallStart
// again, so substitutes can form a chain. It ends at the first passing roll or at an object with
// no substitute.
void RollOther(engine::SceneObject* other) {
  if (!other) return;
  other->SetActive(true);
  if (auto* b = other->GetComponent<BarrierController>()) {
    b->CallStart();
  } else if (auto* item = other->GetComponent<ItemInformation>()) {
    item->CallStart();
  } else {
    // An object that is neither obstacle nor item is treated as a holder: its direct children are
    // shown, and items among them make their own roll.
    for (engine::SceneObject* child : other->children()) {
      child->SetActive(true);
      if (auto* i = child->GetComponent<ItemInformation>()) i->CallStart();
    }
  }
}

// --- obstacles ---

void BarrierInformation::Start() {
  if (!parentBarrier) parentBarrier = &gameObject();
}

// The fallback covers calls made before Start has filled parentBarrier.
engine::SceneObject* BarrierInformation::ParentOrSelf() const {
  engine::SceneObject* p = parentBarrier.get();
  return p ? p : &gameObject();
}

void BarrierController::CallStart() {
  // Position is the centre, so half the length gives the end nearer the hero: length 10 at z 20
  // has its near end at 15. This reads world z, so the segment must be in its place before the
  // roll.
  const float nearEnd = transform().position().z - lengthBarrier / 2.0f;
  // Before play begins, the stretch up to rangeTakeOff is kept clear. The early returns here and
  // below skip RollOther, so nothing takes the obstacle's place.
  if (M::statusGame == StatusGame::over ||
      ((M::statusGame == StatusGame::menu || M::statusGame == StatusGame::start) && nearEnd <= M::rangeTakeOff)) {
    gameObject().SetActive(false);
    return;
  }
  if (M::jetpackActive && lengthBarrier <= 3.0f) {
    gameObject().SetActive(false);
    return;
  }
  if (Roll(percentShow)) {
    gameObject().SetActive(true);
    if (engine::SceneObject* lights = listLights.get()) lights->SetActive(false);
    // Segment copies are reused, so the horn flag is cleared to let the obstacle sound again on
    // this pass; startNow lets FixedUpdate act on it.
    statusPlay = false;
    startNow = true;
    return;
  }
  gameObject().SetActive(false);
  RollOther(objectOther.get());
}

void BarrierController::FixedUpdate() {
  if (!startNow || M::statusGame != StatusGame::play) return;
  glm::vec3 p = transform().position();
  const float nearEnd = p.z - lengthBarrier / 2.0f;
  // This motion comes on top of the track's own and starts once the near end is within
  // rangeRunObj. It is applied per fixed step without a time factor, so speedMove is a distance
  // per step, and a negative value heads toward the hero.
  if (nearEnd <= M::rangeRunObj && speedMove != 0.0f) {
    p.z += speedMove * M::SpeedGame();
    transform().SetPosition(p);
  }
  // The obstacle goes once its far end is rangeHireBack plus farMoreHide behind the origin. With
  // length 10 and farMoreHide 0, the near end is then at -10 - rangeHireBack and the far end at
  // -rangeHireBack.
  if (nearEnd <= -lengthBarrier - M::rangeHireBack - farMoreHide) {
    startNow = false;
    gameObject().SetActive(false);
    return;
  }
  if (!statusPlay && p.z <= distancePlay) {
    // Set before the distance test and the roll, so the horn gets one chance per spawn, even if
    // the hero is too far off at that moment.
    statusPlay = true;
    if (!audioHorn.empty() && std::fabs(HeroY() - p.y) <= 7.0f && std::fabs(HeroX() - p.x) <= 5.0f &&
        Roll(percentPlay))
      if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClipFree(audioHorn, false);
  }
}

void ItemInformation::CallStart() {
  const float z = transform().position().z;
  if (M::statusGame == StatusGame::over ||
      ((M::statusGame == StatusGame::menu || M::statusGame == StatusGame::start) && z <= M::rangeTakeOff)) {
    gameObject().SetActive(false);
    return;
  }
  // During a jetpack flight ground items are dropped without a substitute, and challenge items are
  // dropped at any time.
  if ((M::jetpackActive && !heightItem) || typeItem == TypeItems::challenge) {
    gameObject().SetActive(false);
    return;
  }
  if (Roll(percentShow)) {
    if (HasWaitingVisuals()) {
      // The children hold the visuals; the item itself stays active so that its FixedUpdate can
      // reveal them later.
      for (engine::SceneObject* child : gameObject().children()) child->SetActive(false);
      checkShowItems = true;
    }
    startNow = true;
    // A jetpack on the ground is never met; a sky one placed during a
    // trampoline flight stays, so the jetpack can be had at all.
    const bool skyJetpack = typeItem == TypeItems::jetpack && heightItem && M::jumperActive;
    // A balloon is hidden even after a passing roll, and objectOther is not rolled for it.
    if (typeItem == TypeItems::balloon || (typeItem == TypeItems::jetpack && !skyJetpack))
      gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(false);
  RollOther(objectOther.get());
}

void ItemInformation::ResetItem() {
  startNow = false;
  spin_ = 0.0f;
  if (engine::SceneObject* mesh = meshShow.get()) mesh->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

// An item without children has nothing waiting, so it counts as shown.
bool ItemInformation::VisualsShown() const {
  const auto& kids = gameObject().children();
  return kids.empty() || kids.front()->activeSelf();
}

void ItemInformation::ShowVisuals() {
  if (M::statusGame == StatusGame::play && M::reducedEffect <= 1)
    if (HighItemsController* sky = HighItemsController::Instance()) sky->PlayEffectCoin(*this);
  for (engine::SceneObject* child : gameObject().children()) child->SetActive(true);
  checkShowItems = false;
}

void ItemInformation::FixedUpdate() {
  if (!startNow) return;
  if (engine::SceneObject* mesh = meshShow.get(); mesh && mesh->activeInHierarchy()) {
    // The speed is in degrees per second: at 50 a full turn takes 7.2 seconds. The remainder keeps
    // the angle below 360 however long the item spins.
    spin_ = std::fmod(spin_ + speedRotate * engine::Time::fixedDeltaTime(), 360.0f);
    mesh->transform().SetLocalEulerAngles({0.0f, spin_, 0.0f});
  }
  const float z = transform().position().z;
  if (M::statusGame == StatusGame::play && z <= -M::rangeHireBack) {
    startNow = false;
    gameObject().SetActive(false);
    return;
  }
  if (!checkShowItems || GetComponent<MoveToMagnet>()) return;
  const bool flight = M::jumperActive || M::jetpackActive;
  // Sky items need a trampoline or jetpack flight, while ground items are held back just by the
  // jetpack. During a trampoline flight both kinds can therefore appear.
  const bool laneFits = heightItem ? flight : !M::jetpackActive;
  // Items at or behind the origin stay hidden, so nothing pops up after the hero has passed it.
  if (laneFits && z > 0.0f && z <= M::rangeShowCoin) ShowVisuals();
}

// --- segments ---

void TerrainInformation::GetStart() {
  // Gathers what a restart must handle and records where it stood. It has to run before the first
  // Restart, while the objects are still at their authored places.
  listDisplays.clear();
  listInsteads.clear();
  auto childrenOf = [](engine::SceneObject* o, std::vector<engine::Ref<engine::SceneObject>>& out) {
    if (!o) return;
    for (engine::SceneObject* c : o->children()) out.emplace_back(c);
  };
  childrenOf(containDisplays.get(), listDisplays);
  childrenOf(containInsteads.get(), listInsteads);
  // Coins sit one level deeper than other displays: container, then group, then coin.
  if (engine::SceneObject* coins = coinDisplays.get())
    for (engine::SceneObject* group : coins->children()) childrenOf(group, listDisplays);
  if (engine::SceneObject* coins = coinInsteads.get())
    for (engine::SceneObject* group : coins->children()) childrenOf(group, listInsteads);
  for (auto& ref : listObjectChilds) {
    engine::SceneObject* o = ref.get();
    if (!o) continue;
    // An entry that is itself an obstacle or item is listed directly; any other is a holder whose
    // children are listed.
    if (o->GetComponent<BarrierController>() || o->GetComponent<ItemInformation>())
      listDisplays.emplace_back(o);
    else
      childrenOf(o, listDisplays);
  }
  pointDisplays.clear();
  pointInsteads.clear();
  // Points share their index with the lists, so a null entry still gets a placeholder point to
  // keep the two in step.
  for (auto& d : listDisplays) pointDisplays.push_back(d ? d->transform().localPosition() : glm::vec3(0.0f));
  for (auto& d : listInsteads) pointInsteads.push_back(d ? d->transform().localPosition() : glm::vec3(0.0f));
}

void TerrainInformation::ResetOne(int type, size_t index) {
  if (type == 0) {
    if (engine::SceneObject* o = listInsteads[index].get()) {
      o->transform().SetLocalPosition(pointInsteads[index]);
      o->SetActive(false);
    }
    return;
  }
  if (engine::SceneObject* o = listDisplays[index].get()) {
    // The place is restored before the roll because CallStart compares the object's world z with
    // the ranges.
    o->transform().SetLocalPosition(pointDisplays[index]);
    RollDisplay(o);
  }
}

void TerrainInformation::Restart(bool progressive) {
  if (engine::SceneObject* two = objectTwoSide.get()) two->SetActive(M::reducedEffect != 2);
  if (!progressive) {
    startReset = false;
    // Insteads are hidden before displays roll. A failed display roll may switch one of them on,
    // and the reverse order would hide it again.
    for (size_t i = 0; i < listInsteads.size(); ++i) ResetOne(0, i);
    for (size_t i = 0; i < listDisplays.size(); ++i) ResetOne(1, i);
    return;
  }
  // Queues the same work for Update, in the same order, to spread it over several frames.
  runReset = 0;
  typeReset = 0;
  startReset = true;
}

void TerrainInformation::Update() {
  if (!startReset) return;
  int handled = 0;
  // Handles up to handelPerTime entries per frame across both lists. With 10 per frame, 12
  // insteads and 25 displays take four frames: 10 insteads, then 2 insteads and 8 displays, then
  // 10 displays, then the last 7.
  while (handled < handelPerTime) {
    if (typeReset == 0 && static_cast<size_t>(runReset) >= listInsteads.size()) {
      typeReset = 1;
      runReset = 0;
    }
    if (typeReset == 1 && static_cast<size_t>(runReset) >= listDisplays.size()) {
      startReset = false;
      return;
    }
    ResetOne(typeReset, static_cast<size_t>(runReset++));
    ++handled;
  }
  if (typeReset == 1 && static_cast<size_t>(runReset) >= listDisplays.size()) startReset = false;
}

// --- the pool ---

CreatePoolTerrains* CreatePoolTerrains::Instance() { return CurrentPool().get(); }
void CreatePoolTerrains::Awake() { CurrentPool() = this; }
void CreatePoolTerrains::OnDestroy() {
  // The check keeps an older pool's destruction from clearing a newer one that has registered
  // since.
  if (CurrentPool().get() == this) CurrentPool() = {};
}

// Resets the cursors and counts the entries; the copies themselves are made later by FixedUpdate
// or BuildAll.
void CreatePoolTerrains::CallStart() {
  runTime = indexI = indexJ = 0;
  totalObject = 0;
  listUseTerrain.clear();
  listTerrainNow = {};
  for (const auto& seq : listSceneTerrain) totalObject += static_cast<int>(seq.listTerrain.size());
  building_ = true;
}

void CreatePoolTerrains::BuildOne() {
  // Closes empty sequences before the next entry, so an index into listUseTerrain matches
  // listSceneTerrain. For sizes 2, 0 and 1, the third call first files an empty list and then
  // builds the last sequence's copy.
  while (indexI < static_cast<int>(listSceneTerrain.size()) &&
         indexJ >= static_cast<int>(listSceneTerrain[static_cast<size_t>(indexI)].listTerrain.size())) {
    listUseTerrain.push_back(std::move(listTerrainNow));
    listTerrainNow = {};
    ++indexI;
    indexJ = 0;
  }
  if (indexI >= static_cast<int>(listSceneTerrain.size())) return;
  const std::string& code = listSceneTerrain[static_cast<size_t>(indexI)].listTerrain[static_cast<size_t>(indexJ)];
  engine::SceneObject* copy = nullptr;
  for (const auto& t : listTypeTerrain)
    if (t.code == code) {
      copy = engine::Instantiate(t.templateName, &gameObject());
      break;
    }
  TerrainInformation* info = copy ? copy->GetComponent<TerrainInformation>() : nullptr;
  if (!info) {
    engine::Log::Error(fmt::format("{}No segment template for the code \"{}\"", M::TAG, code));
  } else {
    info->GetStart();
    copy->SetActive(false);
  }
  // A failed code still adds a null entry, so later segments keep their authored index;
  // AddNewTerrain steps over it.
  listTerrainNow.listTerrain.emplace_back(info);
  ++runTime;
  ++indexJ;
  if (indexJ >= static_cast<int>(listSceneTerrain[static_cast<size_t>(indexI)].listTerrain.size())) {
    listUseTerrain.push_back(std::move(listTerrainNow));
    listTerrainNow = {};
    ++indexI;
    indexJ = 0;
  }
}

void CreatePoolTerrains::FixedUpdate() {
  if (!building_) return;
  if (runTime < totalObject)
    BuildOne();
  else
    building_ = false;
}

// Finishes a build in progress, or starts from the beginning when none is running.
void CreatePoolTerrains::BuildAll() {
  if (!building_) CallStart();
  while (runTime < totalObject) BuildOne();
  building_ = false;
}

// --- the track ---

TerrainController* TerrainController::Instance() { return CurrentTrack().get(); }
void TerrainController::Awake() {
  CurrentTrack() = this;
  // Remembers the authored count, so that a change to maxShowTerrainFront during a run lasts until
  // the next ResetTerrain.
  maxShowScene_ = maxShowTerrainFront;
}
void TerrainController::OnDestroy() {
  if (CurrentTrack().get() == this) CurrentTrack() = {};
}

// Returns null when there is no pool, the index is out of range, or the pool has not yet finished
// that sequence.
const ListUseTerrain* TerrainController::Copies() const {
  CreatePoolTerrains* pool = CreatePoolTerrains::Instance();
  if (!pool || indexScenesNow < 0 || indexScenesNow >= static_cast<int>(pool->listUseTerrain.size())) return nullptr;
  return &pool->listUseTerrain[static_cast<size_t>(indexScenesNow)];
}

void TerrainController::ResetTerrain() {
  // Without this, a timer left from the last run would go on beside the new one and raise the
  // speed twice as often.
  CancelInvoke("UpdateSpeedMap");
  if (maxShowScene_ >= 0) maxShowTerrainFront = maxShowScene_;
  indexScenesNow = M::indexTypeTerrain;
  runCodeTerrain = M::indexRunTerrain;
  pointCodeTerrain = M::pointRunTerrain;
  listCodeTerrain = M::listCodeTerrain;
  // Old segments are hidden first because AddNewTerrain takes an inactive copy as free to use.
  for (auto& s : listShowTerrain)
    if (s) s->gameObject().SetActive(false);
  listShowTerrain.clear();
  // The first segment is restarted in full at once; those behind it spread their work over frames.
  for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(i > 0);
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

void TerrainController::AddNewTerrain(bool progressive) {
  const ListUseTerrain* copies = Copies();
  if (!copies || copies->listTerrain.empty()) return;
  const auto& list = copies->listTerrain;
  const int count = static_cast<int>(list.size());
  // The sequence loops: past its end, or with a negative saved index, the cursor returns to 0.
  if (runCodeTerrain >= count || runCodeTerrain < 0) runCodeTerrain = 0;
  const int i = runCodeTerrain;
  TerrainInformation* s = list[static_cast<size_t>(i)].get();
  if (!s) {
    ++runCodeTerrain;
    return;
  }
  const std::vector<std::string>& alt = s->listTerrainRan;
  int chosen = -1;
  // Saved codes replay the earlier choices: "A01;A02" uses A01 now and leaves A02 for the next
  // call. A code that is not among the alternatives leaves the segment itself in place, and no
  // random roll is made.
  if (!listCodeTerrain.empty()) {
    const size_t cut = listCodeTerrain.find(';');
    const std::string first = listCodeTerrain.substr(0, cut);
    listCodeTerrain = cut == std::string::npos ? std::string() : listCodeTerrain.substr(cut + 1);
    for (size_t k = 0; k < alt.size(); ++k)
      if (alt[k] == first) {
        chosen = static_cast<int>(k);
        break;
      }
  } else if (!alt.empty() && engine::Random::Range(0, 100) < s->percentRan) {
    chosen = engine::Random::Range(0, static_cast<int>(alt.size()));
  }
  TerrainInformation* place = s;
  if (chosen >= 0) {
    const std::string& code = alt[static_cast<size_t>(chosen)];
    auto free = [&](int k) {
      TerrainInformation* t = list[static_cast<size_t>(k)].get();
      return t && t->codeTerrain == code && !t->gameObject().activeSelf() ? t : nullptr;
    };
    TerrainInformation* found = nullptr;
    // Searches outside the window that starts at the cursor, because those copies are about to be
    // needed in their own turn. With i 5 and 4 shown, it tries 0 to 4 and then 9 onward. If none
    // is free, the segment itself is used.
    for (int k = 0; k < i && !found; ++k) found = free(k);
    for (int k = i + maxShowTerrainFront; k < count && !found; ++k) found = free(k);
    if (found) place = found;
  }
  float z = pointCodeTerrain;
  if (!listShowTerrain.empty() && listShowTerrain.back()) {
    TerrainInformation* last = listShowTerrain.back().get();
    // Positions are centres, so both half lengths are added: a last segment at z 40 with length 20
    // and a new one of length 30 give 40 + 10 + 15 = 65.
    z = last->transform().position().z + last->lengthTerrain / 2.0f + place->lengthTerrain / 2.0f;
  }
  // Placed before Restart, since the rolls read world positions.
  place->transform().SetPosition({0.0f, 0.0f, z});
  place->gameObject().SetActive(true);
  place->Restart(progressive);
  listShowTerrain.emplace_back(place);
  // Counts from the cursor's own segment, not from the substitute, so the authored order goes on
  // unchanged.
  runCodeTerrain = i + 1;
}

void TerrainController::UpdateSpeedMap() {
  MinigameManager* m = MinigameManager::Instance();
  if (m && M::statusGame == StatusGame::play) {
    // The cap is applied on the call after the speed has passed it. That call does not reschedule,
    // so the timer then rests until ResetTerrain. Outside play it keeps running without raising
    // the speed.
    if (m->speedGame > m->maxSpeedGame) {
      m->speedGame = m->maxSpeedGame;
      return;
    }
    m->speedGame += stepSpeedMove;
  }
  Invoke("UpdateSpeedMap", timeChangeSpeed, [this] { UpdateSpeedMap(); });
}

void TerrainController::LateUpdate() {
  lastDistance = 0.0f;
  if (M::statusGame == StatusGame::over && !M::runGameOverEffect && !listShowTerrain.empty() && listShowTerrain[0]) {
    // Keeps the starting z once, so the push away from the hero is measured from a fixed point. At
    // 0.25 per frame, 12 frames reach 3.0, and the 13th passes distanEffect and marks the effect
    // as done.
    if (!M::getPointFirst) {
      M::getPointFirst = true;
      firstEffectZ_ = listShowTerrain[0]->transform().position().z;
    }
    for (auto& s : listShowTerrain)
      if (s) s->transform().SetPosition(s->transform().position() + glm::vec3(0, 0, speedEffect));
    if (listShowTerrain[0]->transform().position().z > firstEffectZ_ + distanEffect) M::runGameOverEffect = true;
  }
  if (M::statusGame != StatusGame::play || listShowTerrain.empty()) return;
  const float d = numEditSpeed * M::SpeedGame() * M::speedAddMoreUse * engine::Time::deltaTime();
  for (auto& s : listShowTerrain)
    if (s) s->transform().SetPosition(s->transform().position() - glm::vec3(0, 0, d));
  TerrainInformation* first = listShowTerrain[0].get();
  // Recycles the first segment once its far end is destanShowMore behind the origin: length 40 and
  // a margin of 15 give z -35. It is hidden before AddNewTerrain runs, so that copy can be chosen
  // again.
  if (first && first->transform().position().z <= -(first->lengthTerrain / 2.0f) - destanShowMore) {
    first->gameObject().SetActive(false);
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
  }
  // Zeroed at the top of the method, so it reads 0 in frames without play.
  lastDistance = d;
  M::scorePlayer += d * pointBySpeed * static_cast<float>(M::xPointPlayer);
  if (MinigameManager* m = MinigameManager::Instance()) m->ReportScore();
}

std::string TerrainController::ShownCodes() const {
  std::string out;
  for (const auto& s : listShowTerrain) {
    if (!s) continue;
    if (!out.empty()) out += ";";
    out += s->codeTerrain;
  }
  return out;
}

// Works out where a run can be resumed and, as a side effect, rewrites listCodeTerrain to go with
// the answer. A sequence not listed in listIndexScenesNormal returns zeros and leaves the codes
// untouched.
glm::vec4 TerrainController::GetPointRunTerrain() {
  bool listed = false;
  for (int k : listIndexScenesNormal) listed = listed || k == indexScenesNow;
  if (!listed) return {0, 0, 0, 0};
  HeroController* hero = HeroController::Instance();
  const float h = hero ? hero->GetGroundNear() : 0.0f;
  listCodeTerrain.clear();
  const ListUseTerrain* copies = Copies();
  const int count = copies ? static_cast<int>(copies->listTerrain.size()) : 0;
  // The cursor is already past the shown segments, so stepping back by their number finds the
  // first one. With cursor 2, 4 shown and 10 in the sequence, -2 wraps to 8.
  int b = runCodeTerrain - maxShowTerrainFront;
  if (b < 0) b += count;
  const float seq = static_cast<float>(indexScenesNow);
  if (listShowTerrain.size() > 1 && listShowTerrain[0] && listShowTerrain[1]) {
    TerrainInformation* a = listShowTerrain[0].get();
    TerrainInformation* c = listShowTerrain[1].get();
    // The exact spot is unusable if the first segment lacks supportMenu, or if the second lacks it
    // and its near end is closer than destanShowMore.
    if (!a->supportMenu ||
        (!c->supportMenu && c->transform().position().z < c->lengthTerrain / 2.0f + destanShowMore)) {
      if (a->supportMenu) {
        listCodeTerrain = ShownCodes();
        return {seq, static_cast<float>(b), 0, 0};
      }
      // Walks back to an earlier segment with supportMenu. The codes stay empty here, so
      // alternatives are rolled anew; -1 means none was found before this one.
      for (int k = b - 1; k >= 0; --k) {
        TerrainInformation* t = copies ? copies->listTerrain[static_cast<size_t>(k)].get() : nullptr;
        if (t && t->supportMenu) return {seq, static_cast<float>(k), 0, 0};
      }
      return {seq, -1, 0, 0};
    }
  }
  listCodeTerrain = ShownCodes();
  if (listShowTerrain.empty() || !listShowTerrain[0]) return {seq, static_cast<float>(b), 0, h};
  return {seq, static_cast<float>(b), listShowTerrain[0]->transform().position().z, h};
}

// --- sinking platform ---

void BonusRoadDown::Awake() {
  if (!parentTran) parentTran = &gameObject();
}

void BonusRoadDown::OnEnable() {
  triggered_ = false;
  phase_ = 0;
  clock_ = wait_ = 0.0f;
  // A platform that collapsed on an earlier use of its segment stands again.
  if (engine::SceneObject* p = parentTran.get()) {
    // The first enable records the authored place, and later ones return to it.
    if (!placed_) {
      firstPlace_ = p->transform().localPosition();
      placed_ = true;
    } else {
      p->transform().SetLocalPosition(firstPlace_);
    }
  }
}

void BonusRoadDown::OnCollisionEnter(physics::Collision& collision) {
  if (triggered_) return;
  // The roll is made for each contact until one triggers, whatever touched the platform; a failed
  // roll leaves the next contact another chance.
  const bool roll = Roll(percentPlay);
  engine::SceneObject* other = collision.gameObject();
  if (!roll || !other || other->layer != scene3d::LayerMask::NameToLayer(kLayerHero)) return;
  triggered_ = true;
  phase_ = 1;
  clock_ = 0.0f;
}

void BonusRoadDown::Update() {
  engine::SceneObject* p = parentTran.get();
  if (!p || phase_ == 0) return;
  const float dt = engine::Time::deltaTime();
  auto move = [&](float dy) { p->transform().SetLocalPosition(p->transform().localPosition() + glm::vec3(0, dy, 0)); };
  clock_ += dt;
  // With the default values the platform dips about 16 x 0.2 = 3.2 units, rises 8 x 0.4 = 3.2
  // back, waits 0.1 to 0.5 seconds, then drops about 70 x 2 = 140. Phase 4 matches no case, so it
  // stays down until OnEnable resets it.
  switch (phase_) {
    case 1:
      move(-speedDownStart * dt);
      if (clock_ >= timeDownStart) {
        phase_ = 2;
        clock_ = 0.0f;
      }
      break;
    case 2:
      move(speedDownEnd * dt);
      if (clock_ >= timeDownEnd) {
        phase_ = -1;
        clock_ = 0.0f;
        wait_ = engine::Random::Range(timeFall.x, timeFall.y);
      }
      break;
    case -1:
      if (clock_ >= wait_) {
        phase_ = 3;
        clock_ = 0.0f;
      }
      break;
    case 3:
      move(-speedDownTrap * dt);
      if (clock_ >= timeDownTrap) phase_ = 4;  // down and done
      break;
    default: break;
  }
}

// Ties the segment pool's visibility to this object's, as the segment copies are the pool's
// children and not this object's concern otherwise.
void CheckActiveMain::OnEnable() {
  if (engine::SceneObject* pool = M::poolTerrains.get()) pool->SetActive(true);
}
void CheckActiveMain::OnDisable() {
  if (engine::SceneObject* pool = M::poolTerrains.get()) pool->SetActive(false);
}

}  // namespace Minigame_Subway
