// The daily hot-deal renewal as the shop runs it: a table of 1,000 hot-deal
// rows (item, emote and chest rows), the inventory's availability tests and
// six slots filled, with the shop's logging off as in a release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/PetWorld.h"
#include "economy/ShopManager.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "pet/equipment/EquipmentManager.h"

namespace {

// Fills the tables in the callback given to DinoTables: 40 items and 40 emotes with ids 0 to 39,
// then the shop rows that refer to them by id.
std::shared_ptr<DataTSV> HotDealTables(int rows) {
  return benchsupport::DinoTables(1, {}, [rows](DataTSV& t) {
    for (int id = 0; id < 40; ++id) {
      item_tsv item;
      item.item_id = id;
      item.item_shard_cost = 50;
      t.items.push_back(item);
      emote_tsv emote;
      emote.emote_id = id;
      emote.emote_shard_cost = 50;
      t.emotes.push_back(emote);
    }
    for (int i = 0; i < rows; ++i) {
      shop_tsv r;
      r.shop_id = "deal_" + std::to_string(i);
      r.currency_type = CurrencyType::HARD;
      r.cost_money = 15;
      // The row kind cycles with i % 3, so 1,000 rows give 334 item, 333 emote and 333 chest rows.
      switch (i % 3) {
        case 0:
          // The modulo keeps ids within the 40 made above: row 36 lists items 36 to 39, then 0 to
          // 5.
          for (int k = 0; k < 10; ++k) r.item_id.push_back((i + k) % 40);
          r.item_shard_amount = {20};
          break;
        case 1:
          for (int k = 0; k < 5; ++k) r.emote_id.push_back((i + k) % 40);
          r.emote_shard_amount = {15};
          break;
        default: r.chest_id = {1, 1}; break;
      }
      t.shop.push_back(r);
    }
  });
}

void BM_RenewSixHotDealsFrom1000Rows(benchmark::State& state) {
  benchsupport::StartPetWorld(HotDealTables(1000));
  // Game data is static and outlives a run, so each run starts from a fresh record.
  GameData::gameData() = GameDataSO{};
  GameData::equipmentData().Init();
  auto* clock = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  // A fixed start date keeps the renewal independent of the day the benchmark runs.
  clock->serverTime = DateTime::FromCivil(2025, 6, 1, 12, 0, 0);
  auto* inventory = engine::SceneObject::Create("EquipmentManager")->AddComponent<EquipmentManager>();
  inventory->Init();
  auto* shop = engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
  shop->DebugMode = false;
  shop->Init();
  for (auto _ : state) {
    shop->RefreshHotDeals(true);
    benchmark::DoNotOptimize(GameData::accountData().hotDealList.data());
  }
  // Checked after the loop, outside the measured time. The list must hold exactly six after many
  // renewals, so one that grew with each renewal would fail as well.
  if (GameData::accountData().hotDealList.size() != 6) state.SkipWithError("fewer than six deals");
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RenewSixHotDealsFrom1000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
