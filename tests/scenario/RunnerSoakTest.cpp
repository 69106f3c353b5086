// Ten simulated minutes of the runner on its own track under an autopilot
// that reads the lanes ahead by rays, seeks trampolines and magnets, and is
// revived with a paid restart after each death: nothing may crash, and the live objects
// and colliders must not grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/Terrain.h"
#include "foundation/SceneManagerHelper.h"
#include "home/shell/MenuController.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"

namespace {

using namespace Minigame_Subway;
using M = MinigameManager;

bool InScene(const char* name) { return engine::Engine::Get().activeScene().name == name; }

// What stands in a lane within `range` ahead of the hero: 0 nothing, 1 low
// (jump it), 2 a bar overhead (slide), 3 a block (leave the lane).
int Ahead(int lane, float range) {
  const int mask = scene3d::LayerMask::MaskOf(scene3d::LayerMask::NameToLayer(kLayerBarrier));
  const float y = HeroController::Instance()->transform().position().y;
  physics::RaycastHit hit;
  const bool low = physics::Physics::Raycast({5.0f * float(lane), y + 0.5f, -0.5f}, {0, 0, 1}, range, mask, hit);
  physics::RaycastHit top;
  const bool high = physics::Physics::Raycast({5.0f * float(lane), y + 1.7f, -0.5f}, {0, 0, 1}, range, mask, top);
  if (low && high) return 3;
  if (low) return 1;
  if (high) return 2;
  return 0;
}

// The nearest item of that kind ahead within `range`: its lane, or 2.
int ItemLane(TypeItems kind, float range) {
  float best = range;
  int lane = 2;
  if (TerrainController* track = TerrainController::Instance())
    for (auto& seg : track->listShowTerrain)
      if (seg)
        for (auto* item : seg->gameObject().GetComponentsInChildren<ItemInformation>())
          if (item->typeItem == kind && item->startNow) {
            const glm::vec3 p = item->transform().position();
            if (p.z > 3.0f && p.z < best) {
              best = p.z;
              lane = p.x < -2.5f ? -1 : (p.x > 2.5f ? 1 : 0);
            }
          }
  return lane;
}

// One decision a frame, made as soon as the hero can act.
void Autopilot() {
  HeroController& hero = *HeroController::Instance();
  if (M::statusGame != StatusGame::play || M::jumperActive || M::jetpackActive) return;
  if (!hero.doneMoveLeftRight || hero.mesStartBack) return;
  const int lane = hero.numberLaneOld;
  const int here = Ahead(lane, 12.0f);
  auto free = [](int l) { return l >= -1 && l <= 1 && Ahead(l, 14.0f) == 0; };
  for (TypeItems seek : {TypeItems::trampoline, TypeItems::magnet}) {
    const int want = ItemLane(seek, 30.0f);
    if (want != 2 && want != lane && free(lane + (want > lane ? 1 : -1))) {
      want > lane ? hero.MoveRight(false) : hero.MoveLeft(false);
      return;
    }
  }
  if (here == 3) {
    for (int l : {lane - 1, lane + 1})
      if (free(l)) {
        l < lane ? hero.MoveLeft(false) : hero.MoveRight(false);
        return;
      }
  }
  if (Ahead(lane, 6.0f) == 1 && hero.doneJumpHero) hero.MoveUp(false);
  if (Ahead(lane, 6.0f) == 2 && !hero.isDown) hero.MoveDown(false);
}

struct Counts {
  size_t objects = 0, colliders = 0;
};
Counts Live() {
  return {engine::Engine::Get().objectCount(), physics::Physics::OverlapSphere({0, 0, 0}, 1e6f).size()};
}

}  // namespace

TEST(RunnerSoak, TenMinutesOfAutopilotWithFlightsAndMagnetsKeepTheObjectsAndCollidersFlat) {
  harness::GameHarness h;
  h.PutTutorialsBehind();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal([] { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); },
                             30, "MainMenu"));
  // Set-up: the runner entered directly against a stand-in opponent (the
  // way in is the scenarios' business).
  SceneManagerHelper::LoadMinigameSubway();
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameSubway") && M::Instance(); }, 600, "the runner"));
  engine::Random::InitState(7);
  ASSERT_TRUE(h.RunUntil([] { return TerrainController::Instance() && !TerrainController::Instance()->listShowTerrain.empty(); },
                         600, "the track"));
  auto bot = std::make_shared<FirestoreUser>();
  bot->user_id = "bot_soak";
  bot->user_nick = "Soak";
  LeagueManager::Instance()->opponent = bot;
  ShopManager::Instance()->CreditBalance(1000000, CurrencyType::HARD);
  M::Instance()->StartGame();
  ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::play; }, 600, "play"));

  int deaths = 0, flights = 0, magnets = 0;
  bool flying = false, magnet = false;
  size_t firstObjects = 0, firstColliders = 0, lateObjects = 0, lateColliders = 0;
  const int minute = 60 * 60;
  for (int frame = 0; frame < 10 * minute; ++frame) {
    Autopilot();
    h.Step();
    if (M::statusGame == StatusGame::over) {
      ++deaths;
      ASSERT_TRUE(h.RunUntil([] { return ui::FindByPath("MinigameCanvas/GameoverPanel") != nullptr; }, 300,
                             "the game over"));
      ASSERT_TRUE(h.Tap("MinigameCanvas/GameoverPanel/RestartHardButton"));
      ASSERT_EQ(M::statusGame, StatusGame::play);
    }
    if (M::jumperActive && !flying) ++flights;
    if (M::magnetActive && !magnet) ++magnets;
    flying = M::jumperActive;
    magnet = M::magnetActive;
    if (frame % 600 == 0 && frame >= minute) {
      const Counts c = Live();
      if (frame < 5 * minute) {
        firstObjects = std::max(firstObjects, c.objects);
        firstColliders = std::max(firstColliders, c.colliders);
      } else {
        lateObjects = std::max(lateObjects, c.objects);
        lateColliders = std::max(lateColliders, c.colliders);
      }
    }
  }
  EXPECT_GT(flights, 2) << deaths << " deaths, score " << M::scorePlayer;
  EXPECT_GT(magnets, 2);
  RecordProperty("deaths", deaths);
  // The magnet model and the blob shadow come and go: a few objects either way.
  EXPECT_LE(lateObjects, firstObjects + 12) << flights << " flights, " << magnets << " magnets, " << deaths << " deaths";
  // Which segments are on show moves the colliders by up to a segment's
  // worth (runs under load and the sanitizer met 73 against 62), never upward
  // for good: a collider left behind at each of the 18 or so deaths passes
  // this bound well before the tenth minute.
  EXPECT_LE(lateColliders, firstColliders + 16);
}
