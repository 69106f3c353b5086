// The riser in the real game booted headless, on a chunk of thirteen bodies
// kept off the marker's path so the run never ends: a running frame with
// three live chunks, 40 bodies in all with the marker's (target: under
// 200 µs), one hand-over, a chunk destroyed and one created (target: under
// 0.5 ms), and the bodies after 30 simulated minutes, as many as after the
// first (three chunks live at a time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/time/ServerTime.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/rise/LevelManager.h"
#include "minigames/rise/RiseChunks.h"
#include "minigames/rise/RiseMinigameManager.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace Minigame_Rise;
using K = PieceSpec::Kind;

bool InHome() { return benchsupport::InMainMenu() && DinoManager::Instance(); }
bool InRise() { return engine::Engine::Get().activeScene().name == "MinigameRise" && LevelManager::Instance(); }

// The rocks and rubies, in the outer lanes.
float side(int row) { return row % 2 ? -3.6f : 3.6f; }

// Thirteen bodies beside the path: blocks, sliders moving outward, fallers;
// and rocks and rubies between them.
ChunkSpec BenchChunk() {
  ChunkSpec s{"RiseBenchChunk", 0, {}};
  for (int row = 0; row < 7; ++row) {
    const float y = 1.0f + 2.0f * static_cast<float>(row);
    for (int side = -1; side <= 1; side += 2) {
      if (row == 6 && side == 1) break;
      const float x = 2.2f * static_cast<float>(side);
      switch (row % 3) {
        case 0: s.pieces.push_back({K::Block, {x, y}, {1.0f, 0.6f}}); break;
        case 1: s.pieces.push_back({K::Slider, {x, y}, {1.0f, 0.6f}, 0.5f * static_cast<float>(side), 2.0f}); break;
        default: s.pieces.push_back({K::Faller, {x, y}, {0.9f, 0.9f}, 0, 4.0f}); break;
      }
    }
    s.pieces.push_back({row % 2 ? K::Rock : K::Ruby, {side(row), y + 1.0f}});
  }
  return s;
}

void Frames(benchsupport::SteppedGame& game, int n) {
  for (int i = 0; i < n; ++i) game.Step();
}

bool StartRise(benchsupport::SteppedGame& game) {
  app::AddHeadlessPlayer(25);
  if (!game.RunUntil(InHome) || !game.RunUntil([] { return ServerTime::HasFirstReading(); })) return false;
  SceneManagerHelper::LoadMinigameRise();
  if (!game.RunUntil(InRise)) return false;
  engine::Random::InitState(20261230);
  LevelManager::Instance()->levelsDifficulties = RegisterChunkTemplates({BenchChunk()});
  auto bot = std::make_shared<FirestoreUser>();
  bot->user_id = "bot_opponent";
  bot->user_nick = "Opponent";
  LeagueManager::Instance()->opponent = bot;
  MinigameManager::Instance()->StartGame();
  Frames(game, 2);
  return LevelManager::Instance()->IsPlaying();
}

// Steps to the frame after the next hand-over, when the dropped chunk is
// gone: the chain's every sample at the same point of its cycle.
void ToHandOver(benchsupport::SteppedGame& game) {
  LevelManager* levels = LevelManager::Instance();
  const Level* next = levels->nextLevel.get();
  for (int i = 0; i < 60 * 60 && levels->nextLevel.get() == next; ++i) game.Step();
  game.Step();
}

size_t ChunkBodies() {
  return LevelManager::Instance()->levelHolder->GetComponentsInChildren<physics::Rigidbody2D>().size();
}
// Knocked out of their chunks: they go once 30 units away.
size_t LooseBodies() {
  return LevelManager::Instance()->obstacleHolder->GetComponentsInChildren<physics::Rigidbody2D>().size();
}

