/*
 * Carries a game from loading through countdown, play and revive to its end, and holds the run
 * state the other runner components read. LoadController waits for the segment pool, shows the
 * world and calls InitStart. StartGame then runs the countdown routine, which sets the status to
 * start. After a loss RestartGame revives the hero with the score kept, while EndGame remembers
 * the track position, reports the score and lets ClearGame put the state back. Power-up boxes time
 * the items and call the hero's removal methods when they run out.
 */
#include "minigames/subway/MinigameManager.h"

#include <cmath>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/Items.h"
#include "minigames/subway/PageMainGame.h"
#include "minigames/subway/SceneEffects.h"
#include "minigames/subway/SoundManager.h"
#include "minigames/subway/Terrain.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/WorldLook.h"

namespace Minigame_Subway {

namespace {
engine::Ref<MinigameManager>& Current() {
  static engine::Ref<MinigameManager> m;
  return m;
}

void PlayParticles(const engine::Ref<engine::SceneObject>& o, bool play) {
  engine::SceneObject* obj = o.get();
  if (!obj) return;
  for (auto* ps : obj->GetComponentsInChildren<scene3d::ParticleSystem>(true)) {
    if (play)
      ps->Play();
    else
      ps->Stop();
  }
}

// A duration list entry at a level the save file gives: a level outside the
// list is taken to its nearest end, said once per list.
float DurationAt(const std::vector<int>& list, int level, const char* what) {
  if (list.empty()) return 0.0f;
  const int last = static_cast<int>(list.size()) - 1;
  if (level >= 0 && level <= last) return static_cast<float>(list[static_cast<size_t>(level)]);
  static std::set<std::string> told;
  // For a list of five, level 7 uses entry 4 and level -1 uses entry 0; an empty list gave 0
  // above.
  const int used = level < 0 ? 0 : last;
  if (told.insert(what).second)
    engine::Log::Warning(fmt::format("{}Upgrade level {} is outside the {} {} durations; level {} is used",
                                     MinigameManager::TAG, level, list.size(), what, used));
  return static_cast<float>(list[static_cast<size_t>(used)]);
}
}  // namespace

MinigameManager* MinigameManager::Instance() { return Current().get(); }

engine::SceneObject* MinigameManager::mainCharacter() {
  MinigameManager* m = Instance();
  return m ? m->_mainCharacter.get() : nullptr;
}

float MinigameManager::SpeedGame() {
  MinigameManager* m = Instance();
  // The same 0.78 is the field's initial value and what ClearGame restores; keep the three equal.
  return m ? m->speedGame : 0.78f;
}

void MinigameManager::Awake() { Current() = this; }

void MinigameManager::OnDestroy() {
  // An instance that woke later has replaced the reference and must keep it.
  if (Current().get() == this) Current() = {};
  scene3d::ResetWorldLook();
}

void MinigameManager::Start() {
  MinigameData& data = GameData::minigameData();
  // Only the shield row takes its amount from the save; the others start with 1. The durations are
  // read here, and StartTimer is later called without one.
  const struct {
    engine::Ref<Minigame::MinigamePowerupBox>* box;
    int amount;
    TypeItems item;
  } rows[] = {{&shieldPowerupBox, data.subway_shield, TypeItems::shield},
              {&magnetPowerupBox, 1, TypeItems::magnet},
              {&shoesPowerupBox, 1, TypeItems::shoes},
              {&x2PowerupBox, 1, TypeItems::x2}};
  for (const auto& row : rows)
    if (Minigame::MinigamePowerupBox* box = row.box->get()) box->Init(row.amount, GetTimeItemUse(row.item), {});
}

float MinigameManager::GetTimeItemUse(TypeItems item) {
  const minigame_subway_core_tsv& core = TSV::Data().minigame_subway_core;
  const MinigameData& data = GameData::minigameData();
  switch (item) {
    case TypeItems::shoes: return DurationAt(core.shoes_duration, data.subway_shoes_level, "shoes");
    case TypeItems::magnet: return DurationAt(core.magnet_duration, data.subway_magnet_level, "magnet");
    case TypeItems::jetpack:
    case TypeItems::hoverbike: return DurationAt(core.jetpack_duration, data.subway_jetpack_level, "jetpack");
    case TypeItems::x2: return DurationAt(core.x2_duration, data.subway_x2_level, "x2");
    // Every other kind falls back to the shield's duration.
    default: return core.shield_duration;
  }
}

void MinigameManager::InitStart() { RunEntry(); }

void MinigameManager::ShowPowerupBox(TypeItems item) {
  // Without a box no timer starts, so the hero's removal method is not called from here.
  auto show = [](Minigame::MinigamePowerupBox* box, std::function<void()> end) {
    if (!box) return;
    box->gameObject().SetActive(true);
    box->StartTimer(std::move(end));
  };
  // Turns a hero method into a timer callback. The hero is looked up when the timer ends, not now,
  // so a hero destroyed meanwhile is not called.
  auto hero = [](void (HeroController::*op)()) {
    return [op] {
      if (HeroController* h = HeroController::Instance()) (h->*op)();
    };
  };
  switch (item) {
    case TypeItems::shoes: show(shoesPowerupBox.get(), hero(&HeroController::RemoveShoesItem)); break;
    case TypeItems::magnet: show(magnetPowerupBox.get(), hero(&HeroController::RemoveMagnetItem)); break;
    case TypeItems::x2: show(x2PowerupBox.get(), hero(&HeroController::RemoveX2Item)); break;
    case TypeItems::shield:
      if (Minigame::MinigamePowerupBox* box = shieldPowerupBox.get()) {
        // Shows one less than the saved stock; the save itself is not changed here.
        box->SetAmount(GameData::minigameData().subway_shield - 1);
        show(box, hero(&HeroController::RemoveShieldItem));
        // The stock stays in sight while the shield counts down.
        if (ui::Text* label = box->powerupAmountLabel.get())
          if (engine::SceneObject* badge = label->gameObject().parent()) badge->SetActive(true);
      }
      if (ShopManager* shop = ShopManager::Instance())
        shop->SpecialOfferTrigger_MinigamePowerups(static_cast<int>(MinigameType::SUBWAY));
      break;
    default: break;
  }
}

// Ends only the timers and their display; RebornGame and ClearGame end the items themselves
// through the hero and the flags.
void MinigameManager::ResetPowerupBoxes() {
  for (auto* ref : {&shieldPowerupBox, &magnetPowerupBox, &shoesPowerupBox, &x2PowerupBox})
    if (Minigame::MinigamePowerupBox* box = ref->get()) {
      box->StopTimer();
      box->gameObject().SetActive(false);
    }
}

void MinigameManager::StartGame() {
  // The gameplay panel stays hidden through the countdown: the first frame
  // of play shows it.
  RunStartOfPlay(false);
  if (SoundManager* s = SoundManager::Instance()) s->PlayBackground();
  // A countdown still running from an earlier start would otherwise count down alongside the new
  // one.
  StopAllRoutines();
  StartRoutine("StartGameAsync", StartGameAsync());
  ShowMinigameTutorial();
}

engine::Routine MinigameManager::StartGameAsync() {
  if (HeroController* hero = HeroController::Instance()) {
    hero->CallAnimation(HeroAniType::none);
    hero->ResetPos();
  }
  // Three counts of 0.5 s hold the game back for 1.5 s by default.
  countdownTimer = 3;
  ui::Text* label = countdownLabel.get();
  if (label) {
    label->gameObject().SetActive(true);
    label->transform().SetLocalScale(glm::vec3(1.0f));
    label->color = {1, 1, 1, 1};
  }
  while (countdownTimer > 0) {
    // The label is fetched again after each wait, since the scene may have dropped it meanwhile.
    if ((label = countdownLabel.get())) label->SetText(std::to_string(countdownTimer));
    co_await engine::Seconds{countdownDelay};
    --countdownTimer;
  }
  statusGame = StatusGame::start;
  if (PageMainGame* page = PageMainGame::Instance()) page->SetupCharacterStart();
  if (CameraController* cam = CameraController::Instance()) cam->StartFollow();
  if ((label = countdownLabel.get())) label->SetText("GO");
  float alpha = 1.0f;
  // Fades GO out over half a second while it grows: after 0.25 s alpha is 0.5 and the scale 1.5.
  while (alpha > 0.0f) {
    if ((label = countdownLabel.get())) {
      label->color = {1, 1, 1, alpha};
      label->transform().SetLocalScale(glm::vec3(2.0f - alpha));
    }
    co_await engine::NextFrame{};
    alpha -= 2.0f * engine::Time::deltaTime();
  }
  if ((label = countdownLabel.get())) label->gameObject().SetActive(false);
}

// Score and speed stay as they are, so RestartGame can go on from them.
void MinigameManager::GameOver() {
  if (SoundManager* s = SoundManager::Instance()) s->StopBackground();
  // Unlike the shared loss, the gameplay panel stays up under the game over.
  if (engine::SceneObject* o = minigameGameoverPanel.get())
    if (auto* port = o->GetComponentInChildren<Minigame::GameoverPanelPort>(true)) port->Init(_minigameType, ShownScore());
}

void MinigameManager::RestartGame() {
  HeroController* hero = HeroController::Instance();
  // Called before RebornGame clears the active flags, while the hero can still see which items
  // were in use.
  if (hero) hero->ResetItemUse();
  RebornGame();
  if (hero) hero->ReStart();
  PlayParticles(parReborn, true);
  if (SoundManager* s = SoundManager::Instance()) {
    s->ParReborn();
    s->PlayBackground();
  }
  if (hero) {
    hero->CallAnimation(HeroAniType::runNormal);
    // The cleared radius grows with speed: 100 at speed 0.78 gives 78, at 1.5 it gives 150.
    ClearAround(hero->transform().position(), rangeReborn * speedGame);
    // Written last, so that nothing ReStart or CallAnimation sets can override it.
    hero->statusHero = StatusHero::run;
  }
}

void MinigameManager::RebornGame() {
  RunRestart();  // gameplay panel shown, the need drain started
  ResetPowerupBoxes();
  statusGame = StatusGame::play;
  speedAddMoreUse = 1.0f;
  if (HeroController* hero = HeroController::Instance()) {
    hero->RemoveShieldItem();
    hero->RemoveMagnetItem();
    hero->RemoveShoesItem();
  }
  // x2 has no removal call above, so clearing the flag here is what ends it.
  x2Active = jetpackActive = magnetActive = shoesActive = false;
  runGameOverEffect = getPointFirst = false;
}

void MinigameManager::ClearAround(const glm::vec3& center, float radius) {
  for (physics::Collider* c : physics::Physics::OverlapSphere(center, radius)) {
    engine::SceneObject& o = c->gameObject();
    if (auto* info = o.GetComponent<BarrierInformation>()) {
      if (info->neverDestroy) continue;
      // The collider may belong to one part of an obstacle; the whole obstacle is reset and
      // hidden, not just the part.
      engine::SceneObject* root = info->ParentOrSelf();
      if (auto* barrier = root->GetComponent<BarrierController>()) barrier->ResetBarrier();
      root->SetActive(false);
    } else if (auto* item = o.GetComponent<ItemInformation>()) {
      if (item->IsMarker()) continue;
      item->ResetItem();
      o.SetActive(false);
    }
  }
}

void MinigameManager::EndGame() {
  // The track position must be read before ClearGame resets the track, and the score used before
  // ClearGame sets it to zero.
  UpdateIndexRunTerrain();
  if (SoundManager* s = SoundManager::Instance()) s->StopBackground();
  if (HeroController* hero = HeroController::Instance()) hero->CallAnimation(HeroAniType::runNormal);
  if (engine::SceneObject* w = mainGame.get()) w->SetActive(true);
  RunEnd(ShownScore());  // gameplay panel hidden, summary, the drain started
  ClearGame();
}

void MinigameManager::UpdateIndexRunTerrain() {
  TerrainController* track = TerrainController::Instance();
  if (!track) return;
  const glm::vec4 at = track->GetPointRunTerrain();
  // x and y carry whole numbers as floats, hence the rounding. A negative y leaves the earlier
  // memory untouched.
  if (std::lround(at.y) < 0) return;
  indexTypeTerrain = static_cast<int>(std::lround(at.x));
  indexRunTerrain = static_cast<int>(std::lround(at.y));
  pointRunTerrain = at.z;
  pointHeroTerrain = at.w;
  listCodeTerrain = track->listCodeTerrain;
}

void MinigameManager::QuitMinigame() {
  // Without a manager there is no exit flow to run, so the main menu is loaded directly.
  if (MinigameManager* m = Instance())
    m->RunExit();
  else
    SceneManagerHelper::LoadMainMenu();
}

void MinigameManager::ClearGame() {
  PlayParticles(parSpeedFly, false);
  if (CameraController* cam = CameraController::Instance()) {
    if (auto* fog = cam->GetComponent<ChangeHeightFog>()) {
      fog->ResetValue();
      fog->SetEnabled(false);
    }
    cam->StopFollow();
  }
  statusGame = StatusGame::menu;
  speedGame = 0.78f;
  speedAddMoreUse = 1.0f;
  scorePlayer = 0.0f;
  xPointPlayer = 1;
  if (HeroController* hero = HeroController::Instance()) {
    // The hero's removals run before the flags are cleared, so they can still read them.
    hero->RemoveShieldItem();
    hero->RemoveMagnetItem();
    hero->RemoveShoesItem();
  }
  x2Active = jumperActive = jetpackActive = magnetActive = shoesActive = false;
  allowUseHoverbike = true;
  if (SoundManager* s = SoundManager::Instance()) s->ClearGame();
  runGameOverEffect = getPointFirst = false;
  ResetPowerupBoxes();
  // Sky objects can hang under track segments, so they are hidden before the track is reset.
  if (HighItemsController* sky = HighItemsController::Instance()) sky->ResetAllItems();
  if (TerrainController* track = TerrainController::Instance()) track->ResetTerrain();
}

// Searches depth first: a match deep under the first child wins over a direct child further on.
// The object itself is not tested, and a null object gives null.
engine::SceneObject* MinigameManager::GetChildSceneObject(engine::SceneObject* object, const std::string& name) {
  if (!object) return nullptr;
  for (engine::SceneObject* child : object->children()) {
    if (child->name() == name) return child;
    if (engine::SceneObject* found = GetChildSceneObject(child, name)) return found;
  }
  return nullptr;
}

engine::SceneObject* MinigameManager::SetModelUseItem(engine::SceneObject* hero, const std::string& templateName,
                                                      const std::string& name) {
  // Only the Magnet has a model here; any other name, or an empty or unknown template, gives null.
  if (name != "Magnet" || templateName.empty() || !engine::Engine::Get().HasTemplate(templateName)) return nullptr;
  engine::SceneObject* hand = GetChildSceneObject(hero, "mixamorig:RightHand");
  if (!hand) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(templateName, hand);
  if (!copy) return nullptr;
  copy->transform().SetLocalPosition({-0.03f, 0.34f, 0.1f});
  copy->transform().SetLocalEulerAngles({-83.0f, 0.0f, 0.0f});
  copy->transform().SetLocalScale(glm::vec3(0.5f));
  // The name lets RemoveModelUseItem and HideModelUseItem find the copy later.
  copy->SetName("Magnet");
  return copy;
}

void MinigameManager::RemoveModelUseItem(engine::SceneObject* hero, const std::string& name) {
  if (engine::SceneObject* o = GetChildSceneObject(hero, name)) engine::Destroy(o);
}

engine::SceneObject* MinigameManager::HideModelUseItem(engine::SceneObject* hero, const std::string& name) {
  engine::SceneObject* o = GetChildSceneObject(hero, name);
  // The object stays in place, so the caller can show it again through the returned pointer.
  if (o) o->SetActive(false);
  return o;
}

// --- loading ---

void LoadController::Awake() {
  MinigameManager::poolTerrains = poolTerrains;
  MinigameManager::poolOthers = poolOthers;
}

void LoadController::Start() {
  if (engine::SceneObject* pool = poolTerrains.get())
    if (auto* p = pool->GetComponent<CreatePoolTerrains>()) p->CallStart();
  if (TextLoading* t = textLoading.get()) t->CallStart();
  StartRoutine("Loading", Loading());
}

engine::Routine LoadController::Loading() {
  for (;;) {
    CreatePoolTerrains* pool = CreatePoolTerrains::Instance();
    // A missing pool ends the wait at once instead of blocking the loading screen for good.
    if (!pool || pool->GetPercent() >= 1.0f) break;
    co_await engine::EndOfFrame{};
  }
  co_await engine::Seconds{0.5f};
  if (engine::SceneObject* world = gameMain.get()) world->SetActive(true);
  if (TextLoading* t = textLoading.get()) t->gameObject().SetActive(false);
  // One frame lets the objects just shown wake up before the manager is looked up, since Instance
  // is set in Awake.
  co_await engine::EndOfFrame{};
  if (MinigameManager* m = MinigameManager::Instance()) m->InitStart();
}

}  // namespace Minigame_Subway
