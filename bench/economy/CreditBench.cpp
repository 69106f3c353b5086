// One credit as the game pays it out: the balance changes and three
// listeners (the top bar's soft and hard labels and a fly-in) hear of it,
// with the shop's logging off as in a release build.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/QuietEngine.h"
#include "economy/ShopManager.h"
#include "foundation/save/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

void BM_CreditWithThreeListeners(benchmark::State& state) {
  benchsupport::StartQuietEngine();
  GameData::gameData() = GameDataSO{};
  auto* shop = engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
  shop->Init();
  shop->DebugMode = false;
  int soft = 0, hard = 0, flyIns = 0;
  int ids[] = {
      ShopManager::BalanceChangedEvent.Add([&](int d, CurrencyType c) {
        if (c == CurrencyType::SOFT) soft += d;
      }),
      ShopManager::BalanceChangedEvent.Add([&](int d, CurrencyType c) {
        if (c == CurrencyType::HARD) hard += d;
      }),
      ShopManager::BalanceChangedEvent.Add([&](int d, CurrencyType) {
        if (d > 0) ++flyIns;
      }),
  };
  for (auto _ : state) {
    shop->CreditBalance(1, CurrencyType::SOFT);
    if ((flyIns & 0xFFFFF) == 0) GameData::accountData().soft = 0;  // far from overflow
  }
  benchmark::DoNotOptimize(soft + hard + flyIns);
  for (int id : ids) ShopManager::BalanceChangedEvent.Remove(id);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_CreditWithThreeListeners);

}  // namespace
