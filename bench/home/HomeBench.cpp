// The home's costs: one idle frame with every screen built and the active
// dino present, loading the home scene, the carousel's nearest-page step
// with 100 pages, and the allocations per frame of a 40-icon reward fly-in
// once its pool exists.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>

#include "app/GameApp.h"
#include "app/HeadlessPlayer.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "home/ItemView.h"
#include "home/MenuController.h"
#include "home/TopMenuController.h"
#include "pet/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

// The replaced pair works on malloc and free; the compiler's check cannot
// see that they belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

std::filesystem::path TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "pet-bench-home-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

// One game in the home, with the tutorials behind it, for the whole program.
struct Home {
  std::filesystem::path dir = TempDir();
  std::shared_ptr<engine::SteppedFrameClock> frame = std::make_shared<engine::SteppedFrameClock>();
  std::shared_ptr<engine::SteppedWallClock> wall =
      std::make_shared<engine::SteppedWallClock>(std::chrono::system_clock::now());
  bool ready = false;

  Home() {
    app::GameOptions o;
    o.dataDir = dir.string();
    o.ephemeralBackend = true;
    o.frameClock = frame;
    o.wallClock = wall;
    app::GameApp::Configure(o);
    app::GameApp::Boot();
    app::AddHeadlessPlayer(25);
    if (!RunUntil([] { return engine::Engine::Get().activeScene().name == "MainMenu"; })) return;
    PlayerSettings::MainTutorialStep(100);
    SceneManagerHelper::LoadMainMenu();
    for (int i = 0; i < 10; ++i) Step();
    ready = RunUntil([] { return MenuController::Instance() != nullptr && ActiveDino::dino() != nullptr; });
    for (int i = 0; i < 600; ++i) Step();
  }
  ~Home() {
    app::GameApp::Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Step() {
    frame->Advance(1.0 / 60);
    wall->Advance(std::chrono::duration<double>(1.0 / 60));
    engine::Engine::Get().RunFrame();
  }
  template <class P>
  bool RunUntil(P pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (pred()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

Home& TheHome() {
  static Home home;
  return home;
}

void BM_HomeIdleFrame(benchmark::State& state) {
  Home& home = TheHome();
  if (!home.ready) return state.SkipWithError("the home did not come up");
  g_allocations = 0;
  g_counting = true;
  long frames = 0;
  for (auto _ : state) {
    home.Step();
    ++frames;
  }
  g_counting = false;
  state.counters["allocs_per_frame"] = double(g_allocations.load()) / double(frames);
  state.counters["objects"] = double(engine::Engine::Get().objectCount());
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMicrosecond);

// The scene build and wake, as the asynchronous load runs it when it activates.
void BM_LoadHomeScene(benchmark::State& state) {
  Home& home = TheHome();
  if (!home.ready) return state.SkipWithError("the home did not come up");
  for (auto _ : state) {
    engine::Engine::Get().LoadSceneImmediate("MainMenu");
    home.Step();  // every component of the scene starts
  }
}
BENCHMARK(BM_LoadHomeScene)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CarouselNearestPage100(benchmark::State& state) {
  Home& home = TheHome();
  if (!home.ready) return state.SkipWithError("the home did not come up");
  engine::SceneObject* list = ui::CreateUiObject("BenchList", nullptr);
  engine::SceneObject* content = ui::CreateUiObject("Content", list);
  ui::GetRectTransform(content)->SetSizeDelta({300.0f * 100, 300.0f});
  for (int i = 0; i < 100; ++i) ui::CreateUiObject("Page" + std::to_string(i), content);
  auto* scroll = list->AddComponent<ui::ScrollRect>();
  scroll->content = ui::GetRectTransform(content);
  auto* view = list->AddComponent<ItemView>();
  view->_itemSize = 300.0f;
  view->UpdateActiveItems();
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 14000.0f ? -14000.0f : x + 137.0f;
    ui::GetRectTransform(content)->SetAnchoredPositionX(x);
    benchmark::DoNotOptimize(view->CurrentPage());
  }
  engine::DestroyImmediate(list);
}
BENCHMARK(BM_CarouselNearestPage100)->Unit(benchmark::kNanosecond);

// Frames of 40 icons in flight, after the pool was built when the top bar started.
void BM_FlyIn40Icons(benchmark::State& state) {
  Home& home = TheHome();
  if (!home.ready) return state.SkipWithError("the home did not come up");
  UI::Animations::CoinsAnimation* coins = TopMenuController::Instance()->coinsAnimation.get();
  if (!coins || coins->poolSize() < 40) return state.SkipWithError("no icon pool");
  long frames = 0, allocations = 0, baseline = 0;
  for (auto _ : state) {
    state.PauseTiming();
    coins->DOAnimateShards({540.0f, 900.0f}, 50);
    const size_t flying = coins->iconsInFlight();
    home.Step();  // the flights' first frame sets their start values
    state.ResumeTiming();
    g_allocations = 0;
    g_counting = true;
    long inFlight = 0;
    while (coins->iconsInFlight() > 0 && inFlight < 240) {
      home.Step();
      ++inFlight;
    }
    g_counting = false;
    frames += inFlight;
    allocations += g_allocations.load();
    // The same number of frames with nothing flying: the engine's own share.
    g_allocations = 0;
    g_counting = true;
    for (long i = 0; i < inFlight; ++i) home.Step();
    g_counting = false;
    baseline += g_allocations.load();
    if (flying != 40) state.SkipWithError("not 40 icons");
  }
  state.counters["frames"] = double(frames);
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
  state.counters["idle_allocs_per_frame"] = frames ? double(baseline) / double(frames) : 0.0;
  state.counters["flyin_allocs_per_frame"] = frames ? double(allocations - baseline) / double(frames) : 0.0;
}
BENCHMARK(BM_FlyIn40Icons)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
