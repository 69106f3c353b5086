// One chest roll and its grant, with a row that drops every kind.
#include <benchmark/benchmark.h>

#include <memory>

#include "economy/ShopManager.h"
#include "foundation/tables/TSV.h"
#include "home/popups/ChestRoll.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Random.h"

namespace {

chest_tsv Row() {
  chest_tsv r;
  r.chest_id = 1;
  r.soft_prize = {10, 20};
  r.hard_prize = {1, 3};
  r.item_prize = {1, 2, 3, 4};
  r.item_prize_chance = {5, 3, 0, 2};
  r.item_amount = {2, 6};
  r.emote_prize = {1, 2};
  r.emote_prize_chance = {1, 1};
  r.emote_amount = {1, 3};
  r.powerup_prize = {0, 10, 11};
  r.powerup_amount = {1, 3};
  return r;
}

void BM_ChestRollAndGrant(benchmark::State& state) {
  engine::Random::InitState(7);
  const chest_tsv row = Row();
  UI::Popups::ChestRollInventory inv;
  inv.itemAvailable = [](int id) { return id != 3; };
  inv.emoteAvailable = [](int) { return true; };
  inv.itemKnown = [](int) { return true; };
  inv.emoteKnown = [](int) { return true; };
  // The prizes exist, so every grant lands on a real record.
  auto tables = std::make_shared<DataTSV>();
  for (int id = 1; id <= 4; ++id) {
    item_tsv item;
    item.item_id = id;
    tables->items.push_back(item);
  }
  for (int id = 1; id <= 2; ++id) {
    emote_tsv emote;
    emote.emote_id = id;
    tables->emotes.push_back(emote);
  }
  tables->items.Reindex();
  tables->emotes.Reindex();
  TSV::SetData(tables);
  EquipmentManager equipment;
  equipment.Init();
  ShopManager shop;
  // The shop's debug log line per credit is not part of the roll's cost.
  shop.DebugMode = false;
  equipment.DebugMode = false;
  for (auto _ : state) {
    auto rewards = UI::Popups::RollChestRewards(row, 3, inv);
    UI::Popups::GrantChestRewards(rewards, equipment, &shop);
    benchmark::DoNotOptimize(rewards.data());
  }
}
BENCHMARK(BM_ChestRollAndGrant);

}  // namespace

BENCHMARK_MAIN();
