// The home's costs: one idle frame with every screen built and the active
// dino present (back to back, with a frame's pause between frames as the
// 60 fps loop runs them, beside the same paced loop with empty frames, and
// with the caches emptied between frames),
// loading the home scene, the carousel's nearest-page step with 100 pages,
// and the allocations per frame of a 40-icon reward fly-in once its pool
// exists.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <time.h>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "home/shell/ItemView.h"
#include "home/shell/MenuController.h"
#include "home/shell/TopMenuController.h"
#include "pet/model/ActiveDino.h"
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

// One game in the home, with the tutorials behind it, for the whole program.
struct Home {
  benchsupport::OwnedDir dir{"pet-bench-home"};
  benchsupport::SteppedGame game{dir.path};
  bool ready = false;

  Home() {
    app::AddHeadlessPlayer(25);
    if (!game.RunToMainMenu()) return;
    PlayerSettings::MainTutorialStep(100);
    SceneManagerHelper::LoadMainMenu();
    for (int i = 0; i < 10; ++i) Step();
    ready = game.RunUntil([] { return MenuController::Instance() != nullptr && ActiveDino::dino() != nullptr; });
    for (int i = 0; i < 600; ++i) Step();
  }
  void Step() { game.Step(); }
};

// Made on first use and stopped in main, before the process exits: a game
// left to static destruction would outlive the thread-local state its
// shutdown still reaches.
std::unique_ptr<Home> g_home;

Home& TheHome() {
  if (!g_home) g_home = std::make_unique<Home>();
  return *g_home;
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

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The same frame with the rest of a 60 Hz frame asleep between frames, as
// the executable's loop runs it: each frame starts with what the other
// threads and processes left in the caches. The time is the frame's own
// (the pause is not counted); cpu_us_per_frame is the main thread's CPU
// time in it, which other processes' load does not inflate.
void BM_HomeIdleFramePaced(benchmark::State& state) {
  Home& home = TheHome();
  if (!home.ready) return state.SkipWithError("the home did not come up");
  double cpu = 0.0;
  long frames = 0;
  const double loopStart = ThreadCpuSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    home.Step();
    cpu += ThreadCpuSeconds() - cpuStart;
    const auto spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    ++frames;
    const auto budget = std::chrono::duration<double>(1.0 / 60);
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  state.counters["cpu_us_per_frame"] = frames ? cpu * 1e6 / double(frames) : 0.0;
  // The whole loop's, the pauses and the wake-ups included: what the
  // executable's main thread spends a frame, to read beside the sleep-only
  // loop below.
  state.counters["loop_cpu_us_per_frame"] = frames ? (ThreadCpuSeconds() - loopStart) * 1e6 / double(frames) : 0.0;
}
BENCHMARK(BM_HomeIdleFramePaced)->UseManualTime()->Iterations(360)->Unit(benchmark::kMicrosecond);

// The paced loop above with no frame in it: what pausing and waking 60
// times a second costs the thread on this machine under its present load.
// The paced frame's loop_cpu_us_per_frame less this one's is the frame's
// own share.
void BM_IdleSleepPaced(benchmark::State& state) {
  long frames = 0;
  const double loopStart = ThreadCpuSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    ++frames;
    const auto budget = std::chrono::duration<double>(1.0 / 60);
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  state.counters["loop_cpu_us_per_frame"] = frames ? (ThreadCpuSeconds() - loopStart) * 1e6 / double(frames) : 0.0;
}
BENCHMARK(BM_IdleSleepPaced)->UseManualTime()->Iterations(360)->Unit(benchmark::kMicrosecond);

// The same frame after 64 MB were written between frames, so it starts with
// nothing of its own in any cache: what the paced frame costs on a busy
// machine, without the other processes' noise. Under callgrind's cache
// simulation (--cache-sim=yes --LL=8388608,16,64
// --toggle-collect='*ColdFrame*') the frame's last-level misses
// count the memory lines it touches, the same from run to run.
// Out of line so that a cache simulation can collect this call alone
// (--toggle-collect='*ColdFrame*').
[[gnu::noinline]] void ColdFrame(Home& home) { home.Step(); }

void BM_HomeIdleFrameCold(benchmark::State& state) {
  Home& home = TheHome();
  if (!home.ready) return state.SkipWithError("the home did not come up");
  static std::vector<char> other(64u << 20);
  for (auto _ : state) {
    ColdFrame(home);
    state.PauseTiming();
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
    benchmark::ClobberMemory();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HomeIdleFrameCold)->Iterations(120)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_home.reset();
  benchmark::Shutdown();
  return 0;
}
