// Rebuilding the home model when the active dino changes: the old model goes,
// the new species' template is instantiated (body, extra parts and every
// clothing model) and dressed. Budget: under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/PetWorld.h"
#include "foundation/GameAssets.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/avatars/DinoAvatarTemplates.h"
#include "pet/avatars/DinoBodyRotation.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/model/PetClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "tests/pet/PetTables.h"

namespace {

// Each of the three rows takes its own id as its species, so switching from one dino to another
// also switches the template that has to be built.
std::shared_ptr<DataTSV> Tables() {
  return benchsupport::DinoTables(3, [](dino_tsv& d) { d.dino_type = static_cast<DinoType>(d.dino_id); });
}

void BM_RebuildHomeAvatarOnActiveDinoChange(benchmark::State& state) {
  storage::Resources::SetRoot(PET_SOURCE_DIR "/content");
  auto tables = Tables();
  benchsupport::StartPetWorld(tables);
  pet::RegisterDinoAvatarTemplates();
  auto assets = GameAssetsSO::LoadFromResources();
  engine::SceneObject::Create("GameAssets")->AddComponent<GameAssets>()->_gameAssets = assets;

  // The library may enter this function several times while it settles the iteration count, and
  // the save data is reached through static accessors, so each entry starts from a fresh value
  // before appending its dinos.
  GameData::gameData() = GameDataSO{};
  GameData::equipmentData().Init();
  for (const auto& row : tables->dinos) {
    DinoData& d = GameData::dinoData().emplace_back(row);
    d.dinoAge = static_cast<DinoAge>(row.dino_id);  // child, teen, adult
    d.equippedItems = {0, 9, 2, 3};
  }
  engine::SceneObject::Create("EquipmentManager")->AddComponent<EquipmentManager>()->Init();
  auto* dinos = engine::SceneObject::Create("DinoManager")->AddComponent<DinoManager>();
  dinos->DebugDinos = false;
  dinos->Init();
  dinos->InitActiveHero();

  // The rotation handle is assigned only after AddComponent has returned, so the wiring is kept
  // inside one build bracket and the first frame runs after it closes.
  engine::Engine::Get().BeginBuild();
  auto* root = engine::SceneObject::Create("HomeDino");
  auto* handle = engine::SceneObject::Create("Rotation", root);
  handle->AddComponent<DinoBodyRotation>();
  auto* home = root->AddComponent<HomeDinoAvatarController>();
  home->dinoRotation = handle;
  engine::Engine::Get().EndBuild();
  engine::Engine::Get().RunFrame();  // the first model, and the model data read once

  // The ids requested run 1, 2, 0, 1 and so on, so no iteration asks for the dino the one before
  // it chose.
  int next = 1;
  for (auto _ : state) {
    dinos->ChangeActiveHero(next);
    next = (next + 1) % 3;
    // This frame is inside the timed region, so the reported figure is the switch plus one whole
    // engine frame.
    engine::Engine::Get().RunFrame();  // the old model's deferred destroy
    benchmark::DoNotOptimize(home->currentAvatar.get());
  }
  // Checked once after the loop, so it vouches for the last rebuild only.
  if (!home->currentAvatar) state.SkipWithError("no model was built");
  engine::Engine::Shutdown();
  pet::SetClock(nullptr);
}
BENCHMARK(BM_RebuildHomeAvatarOnActiveDinoChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
