// Writing and loading the save file with a few and with many dinos.
//   BM_SaveSync            a save done wholly on the main thread (serialise,
//                          write, flush, rename): what the pause, disable and
//                          quit writes cost, and what every save cost before
//                          the background writer
//   BM_SaveMainThread      the main thread's share of an early save now:
//                          serialise and hand over to the background writer
//   BM_SaveBackgroundWrite the writer thread's share: the atomic write alone
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "foundation/records/DinoData.h"
#include "foundation/save/GameData.h"
#include "foundation/save/GameDataWriter.h"
#include "platform/storage/AtomicFile.h"

namespace {

GameDataSO Record(int dinos) {
  GameDataSO r;
  r.accountData.roomSkinList = AccountData::StartRoomSkins();
  for (int i = 0; i < 40; ++i) r.equipmentData.itemList.push_back(ItemData(i));
  for (int i = 0; i < 18; ++i) r.equipmentData.emoteList.push_back(EmoteData(i));
  for (int i = 0; i < dinos; ++i) {
    DinoData d;
    d.ID = i;
    d.name = "Dino " + std::to_string(i);
    d.energyTimer.SetDateTime(DateTime::FromCivil(2024, 5, 6, 7, 8, 9));
    d.hatchTimer.SetDateTime(DateTime::FromCivil(2024, 5, 7, 7, 8, 9));
    r.dinoData.push_back(d);
  }
  return r;
}

std::filesystem::path File() {
  return std::filesystem::temp_directory_path() / ("bench-save-" + std::to_string(::getpid()) + ".pso");
}

void BM_SaveSync(benchmark::State& state) {
  GameDataSO record = Record(static_cast<int>(state.range(0)));
  auto path = File();
  for (auto _ : state) {
    bool ok = storage::WriteFileAtomic(path, GameData::Serialize(record));
    benchmark::DoNotOptimize(ok);
  }
  std::filesystem::remove(path);
}

void BM_SaveMainThread(benchmark::State& state) {
  GameDataSO record = Record(static_cast<int>(state.range(0)));
  auto path = File();
  {
    GameDataWriter writer;
    for (auto _ : state) writer.Post(path, GameData::Serialize(record));
    // Outside the timed loop: the writer's own cost is BM_SaveBackgroundWrite.
    writer.Wait();
    state.counters["disk_writes"] = writer.finishedWrites();
  }
  std::filesystem::remove(path);
}

void BM_SaveBackgroundWrite(benchmark::State& state) {
  const std::string bytes = GameData::Serialize(Record(static_cast<int>(state.range(0))));
  auto path = File();
  for (auto _ : state) {
    bool ok = storage::WriteFileAtomic(path, bytes);
    benchmark::DoNotOptimize(ok);
  }
  std::filesystem::remove(path);
}

void BM_SaveLoad(benchmark::State& state) {
  auto path = File();
  storage::WriteFileAtomic(path, GameData::Serialize(Record(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    GameDataSO live;
    auto bytes = storage::ReadFile(path);
    bool ok = bytes && GameData::Deserialize(*bytes, live);
    benchmark::DoNotOptimize(ok);
  }
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SaveSync)->Arg(3)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveMainThread)->Arg(3)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBackgroundWrite)->Arg(3)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoad)->Arg(3)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
