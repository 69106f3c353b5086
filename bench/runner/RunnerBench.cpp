// The runner's costs: a frame of a running run on the real scene and its
// authored track (target under 250 µs), a frame of a trampoline flight with
// the sky trail and a magnet (under 300 µs), the segment pool built at load
// (under 10 ms of CPU), and the revive's clearing of the way (under 20 µs).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/Items.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/SubwayScene.h"
#include "minigames/subway/Terrain.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"

namespace {

using namespace Minigame_Subway;
using M = MinigameManager;

bool InHome() { return benchsupport::InMainMenu() && DinoManager::Instance(); }
bool InRunner() { return engine::Engine::Get().activeScene().name == "MinigameSubway" && M::Instance(); }

// Home, then the runner in play against a bot (set as the found opponent).
bool StartRun(benchsupport::SteppedGame& game) {
  app::AddHeadlessPlayer(25);
  if (!game.RunUntil(InHome) || !game.RunUntil([] { return ServerTime::HasFirstReading(); })) return false;
  SceneManagerHelper::LoadMinigameSubway();
  if (!game.RunUntil(InRunner)) return false;
  engine::Random::InitState(20261230);
  if (!game.RunUntil([] { return TerrainController::Instance() && !TerrainController::Instance()->listShowTerrain.empty(); }))
    return false;
  auto bot = std::make_shared<FirestoreUser>();
  bot->user_id = "bot_opponent";
  bot->user_nick = "Opponent";
  LeagueManager::Instance()->opponent = bot;
  M::Instance()->StartGame();
  return game.RunUntil([] { return M::statusGame == StatusGame::play; });
}

// Keeps the run going: a death is revived, untimed.
void KeepRunning(benchsupport::SteppedGame& game) {
  if (M::statusGame == StatusGame::play) return;
  M::Instance()->RestartGame();
  game.Step();
}

void BM_RunnerFrame(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-runner");
  benchsupport::SteppedGame game(dir.path, /*withDisplay=*/false, /*tutorialsBehind=*/true);
  if (!StartRun(game)) return state.SkipWithError("the run did not start");
  for (auto _ : state) {
    if (M::statusGame != StatusGame::play) {
      state.PauseTiming();
      KeepRunning(game);
      state.ResumeTiming();
    }
    game.Step();
  }
  state.counters["score"] = M::scorePlayer;
  state.counters["colliders"] = double(physics::Physics::OverlapSphere({0, 0, 0}, 1e6f).size());
  state.counters["objects"] = double(engine::Engine::Get().objectCount());
}
BENCHMARK(BM_RunnerFrame)->Iterations(3000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The hero back in a trampoline flight with a magnet in hand (untimed).
void StartFlight(benchsupport::SteppedGame& game) {
  KeepRunning(game);
  HeroController* hero = HeroController::Instance();
  if (!M::magnetActive) hero->RunFunctionItem(TypeItems::magnet, 0.0f);
  if (!M::jumperActive) hero->RunFunctionItem(TypeItems::trampoline, 0.0f);
  // Past the climb: the sky trail and its items are laid from the start.
  for (int i = 0; i < 30; ++i) game.Step();
}

// A frame during a trampoline flight: the sky trail laid and moved, its
// coins shown and taken, the magnet scanning and pulling (target under 300 µs).
void BM_RunnerFlightFrame(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-runner-flight");
  benchsupport::SteppedGame game(dir.path, /*withDisplay=*/false, /*tutorialsBehind=*/true);
  if (!StartRun(game)) return state.SkipWithError("the run did not start");
  StartFlight(game);
  if (!M::jumperActive || !M::magnetActive) return state.SkipWithError("no flight with a magnet");
  for (auto _ : state) {
    if (!M::jumperActive || !M::magnetActive || M::statusGame != StatusGame::play) {
      state.PauseTiming();
      StartFlight(game);
      state.ResumeTiming();
    }
    game.Step();
  }
  state.counters["score"] = M::scorePlayer;
  state.counters["objects"] = double(engine::Engine::Get().objectCount());
}
BENCHMARK(BM_RunnerFlightFrame)->Iterations(3000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_RunnerReviveClear(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-runner-clear");
  benchsupport::SteppedGame game(dir.path, /*withDisplay=*/false, /*tutorialsBehind=*/true);
  if (!StartRun(game)) return state.SkipWithError("the run did not start");
  for (int i = 0; i < 120; ++i) game.Step();
  const glm::vec3 at = HeroController::Instance()->transform().position();
  for (auto _ : state) {
    state.PauseTiming();
    // Every shown segment's obstacles rolled again, so there is something to clear.
    for (auto& seg : TerrainController::Instance()->listShowTerrain)
      if (seg) seg->Restart(false);
    state.ResumeTiming();
    M::ClearAround(at, M::rangeReborn * M::SpeedGame());
  }
}
BENCHMARK(BM_RunnerReviveClear)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The pool of sequence 0 on a bare engine: every copy made and set up.
void BM_RunnerPoolBuild(benchmark::State& state) {
  auto clock = std::make_shared<engine::SteppedFrameClock>();
  auto wall = std::make_shared<engine::SteppedWallClock>();
  engine::Engine::Create({clock, wall});
  physics::InstallPhysics();
  RegisterSegmentTemplates();
  size_t copies = 0;
  for (auto _ : state) {
    auto* pool = engine::SceneObject::Create("Pool")->AddComponent<CreatePoolTerrains>();
    SetupPool(*pool, TrackSequences());
    pool->BuildAll();
    copies = pool->listUseTerrain.empty() ? 0 : pool->listUseTerrain[0].listTerrain.size();
    state.PauseTiming();
    engine::DestroyImmediate(&pool->gameObject());
    state.ResumeTiming();
  }
  state.counters["copies"] = double(copies);
  physics::UninstallPhysics();
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RunnerPoolBuild)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
