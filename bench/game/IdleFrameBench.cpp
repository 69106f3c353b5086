// The game's idle frame: boot to "MainMenu" as a returning player (the age
// already answered on an earlier launch, so no stand-in player runs), let the
// start-up settle, then time frames in which nothing happens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/GameApp.h"
#include "app/HeadlessPlayer.h"
#include "platform/engine/Engine.h"

namespace {

struct Game {
  std::shared_ptr<engine::SteppedFrameClock> frame = std::make_shared<engine::SteppedFrameClock>();
  std::shared_ptr<engine::SteppedWallClock> wall =
      std::make_shared<engine::SteppedWallClock>(std::chrono::system_clock::now());

  explicit Game(const std::filesystem::path& dir) {
    app::GameOptions o;
    o.dataDir = dir.string();
    o.ephemeralBackend = true;
    o.frameClock = frame;
    o.wallClock = wall;
    app::GameApp::Configure(o);
    app::GameApp::Boot();
  }
  ~Game() { app::GameApp::Stop(); }
  void Step() {
    frame->Advance(1.0 / 60);
    wall->Advance(std::chrono::duration<double>(1.0 / 60));
    engine::Engine::Get().RunFrame();
  }
  // Steps with a short real pause, for start-up work that waits on the
  // embedded backend.
  bool RunToMainMenu() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (engine::Engine::Get().activeScene().name == "MainMenu") return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

std::filesystem::path TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "pet-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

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