// The chain brought down until the next chunk is where it is handed over,
// as the scroll would have.
void BringDown(LevelManager* levels) {
  Level* next = levels->nextLevel.get();
  if (!next) return;
  const float by = next->transform().position().y - kHandOverHeight;
  for (Level* l : {levels->previousLevel.get(), levels->currentLevel.get(), next})
    if (l) l->transform().SetPosition(l->transform().position() - glm::vec3(0, by, 0));
}

void BM_RiserFrame(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-rise");
  {
    benchsupport::SteppedGame game(dir.path);
    if (!StartRise(game)) return state.SkipWithError("the riser did not start");
    // Three chunks live, as after every hand-over.
    BringDown(LevelManager::Instance());
    LevelManager::Instance()->HandOver();
    game.Step();
    for (auto _ : state) game.Step();
    state.counters["chunks"] = double(LevelManager::Instance()->levelHolder->childCount());
    state.counters["bodies"] = double(ChunkBodies() + LooseBodies() + 1);  // and the marker's
    state.counters["objects"] = double(engine::Engine::Get().objectCount());
    if (!LevelManager::Instance()->IsPlaying()) state.SkipWithError("the run ended");
  }
}
BENCHMARK(BM_RiserFrame)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_RiserHandOver(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-rise-handover");
  {
    benchsupport::SteppedGame game(dir.path);
    if (!StartRise(game)) return state.SkipWithError("the riser did not start");
    LevelManager* levels = LevelManager::Instance();
    BringDown(levels);
    levels->HandOver();
    game.Step();
    for (auto _ : state) {
      state.PauseTiming();
      BringDown(levels);
      state.ResumeTiming();
      levels->HandOver();
      // The previous chunk goes at the end of the next frame, which is timed
      // with it (a plain frame is BM_RiserFrame's).
      game.Step();
      state.PauseTiming();
      game.Step();
      state.ResumeTiming();
    }
    state.counters["chunks"] = double(levels->levelHolder->childCount());
    state.counters["bodies"] = double(ChunkBodies() + LooseBodies());
  }
}
BENCHMARK(BM_RiserHandOver)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_RiserThirtyMinutes(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-rise-long");
  {
    benchsupport::SteppedGame game(dir.path);
    if (!StartRise(game)) return state.SkipWithError("the riser did not start");
    size_t afterFirst = 0, afterLast = 0, chunksFirst = 0, chunksLast = 0, looseFirst = 0, looseMost = 0;
    for (auto _ : state) {
      Frames(game, 60 * 60);
      ToHandOver(game);
      afterFirst = ChunkBodies();
      looseFirst = LooseBodies();
      chunksFirst = LevelManager::Instance()->levelHolder->childCount();
      for (int minute = 1; minute < 30; ++minute) {
        Frames(game, 60 * 60);
        looseMost = std::max(looseMost, LooseBodies());
      }
      ToHandOver(game);
      afterLast = ChunkBodies();
      chunksLast = LevelManager::Instance()->levelHolder->childCount();
    }
    state.counters["bodies_after_1_min"] = double(afterFirst);
    state.counters["bodies_after_30_min"] = double(afterLast);
    state.counters["chunks_after_1_min"] = double(chunksFirst);
    state.counters["chunks_after_30_min"] = double(chunksLast);
    state.counters["score"] = double(LevelManager::Instance()->playerScore);
    state.counters["loose_after_1_min"] = double(looseFirst);
    state.counters["loose_most_by_minute"] = double(looseMost);
    state.counters["loose_after_30_min"] = double(LooseBodies());
    if (afterLast != afterFirst) state.SkipWithError("the chunks' bodies grew with the run");
    // Loose ones leave by the minute (a slider crawls 30 units in a minute).
    if (looseMost > 3 * looseFirst + 10) state.SkipWithError("the loose bodies piled up");
    if (!LevelManager::Instance()->IsPlaying()) state.SkipWithError("the run ended");
  }
}
BENCHMARK(BM_RiserThirtyMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
