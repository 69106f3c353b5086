#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {
struct Ticker : Component {
  int n = 0;
  void Update() override { ++n; }
};
struct Looper : Component {
  Routine Loop() {
    for (;;) co_await NextFrame{};
  }
};

struct EngineScope {
  std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
  EngineScope() { Engine::Create({clock, std::make_shared<SteppedWallClock>()}); }
  ~EngineScope() { Engine::Shutdown(); }
  void Frame() {
    clock->Advance(1.0 / 60);
    Engine::Get().RunFrame();
  }
};
}  // namespace

// One frame of 10,000 components with an update hook; items = components.
static void BM_FrameWithUpdates(benchmark::State& state) {
  EngineScope scope;
  const int n = 10000;
  for (int i = 0; i < n; ++i) SceneObject::Create("t")->AddComponent<Ticker>();
  scope.Frame();
  for (auto _ : state) scope.Frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithUpdates)->Unit(benchmark::kMicrosecond);

// One frame resuming 10,000 routines; items = routine resumes.
static void BM_RoutineResumes(benchmark::State& state) {
  EngineScope scope;
  const int n = 10000;
  auto* host = SceneObject::Create("h")->AddComponent<Looper>();
  for (int i = 0; i < n; ++i) host->StartRoutine(host->Loop());
  scope.Frame();
  for (auto _ : state) scope.Frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);

static void BM_RefCheck(benchmark::State& state) {
  EngineScope scope;
  Ref<Ticker> r = SceneObject::Create("t")->AddComponent<Ticker>();
  for (auto _ : state) {
    bool alive = static_cast<bool>(r);
    benchmark::DoNotOptimize(alive);
  }
}
BENCHMARK(BM_RefCheck);

// N objects made by an Update and destroyed in that frame, before any of
// them starts (a burst of effects thrown away, a pool dropped); the cost per
// object should not grow with N. items = objects.
namespace {
struct Spawner : Component {
  int n = 0;
  std::vector<SceneObject*> made;
  void Update() override {
    made.resize(static_cast<size_t>(n));
    for (auto& o : made) {
      o = SceneObject::Create("t");
      o->AddComponent<Ticker>();
    }
    for (SceneObject* o : made) Destroy(o);
  }
};
}  // namespace

static void BM_DestroyInCreationFrame(benchmark::State& state) {
  EngineScope scope;
  const int n = static_cast<int>(state.range(0));
  auto* spawner = SceneObject::Create("spawner")->AddComponent<Spawner>();
  scope.Frame();  // the spawner starts
  spawner->n = n;
  for (auto _ : state) scope.Frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_object"] =
      benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyInCreationFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
