// The orb in the real game booted headless: a running frame with three live
// pieces and about twenty moving obstacles (target: under 50 µs median), the
// level change that drops one piece and builds a piece of about 50 objects
// (target: under 0.5 ms), and the live objects, which stay flat over 100
// levels.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/time/ServerTime.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/Movers.h"
#include "minigames/orb/OrbLevels.h"
#include "minigames/orb/OrbMinigameManager.h"
#include "minigames/orb/Player.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace {

using namespace Minigame_Orb;

bool InHome() { return benchsupport::InMainMenu() && DinoManager::Instance(); }
bool InOrb() { return engine::Engine::Get().activeScene().name == "MinigameOrb" && LevelManager::Instance(); }

// Four nodes, seven movers: circling, crossing and conveyed guards.
LevelSpec BenchPiece() {
  using K = ObstacleSpec::Kind;
  LevelSpec s{"OrbBenchPiece", 0, {}};
  s.nodes.push_back(NodeSpec({0, 0}));
  s.nodes.push_back(NodeSpec({0, 4}, {ObstacleSpec(K::Loop, {{-1, -2}, {0, -1}, {1, -2}, {0, -3}}, 2, 0),
                                      ObstacleSpec(K::Loop, {{-1, -2}, {0, -1}, {1, -2}, {0, -3}}, 2, 2)}));
  s.nodes.push_back(NodeSpec({0, 8}, {ObstacleSpec(K::Loop, {{-2.4f, -2.8f}, {2.4f, -1.2f}}, 2),
                                      ObstacleSpec(K::Loop, {{2.4f, -2.8f}, {-2.4f, -1.2f}}, 2)}));
  s.nodes.push_back(NodeSpec({0, 12}, {ObstacleSpec(K::Conveyor, {{-3.5f, -2}, {3.5f, -2}}, 2.5f, 1, 0.35f, 3)}));
  return s;
}

// Home, then the orb scene on the bench piece, its run started and the
// marker resting on the first node.
bool StartOrb(benchsupport::SteppedGame& game) {
  app::AddHeadlessPlayer(25);
  if (!game.RunUntil(InHome) || !game.RunUntil([] { return ServerTime::HasFirstReading(); })) return false;
  SceneManagerHelper::LoadMinigameOrb();
  if (!game.RunUntil(InOrb)) return false;
  engine::Random::InitState(20261230);
  LevelManager::Instance()->levelsDifficulties = RegisterLevelTemplates({BenchPiece()});
  auto bot = std::make_shared<FirestoreUser>();
  bot->user_id = "bot_opponent";
  bot->user_nick = "Opponent";
  LeagueManager::Instance()->opponent = bot;
  MinigameManager::Instance()->StartGame();
  return game.RunUntil([] { return Player::Instance() && !Player::Instance()->moveToNextTarget; });
}

int Movers() {
  int n = 0;
  for (auto& level : LevelManager::Instance()->_spawnedlevels)
    if (engine::SceneObject* o = level.get())
      n += static_cast<int>(o->GetComponentsInChildren<PathFollowLevel2>().size() +
                            o->GetComponentsInChildren<PathFollowLevel3>().size());
  return n;
}

void BM_OrbFrame(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-orb");
  {
    benchsupport::SteppedGame game(dir.path, /*withDisplay=*/false, /*tutorialsBehind=*/true);
    if (!StartOrb(game)) return state.SkipWithError("the orb did not start");
    // The first node's piece was reached; the next two are whole.
    LevelManager::Instance()->IncreaseLevel();
    game.Step();
    for (auto _ : state) game.Step();
    state.counters["pieces"] = double(LevelManager::Instance()->gameObject().childCount());
    state.counters["movers"] = double(Movers());
    state.counters["objects"] = double(engine::Engine::Get().objectCount());
  }
}
BENCHMARK(BM_OrbFrame)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_OrbIncreaseLevel(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-orb-levels");
  {
    benchsupport::SteppedGame game(dir.path, /*withDisplay=*/false, /*tutorialsBehind=*/true);
    if (!StartOrb(game)) return state.SkipWithError("the orb did not start");
    LevelManager* levels = LevelManager::Instance();
    const size_t before = engine::Engine::Get().objectCount();
    engine::SceneObject* probe = engine::Instantiate("OrbBenchPiece");
    size_t piece = 0;
    std::vector<engine::SceneObject*> stack{probe};
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      ++piece;
      for (engine::SceneObject* c : o->children()) stack.push_back(c);
    }
    engine::DestroyImmediate(probe);
    size_t after3 = 0;
    int level = 0;
    for (auto _ : state) {
      levels->IncreaseLevel();
      state.PauseTiming();
      game.Step();  // the dropped piece goes at the frame's end
      if (++level == 3) after3 = engine::Engine::Get().objectCount();
      state.ResumeTiming();
    }
    state.counters["piece_objects"] = double(piece);
    state.counters["objects_at_start"] = double(before);
    state.counters["objects_after_3"] = double(after3);
    state.counters["objects_after_100"] = double(engine::Engine::Get().objectCount());
  }
}
BENCHMARK(BM_OrbIncreaseLevel)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
