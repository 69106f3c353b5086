// The match board's per-frame group search, a whole blast resolved and the
// frame of a running level.
// Targets: BM_MatchCheckMatches on 12 x 12 under 10 µs a call with four
// colours, under 50 µs with one; BM_MatchResolve (a 12-piece group destroyed,
// 1/60 s frames until nothing falls) under 25 ms of CPU; BM_MatchLevelFrame
// (a whole engine frame of a 12 x 12 level in play) a median under 150 µs at
// rest (arg 0) and under 300 µs while a refill falls (arg 1);
// BM_MatchCombination (pinwheel + rocket played out) a frame median under
// 400 µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/support/QuietEngine.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/Level.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/MatchTemplates.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/Targets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Resources.h"
#include "platform/tween/Tween.h"

namespace {

using namespace Minigame_Match;
using namespace Minigame_Match::Scripts;
using namespace Minigame_Match::Scripts::LevelHandle;

struct Board {
  LevelManager* lm = nullptr;
  LevelHandle::Field* field = nullptr;
  std::shared_ptr<engine::SteppedFrameClock> clock = std::make_shared<engine::SteppedFrameClock>();

  Board() {
    engine::Log::SetEcho(false);
    engine::EngineOptions o;
    o.frameClock = clock;
    o.wallClock = std::make_shared<engine::SteppedWallClock>();
    engine::Engine::Create(o);
    storage::Resources::SetRoot(PET_SOURCE_DIR "/content");
    tween::InstallTweens();
    RegisterMatchTemplates();
    engine::SceneObject* root = engine::SceneObject::Create("MatchRules");
    lm = root->AddComponent<LevelManager>();
    lm->movesLeft = 1000;
    engine::SceneObject::Create("Pooler")->AddComponent<Pool::ObjectPooler>();
    field = engine::SceneObject::Create("Field")->AddComponent<LevelHandle::Field>();
    lm->field = field;
    // A goal never reached keeps the level in play.
    auto* slot = engine::SceneObject::Create("Goal")->AddComponent<TargetObject>();
    slot->TargetBind(TargetSprite{{"never"}, 99, false, {}});
    lm->targetObjects.emplace_back(slot);
  }
  ~Board() { engine::Engine::Shutdown(); }

  // A 12 x 12 board of placed pieces: the bottom row one colour (a group of
  // 12) when `bottomGroup`, the rest drawn from the other colours.
  void Load(int colors, uint32_t seed, bool bottomGroup) {
    engine::Random::InitState(seed);
    auto level = std::make_shared<Level>();
    level->size = {12, 12};
    level->colors = colors;
    level->Blocks.assign(144, {});
    for (int i = 0; i < 144; ++i) {
      LevelBlock& b = level->Blocks[i];
      b.type = Items::BlocksTypes::Item;
      b.template_ = "Item";
      bool bottom = i >= 132;
      if (bottomGroup) b.color = bottom ? 0 : 1 + engine::Random::Range(0, colors - 1);
      else b.color = engine::Random::Range(0, colors);
    }
    lm->maxColors = colors;
    lm->SetGameState(GameState::PrepareLevel);
    field->LoadLevel(level);
  }

