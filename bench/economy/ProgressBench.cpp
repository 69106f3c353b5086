// The daily-task hook a minigame calls every frame, which must not allocate,
// and the season-pass tab built for a season of 100 tiers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <fmt/format.h>

#include "bench/support/QuietEngine.h"
#include "economy/DailyTasksManager.h"
#include "economy/DazeRediManager.h"
#include "economy/DazerediShopPanel.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// Counts every allocation of the program, so a hook that allocates shows.
// The replacement pair is malloc and free on both sides.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void StartEngine() {
  benchsupport::StartQuietEngine();
  GameData::gameData() = GameDataSO{};
  auto* clock = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  clock->serverTime = DateTime::FromCivil(2027, 5, 4, 12);
}

// A day as the shipped file makes it: a food, a toilet and a play-time task
// and the all-done one, with the play time third in the list.
const char* kTasks = R"({"daily_task_list":[
 {"task_id":0,"task_type":0,"requirement_id":[-1],"requirement_value":1},
 {"task_id":1,"task_type":1,"requirement_id":[-1],"requirement_value":3},
 {"task_id":6,"task_type":3,"requirement_id":[-1],"requirement_value":1},
 {"task_id":9,"task_type":4,"requirement_id":[0,3],"requirement_value":100000},
 {"task_id":10,"task_type":5,"requirement_id":[2],"requirement_value":30}]})";

void BM_AddMinigamePlayTime(benchmark::State& state) {
  StartEngine();
  auto* tasks = engine::SceneObject::Create("DailyTasksManager")->AddComponent<DailyTasksManager>();
  tasks->DebugMode = false;
  tasks->InitWith(kTasks);
  auto& list = GameData::accountData().dailyTasks;
  list.clear();
  for (int id : {1, 6, 9, 0}) {
    DailyTaskData t;
    t.task_id = id;
    t.requirement_id = id == 9 ? 0 : -1;
    list.push_back(t);
  }
  const long before = g_allocations.load();
  for (auto _ : state) {
    tasks->AddMinigamePlayTime(0, 1.0f / 60.0f);
    if (list[2].requirement_value > 1000) list[2].requirement_value = 0;
  }
  const long allocations = g_allocations.load() - before;
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations != 0) state.SkipWithError("the per-frame hook allocated");
  benchmark::DoNotOptimize(list[2].requirement_value);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_AddMinigamePlayTime);

std::string SeasonOf(int tiers) {
  std::string list;
  for (int i = 1; i <= tiers; ++i)
    list += fmt::format(
        R"({}{{"tier_id":{},"points_required":{},"rewards_free":{{"reward_soft":{}}},"rewards_premium":{{"reward_chest":1}}}})",
        i == 1 ? "" : ",", i, i * 40, i * 10);
  return fmt::format(R"({{"dino_pass":[{{"dazeredi_id":1,"premium_hard_cost":300,"premium_bonus":0.25,)"
                     R"("dazeredi_start_date":"01/01/2027 00:00:00","dazeredi_end_date":"01/01/2028 00:00:00",)"
                     R"("dazeredi_tiers":[{}]}}]}})",
                     list);
}

void BM_BuildSeasonTab100Tiers(benchmark::State& state) {
  StartEngine();
  auto* pass = engine::SceneObject::Create("DazeRediManager")->AddComponent<DazeRediManager>();
  pass->DebugMode = false;
  pass->InitWith(SeasonOf(100));
  pass->AddPoints(1234);
  engine::SceneObject* canvas = ui::CreateUiObject("Canvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  for (auto _ : state) {
    engine::SceneObject* panel = ui::CreateUiObject("SeasonTab", canvas);
    DazerediShopPanel* tab = DazerediShopPanel::Build(*panel);
    benchmark::DoNotOptimize(tab->dazerediBoxes.size());
    state.PauseTiming();
    if (tab->dazerediBoxes.size() != 100) state.SkipWithError("the tab has not 100 rows");
    engine::DestroyImmediate(panel);
    state.ResumeTiming();
  }
  engine::Engine::Shutdown();
}
// Tearing a tab down costs far more than building it: a fixed count of builds.
BENCHMARK(BM_BuildSeasonTab100Tiers)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
