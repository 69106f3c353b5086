// Launch to "MainMenu" as a player meets it: real clocks, the embedded
// backend, frames paced at the game's 60 per second as the executable runs
// them. Reports the wall time (from the game's set-up to the home scene's
// activation) and the frames it took. Arg 0: the first launch (a fresh data
// folder, the stand-in player answers the age gate); arg 1: a second launch
// over the files of a first one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/GameApp.h"
#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
  bool reached = false;
  double ms = 0;
  long frames = 0;
};

// One launch in `dir`, stopped once the home scene is up (or after 10 s).
Launch RunLaunch(const std::filesystem::path& dir, bool answerAge) {
  Launch out;
  engine::Log::SetEcho(false);
  const auto start = Clock::now();
  app::GameOptions o;
  o.dataDir = dir.string();
  o.ephemeralBackend = true;
  app::GameApp::Configure(o);
  app::GameApp::Boot();
  if (answerAge) app::AddHeadlessPlayer(25);
  auto& eng = engine::Engine::Get();
  const auto giveUp = start + std::chrono::seconds(10);
  while (Clock::now() < giveUp) {
    if (benchsupport::InMainMenu()) {
      out.reached = true;
      break;
    }
    const auto frameStart = Clock::now();
    eng.RunFrame();
    ++out.frames;
    if (benchsupport::InMainMenu()) continue;  // counted as it activates, no pause after it
    const auto budget = std::chrono::duration<double>(1.0 / engine::Time::targetFrameRate());
    const auto spent = Clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  out.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  app::GameApp::Stop();
  return out;
}

void BM_LaunchToMainMenu(benchmark::State& state) {
  const bool second = state.range(0) != 0;
  double frames = 0, ms = 0;
  long launches = 0;
  for (auto _ : state) {
    benchsupport::OwnedDir dir("pet-bench-boot");
    if (second && !RunLaunch(dir.path, true).reached) return state.SkipWithError("the first launch did not reach MainMenu");
    Launch l = RunLaunch(dir.path, !second);
    if (!l.reached) return state.SkipWithError("the launch did not reach MainMenu");
    state.SetIterationTime(l.ms / 1000.0);
    frames += double(l.frames);
    ms += l.ms;
    ++launches;
  }
  state.counters["frames"] = frames / double(launches);
  state.counters["ms"] = ms / double(launches);
}
BENCHMARK(BM_LaunchToMainMenu)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
