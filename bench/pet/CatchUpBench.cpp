// The catch-up of many dinos after a long absence: it counts whole intervals
// by division, so a year closed costs what a minute closed costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/PetWorld.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoIdle.h"
#include "pet/model/DinoManager.h"
#include "pet/model/PetClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/pet/PetTables.h"

namespace {

std::shared_ptr<DataTSV> Tables() {
  return benchsupport::DinoTables(100, {}, [](DataTSV& t) { t.auto_regen = {{0, 0, 0, 0, 0}, {1, 0, 50, 0.5f, 60}}; });
}

void BM_CatchUpHundredDinosAfterAYear(benchmark::State& state) {
  auto tables = Tables();
  const DateTime now = benchsupport::StartPetWorld(tables);
  GameData::gameData() = GameDataSO{};
  for (const auto& row : tables->dinos) {
    DinoData& d = GameData::dinoData().emplace_back(row);
    d.dinoAge = DinoAge::ADULT;
    d.autoregenActive = d.autoregenUnlocked = (row.dino_id % 2 == 0);
  }
  auto* manager = engine::SceneObject::Create("DinoManager")->AddComponent<DinoManager>();
  manager->DebugDinos = false;
  manager->Init();
  std::vector<DinoIdle*> idles;
  for (Dedu* d : manager->dinoList()) idles.push_back(d->idle());

  const DateTime yearAgo = now - TimeSpan::FromDays(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    int k = 0;
    for (DinoData& d : GameData::dinoData()) {
      d.energy = d.starvation = d.hygiene = d.mood = 150;
      // Each dino and need closed at its own second, so no two stamps agree.
      for (TimerData* t : {&d.energyTimer, &d.starvationTimer, &d.hygieneTimer, &d.moodTimer, &d.autoRegenTimer})
        t->SetDateTime(yearAgo - TimeSpan::FromSeconds(++k * 7));
    }
    engine::Engine::Get().RunFrame();  // lets the engine drop the cancelled invocations
    state.ResumeTiming();
    for (DinoIdle* idle : idles) idle->ResumeIdle();
    benchmark::DoNotOptimize(GameData::dinoData().front().energy);
  }
  engine::Engine::Shutdown();
  pet::SetClock(nullptr);
}
// Days closed: the cost must not grow with them.
BENCHMARK(BM_CatchUpHundredDinosAfterAYear)->Arg(365)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
