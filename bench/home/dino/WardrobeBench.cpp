// The wardrobe's costs with 100 items and 100 emotes in the inventory:
// building its entries (one page copy each; budget under 5 ms) and one frame
// of the open wardrobe with 100 item pages in its carousel, a page change in
// each (under 200 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/PetWorld.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/dino/EquipmentScreen.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/equipment/EquipmentSelectionController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace {

using UI::Equipment::EquipmentSelectionController;

constexpr int kEntries = 100;
std::shared_ptr<engine::SteppedFrameClock> g_clock;

void Frame() {
  g_clock->Advance(1.0 / 60);
  engine::Engine::Get().RunFrame();
}

void StartWardrobeWorld() {
  auto tables = benchsupport::DinoTables(1, {}, [](DataTSV& t) {
    for (int id = 0; id < kEntries; ++id) {
      item_tsv item;
      item.item_id = id;
      item.item_type = ItemType::HEAD;
      item.item_gearscore = static_cast<float>(id % 7);
      item.item_shard_cost = 10;
      t.items.push_back(item);
      emote_tsv emote;
      emote.emote_id = id;
      emote.emote_type = static_cast<EmoteType>(id % 3);
      emote.emote_shard_cost = 10;
      t.emotes.push_back(emote);
    }
  });
  engine::Log::SetEcho(false);
  engine::EngineOptions o;
  o.frameClock = g_clock = std::make_shared<engine::SteppedFrameClock>();
  o.wallClock = std::make_shared<engine::SteppedWallClock>();
  engine::Engine::Create(o);
  TSV::SetData(tables);
  const DateTime now = DateTime::FromCivil(2025, 6, 1, 12, 0, 0);
  pet::SetClock([now] { return now; });
  GameData::gameData() = GameDataSO{};
  GameData::equipmentData().Init();
  GameData::dinoData().emplace_back(tables->dinos.front()).dinoAge = DinoAge::CHILD;
  engine::SceneObject::Create("EquipmentManager")->AddComponent<EquipmentManager>()->Init();
  auto* dinos = engine::SceneObject::Create("DinoManager")->AddComponent<DinoManager>();
  dinos->DebugDinos = false;
  dinos->Init();
  dinos->InitActiveHero();
  UI::Equipment::RegisterEquipmentItemTemplate();
}

void StopWorld() {
  engine::Engine::Shutdown();
  pet::SetClock(nullptr);
}

void BM_BuildWardrobeEntries(benchmark::State& state) {
  StartWardrobeWorld();
  size_t built = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneObject* root = ui::CreateUiObject("Wardrobe", nullptr);
    auto* controller = root->AddComponent<EquipmentSelectionController>();
    engine::SceneObject* content = ui::CreateUiObject("Content", root);
    for (int i = 0; i < 2; ++i) ui::CreateUiObject("Filler", content);
    engine::SceneObject* empty = engine::Instantiate(UI::Equipment::kEquipmentItemTemplate, content);
    for (int i = 0; i < 2; ++i) ui::CreateUiObject("Filler", content);
    controller->equipmentListObject = content;
    controller->equipmentItemTemplate = empty->GetComponent<UI::Equipment::EquipmentItem>();
    state.ResumeTiming();

    controller->HardRefreshItemList();

    state.PauseTiming();
    built = controller->equipmentItemList.size();
    engine::DestroyImmediate(root);
    // A frame, as the game would run between two builds: the engine's lists
    // drop what was destroyed, so later iterations do not pay for earlier ones.
    Frame();
    state.ResumeTiming();
  }
  if (built != 2 * kEntries) state.SkipWithError("the entries were not built");
  StopWorld();
}
BENCHMARK(BM_BuildWardrobeEntries)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

void BM_WardrobeFrameWith100Pages(benchmark::State& state) {
  StartWardrobeWorld();
  engine::SceneObject* canvas = ui::CreateUiObject("HomeCanvas", nullptr);
  engine::SceneObject* o = ui::CreateUiObject("Equipment", canvas);
  auto* screen = o->AddComponent<UI::Screens::EquipmentScreen>();
  UI::Screens::BuildEquipmentScreen(*screen);
  screen->ScreenOpened();
  for (int i = 0; i < 3; ++i) Frame();
  EquipmentSelectionController* wardrobe = EquipmentSelectionController::Instance();
  engine::SceneObject* head = o->Find("ItemFilters/Head");
  auto* filter = head ? head->GetComponent<UI::Equipment::ItemFilterButton>() : nullptr;
  if (!wardrobe || !filter) {
    StopWorld();
    return state.SkipWithError("the wardrobe was not built");
  }
  filter->BttFilterClicked();
  for (int i = 0; i < 120; ++i) Frame();  // the slide-ins settle
  int pages = 0;
  for (engine::SceneObject* child : wardrobe->equipmentListObject->children()) pages += child->activeSelf() ? 1 : 0;
  // Each frame the player swipes one page on: the carousel snaps, and the
  // newly centred entry is tried on and its buttons set.
  auto* pagesView = dynamic_cast<PageCarousel*>(wardrobe->_itemView.get());
  int page = 3;
  for (auto _ : state) {
    pagesView->SetPage(page);
    page = page == pages - 3 ? 3 : page + 1;
    Frame();
  }
  state.counters["pages"] = pages;
  if (pages < kEntries) state.SkipWithError("fewer pages than entries");
  StopWorld();
}
BENCHMARK(BM_WardrobeFrameWith100Pages)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
