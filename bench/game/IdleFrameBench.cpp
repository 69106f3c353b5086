// The game's idle frame: boot to "MainMenu" as a returning player (the age
// already answered on an earlier launch, so no stand-in player runs), let the
// start-up settle, then time frames in which nothing happens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "platform/engine/Engine.h"

namespace {

using benchsupport::TempDir;
using Game = benchsupport::SteppedGame;

}  // namespace

// Arg 1 keeps the stand-in player (it answers the age gate) on the second
// launch too, for comparison.
static void BM_MainMenuIdleFrame(benchmark::State& state) {
  auto dir = TempDir();
  {
    Game first(dir);
    app::AddHeadlessPlayer(25);
    if (!first.RunToMainMenu()) {
      state.SkipWithError("first launch did not reach MainMenu");
      return;
    }
    for (int i = 0; i < 120; ++i) first.Step();
  }
  {
    Game game(dir);
    if (state.range(0)) app::AddHeadlessPlayer(25);
    if (!game.RunToMainMenu()) {
      state.SkipWithError("second launch did not reach MainMenu");
      return;
    }
    for (int i = 0; i < 600; ++i) game.Step();
    for (auto _ : state) game.Step();
    state.counters["objects"] = double(engine::Engine::Get().objectCount());
    state.counters["components"] = double(engine::FindObjectsOfType<engine::Component>(true).size());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_MainMenuIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
