// 1,000 running float tweens stepped for one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/Tween.h"

namespace {

void BM_StepThousandFloatTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    // endless yoyo loops, so every frame steps all of them
    tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i), 1.0f)
        .SetEase(tween::Ease::OutBack)
        .SetLoops(-1, tween::LoopType::Yoyo);
  }
  tween::Update(0.0f, 0.0f);  // start values read once, outside the timing
  for (auto _ : state) {
    tween::Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
  tween::Clear();
}
BENCHMARK(BM_StepThousandFloatTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
