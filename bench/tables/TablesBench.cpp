// A table lookup by id and a content-lock query, on the game's own data.
#include <benchmark/benchmark.h>

#include "foundation/ContentLimitingSystem.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/DateText.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Resources.h"

namespace {

// Times single lookups in the game's tables and single queries to the content gate. The lookup
// benchmarks share one DataTSV, read from the content folder on the first call and kept until the
// process exits, so loading stays outside their timed loops. The gate benchmarks use a fixture
// that starts an engine, pins the time and feeds in three events before the queries run.
const DataTSV& Tables() {
  static const DataTSV* data = [] {
    storage::Resources::SetRoot(std::string(PET_SOURCE_DIR) + "/content");
    auto* d = new DataTSV();
    d->LoadFromResources();
    return d;
  }();
  return *data;
}

void BM_ItemLookupById(benchmark::State& state) {
  const DataTSV& data = Tables();
  int id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data.items.Find(id));
    // 7 and 48 share no factor, so every id from 0 to 47 comes up once before the cycle repeats:
    // 0, 7 and on to 42, then 1.
    id = (id + 7) % 48;  // hits and misses
  }
}
BENCHMARK(BM_ItemLookupById);

void BM_ShopLookupById(benchmark::State& state) {
  const DataTSV& data = Tables();
  const std::string ids[] = {"soft_0", "sp_rise_3", "deal_chest_golden", "sp_missing"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data.shop.Find(ids[i]));
    i = (i + 1) & 3;
  }
}
BENCHMARK(BM_ShopLookupById);

class LockFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    engine::Engine::Create();
    // Falls inside the first two events (2025 to 2027 and 2026 to 2028) and before the third,
    // which starts in 2027.
    now_ = DateText::FromCivil(2026, 1, 15);
    ContentLimitingSystem::SetNowTicks([this] { return now_; });
    ContentLimitingSystem::SetRequestServerTime([] {});
    gate_ = ContentLimitingSystem::Init();
    // Three overlapping events shaped like the shipped file.
    std::string json = R"({"events":[)";
    for (int e = 0; e < 3; ++e) {
      if (e) json += ',';
      json += R"({"start_time":)" + std::to_string(DateText::FromCivil(2025 + e, 1, 1)) + R"(,"end_time":)" +
              std::to_string(DateText::FromCivil(2027 + e, 1, 1)) +
              R"(,"items":[24,25,29,28,32,39],"emotes":[5,11,17],"room_skins":[66,67,68,69,70,71,72,73],)"
              R"("shop":["sp_battle_0","sp_battle_3","sp_battle_7"]})";
    }
    json += "]}";
    gate_->InitEvents(json);
  }
  void TearDown(const benchmark::State&) override {
    // The clock callback captures this fixture, so it must not outlive it.
    ContentLimitingSystem::SetNowTicks(nullptr);
    ContentLimitingSystem::SetRequestServerTime(nullptr);
    engine::Engine::Shutdown();
  }
  ContentLimitingSystem* gate_ = nullptr;
  int64_t now_ = 0;
};

BENCHMARK_F(LockFixture, ItemQuery)(benchmark::State& state) {
  int id = 20;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gate_->IsAllowed(id, SpecialEventObjectType::ITEM));
    // Walks the 21 ids from 20 to 40, six of them listed in the events.
    id = id == 40 ? 20 : id + 1;
  }
}

BENCHMARK_F(LockFixture, ShopQuery)(benchmark::State& state) {
  const std::string ids[] = {"sp_battle_3", "sp_rise_3"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gate_->IsAllowed(ids[i], SpecialEventObjectType::SHOP_OFFER));
    i ^= 1;
  }
}

}  // namespace

BENCHMARK_MAIN();
