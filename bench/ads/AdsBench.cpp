// One placement check with ten script variables: push into v and
// sessionOnly, the script's shouldShowAd, pull back (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "libs/Ads/RemoteControl/LuaAdConfiguration.h"
#include "platform/storage/PreferenceStore.h"

using namespace ZNT::Ads::RemoteControl;

static void BM_ShouldShowAdTenVariables(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "bench-ads";
  std::filesystem::create_directories(dir);
  storage::PreferenceStore::Open(dir / "prefs.sqlite");
  {
    LuaPlayerPrefsVariableSet set("lua");
    for (int i = 0; i < 10; ++i)
      static_cast<LuaNumber*>(set.LazyGetValue("counter" + std::to_string(i), LuaKind::Number))->SetPrefs(i);
    LuaAdConfiguration config(R"(
      v = {} sessionOnly = {}
      function shouldShowAd()
        v.counter0 = v.counter0 + 1
        return v.counter1 >= 1 and (sessionOnly.counter2 or 0) == 0
      end)",
                              set);
    for (auto _ : state) benchmark::DoNotOptimize(config.ShouldShowAd());
  }
  storage::PreferenceStore::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ShouldShowAdTenVariables)->Unit(benchmark::kMicrosecond);

// An endless loop from its start to the budget's end (target: within 10 ms).
static void BM_EndlessLoopStopped(benchmark::State& state) {
  LuaSandbox sandbox;
  for (auto _ : state) benchmark::DoNotOptimize(sandbox.Run("while true do end"));
}
BENCHMARK(BM_EndlessLoopStopped)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