  void Frame() {
    clock->Advance(1.0 / 60);
    engine::Engine::Get().RunFrame();
  }
};

void BM_MatchCheckMatches(benchmark::State& state) {
  Board board;
  board.Load(static_cast<int>(state.range(0)), 7, false);
  for (auto _ : state) {
    board.field->CheckMatches(2);
    benchmark::DoNotOptimize(board.lm->matches.data());
  }
  state.counters["groups"] = static_cast<double>(board.lm->matches.size());
}
BENCHMARK(BM_MatchCheckMatches)->Arg(4)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MatchResolve(benchmark::State& state) {
  Board board;
  uint32_t seed = 1;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.Load(4, seed++, true);
    board.lm->SetGameState(GameState::Playing);
    board.Frame();
    const Matches* group = board.lm->FindMatches(board.field->GetItem(0, 11));
    std::vector<Items::Item*> pieces;
    if (group)
      for (auto& r : group->items) pieces.push_back(r.get());
    if (pieces.size() != 12) state.SkipWithError("the bottom row is not one group of 12");
    state.ResumeTiming();
    for (Items::Item* it : pieces) it->DestroyItemStart(false, 0, false, {}, true);
    // Until the refill has come in and landed: nothing falls, no cell empty.
    int quiet = 0;
    for (int f = 0; f < 600 && quiet < 7; ++f) {
      board.Frame();
      ++frames;
      bool full = true;
      for (auto& r : board.field->items) full = full && static_cast<bool>(r);
      quiet = (!board.field->AnyFalling() && full) ? quiet + 1 : 0;
    }
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchResolve)->Unit(benchmark::kMillisecond);

void BM_MatchLevelFrame(benchmark::State& state) {
  const bool falling = state.range(0) != 0;
  Board board;
  board.Load(4, 11, true);
  board.lm->SetGameState(GameState::Playing);
  for (int i = 0; i < 5; ++i) board.Frame();
  uint32_t seed = 100;
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    if (falling && !board.field->AnyFalling()) {
      state.PauseTiming();
      // A fresh bottom row of one colour blasted, and the refill set going.
      board.Load(4, seed++, true);
      board.lm->SetGameState(GameState::Playing);
      board.Frame();
      std::vector<Items::Item*> pieces;
      if (const Matches* group = board.lm->FindMatches(board.field->GetItem(0, 11)))
        for (auto& r : group->items) pieces.push_back(r.get());
      for (Items::Item* it : pieces) it->DestroyItemStart(false, 0, false, {}, true);
      board.lm->FinishDestroy();
      for (int f = 0; f < 60 && !board.field->AnyFalling(); ++f) board.Frame();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    board.Frame();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  if (!us.empty()) {
    std::nth_element(us.begin(), us.begin() + static_cast<long>(us.size() / 2), us.end());
    state.counters["median_us"] = us[us.size() / 2];
  }
}
BENCHMARK(BM_MatchLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Pinwheel and rocket side by side on a seeded 12 x 12 board of four colours,
// tapped and run to the end of the move: the pinwheel's walk turns its colour
// into rockets that sweep one after another, with the overlap pass the game
// runs. The per-frame median is the target (400 µs); the time per iteration
// is the whole combination's CPU.
void BM_MatchCombination(benchmark::State& state) {
  Board board;
  physics::InstallPhysics();
  uint32_t seed = 21;
  std::vector<double> us;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::InitState(seed++);
    auto level = std::make_shared<Level>();
    level->size = {12, 12};
    level->colors = 4;
    level->Blocks.assign(144, {});
    for (int i = 0; i < 144; ++i) {
      LevelBlock& b = level->Blocks[i];
      b.type = Items::BlocksTypes::Item;
      b.template_ = "Item";
      b.color = engine::Random::Range(0, 4);
    }
    level->Blocks[5 + 5 * 12].template_ = "Pinwheel";
    level->Blocks[5 + 5 * 12].color = 0;
    level->Blocks[6 + 5 * 12].template_ = "Rocket";
    board.lm->maxColors = 4;
    board.lm->SetGameState(GameState::PrepareLevel);
    board.field->LoadLevel(level);
    board.lm->SetGameState(GameState::Playing);
    board.Frame();
    Items::Item* pinwheel = board.field->GetItem(5, 5);
    if (!pinwheel || pinwheel->gameObject().name() != "Pinwheel") state.SkipWithError("no pinwheel at (5, 5)");
    state.ResumeTiming();
    board.lm->ActivateItem(pinwheel);
    int f = 0;
    for (; f < 60 * 30; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      board.Frame();
      us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      if (board.lm->movesRunning == 0 && !board.field->AnyFalling()) break;
    }
    frames += f + 1;
    if (f == 60 * 30) state.SkipWithError("the combination did not end in 30 s");
  }
  if (!us.empty()) {
    std::nth_element(us.begin(), us.begin() + static_cast<long>(us.size() / 2), us.end());
    state.counters["median_us"] = us[us.size() / 2];
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchCombination)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
