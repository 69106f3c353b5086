// Cost of one end-of-frame commit of the preference store.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/storage/PreferenceStore.h"

namespace fs = std::filesystem;
using storage::PreferenceStore;

// Times Commit alone, with 100 of 1000 saved keys changed before each call while the clock is
// paused. The store lives in its own temporary folder and is closed before that folder is removed.
static void BM_Commit100ChangedKeys(benchmark::State& state) {
  std::string tmpl = (fs::temp_directory_path() / "pet-bench-XXXXXX").string();
  fs::path dir = ::mkdtemp(tmpl.data());
  PreferenceStore::Open(dir / "prefs.sqlite");
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back(fmt::format("key_{}", i));
  for (const auto& k : keys) PreferenceStore::SetInt(k, 0);
  PreferenceStore::Save();
  int round = 1;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) {
      // Round 1 changes keys 100 to 199, and round 10 wraps to 0 to 99.
      const std::string& k = keys[static_cast<size_t>((round * 100 + i) % 1000)];
      if (i % 3 == 0)
        PreferenceStore::SetString(k, fmt::format("v{}", round));
      else
        PreferenceStore::SetInt(k, round);
    }
    // The new number makes each value differ from the one its key held ten rounds before.
    ++round;
    state.ResumeTiming();
    PreferenceStore::Commit();
  }
  PreferenceStore::Close();
  fs::remove_all(dir);
}
BENCHMARK(BM_Commit100ChangedKeys)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
