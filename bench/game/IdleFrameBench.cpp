// The game's idle frame: boot to "MainMenu" as a returning player (the age
// already answered on an earlier launch, so no stand-in player runs), let the
// start-up settle, then time frames in which nothing happens.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/GameApp.h"
#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "platform/engine/Engine.h"

namespace {

using Game = benchsupport::SteppedGame;

}  // namespace

// Arg 1 keeps the stand-in player (it answers the age gate) on the second
// launch too, for comparison.
static void BM_MainMenuIdleFrame(benchmark::State& state) {
  benchsupport::OwnedDir owned("pet-bench");
  const auto& dir = owned.path;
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
}
BENCHMARK(BM_MainMenuIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

namespace {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The executable's loop: a frame, then a sleep for what is left of 1/60 s.
void PacedFrame() {
  const auto start = std::chrono::steady_clock::now();
  engine::Engine::Get().RunFrame();
  const auto budget = std::chrono::duration<double>(1.0 / 60);
  const auto spent = std::chrono::steady_clock::now() - start;
  if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

}  // namespace

// The same idle home as the game runs it: real clocks, 60 frames a second
// with the rest of each frame asleep, so every frame starts with cold caches
// and whatever the other threads did meanwhile. Six seconds (360 frames) a
// run; the figure is the main thread's CPU time per frame (its sleeps cost
// only their system calls), in "cpu" and in main_thread_us_per_frame.
static void BM_MainMenuIdleFramePaced(benchmark::State& state) {
  benchsupport::OwnedDir owned("pet-bench");
  {
    Game first(owned.path);
    app::AddHeadlessPlayer(25);
    if (!first.RunToMainMenu()) return state.SkipWithError("first launch did not reach MainMenu");
    for (int i = 0; i < 120; ++i) first.Step();
  }
  app::GameOptions o;
  o.dataDir = owned.path.string();
  o.ephemeralBackend = true;
  app::GameApp::Configure(o);
  app::GameApp::Boot();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!benchsupport::InMainMenu() && std::chrono::steady_clock::now() < deadline) PacedFrame();
  if (!benchsupport::InMainMenu()) {
    app::GameApp::Stop();
    return state.SkipWithError("second launch did not reach MainMenu");
  }
  for (int i = 0; i < 300; ++i) PacedFrame();  // the start-up's last work settles
  const double cpuStart = ThreadCpuSeconds();
  long frames = 0;
  for (auto _ : state) {
    PacedFrame();
    ++frames;
  }
  const double cpu = ThreadCpuSeconds() - cpuStart;
  state.counters["main_thread_us_per_frame"] = frames ? cpu * 1e6 / double(frames) : 0.0;
  app::GameApp::Stop();
}
BENCHMARK(BM_MainMenuIdleFramePaced)->Iterations(360)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
