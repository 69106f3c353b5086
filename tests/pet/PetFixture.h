#pragma once
// A small world for the dino and inventory rules: an engine on stepped
// clocks, the hand-made tables its fixture asks for, a game clock the test
// moves, and the save owner's record filled by the test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "pet/model/ActiveDino.h"
#include "pet/care/ConsumableLists.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoIdle.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/model/PetClock.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"
#include "tests/pet/PetTables.h"
#include "tests/support/SteppedEngineTest.h"

namespace pettest {

// The tables a world holds; each fixture asks for the ones its tests read.
struct TableSet {
  bool species = false;    // three dino rows: the records of a new game
  bool levels = false;     // level rows and the age, egg and hatch constants
  bool needs = false;      // decay, maxima, auto-care and wellness constants
  bool inventory = false;  // items, emotes, consumables, chests, room skins
};

inline void AddSpecies(DataTSV& t) {
  for (int id = 0; id < 3; ++id) {
    dino_tsv d;
    d.dino_id = id;
    d.dino_name = "Dino" + std::to_string(id);
    d.dino_type = static_cast<DinoType>(id);
    d.dino_element = static_cast<DinoElement>(id);
    d.health = 100;
    d.strength = 20;
    d.gearscore = 50;
    d.weight_child = {5, 8};
    d.height_child = {0.4f, 0.6f};
    d.weight_teen = {60, 90};
    d.height_teen = {1.2f, 1.6f};
    d.weight_adult = {600, 900};
    d.height_adult = {3, 4};
    d.weight_level_add = {1, 2};
    d.height_level_add = {0.01f, 0.02f};
    t.dinos.push_back(d);
  }
}

inline void AddLevels(DataTSV& t) {
  for (int level = 1; level <= 10; ++level)
    t.dino_levels.push_back({level, (level - 1) * 100.0f, level * 100.0f, level * 2.0f, level * 1.0f, -1});
  t.constants.teen_dino_level_required = {3, 4, 4};
  t.constants.adult_dino_level_required = {5, 6, 6};
  t.constants.egg_dino_level_required = {2, 4, -1};
  t.constants.egg_hatch_time = 4;
}

inline void AddNeeds(DataTSV& t) {
  t.stat_dropoff = {};
  SetNeedRates(t);
  t.stat_dropoff.minigame_energy_add = -1;
  t.stat_dropoff.minigame_starvation_add = -0.5f;
  t.stat_dropoff.minigame_hygiene_add = -0.25f;
  t.stat_dropoff.minigame_mood_add = 2;
  t.auto_regen = {{0, 0, 0, 0, 0}, {1, 0, 50, 10, 50}};
  t.constants.stat_bonus_requirement = 70;
  t.constants.energy_penalty_requirement = 20;
}

inline void AddInventory(DataTSV& t) {
  t.constants.shard_to_hard_ratio = 2;
  // Items: 0 head, 1 torso (premium), 2 legs (event), 3 feet, 4 weapon-typed, 5 head.
  auto item = [](int id, ItemType type, bool premium, bool event) {
    item_tsv r;
    r.item_id = id;
    r.item_type = type;
    r.item_gearscore = 10.0f + static_cast<float>(id);
    r.item_health = 5;
    r.item_strength = 2;
    r.item_shard_cost = 10;
    r.item_hard_cost = 40;
    r.item_premium = premium;
    r.item_event = event;
    return r;
  };
  t.items = {item(0, ItemType::HEAD, false, false),   item(1, ItemType::TORSO, true, false),
             item(2, ItemType::LEGS, false, true),    item(3, ItemType::FEET, false, false),
             item(4, ItemType::WEAPON, false, false), item(5, ItemType::HEAD, false, false)};
  auto emote = [](int id, EmoteType type, bool event) {
    emote_tsv r;
    r.emote_id = id;
    r.emote_type = type;
    r.emote_shard_cost = 5;
    r.emote_event = event;
    return r;
  };
  t.emotes = {emote(0, EmoteType::WELCOME, false), emote(6, EmoteType::WIN, false), emote(12, EmoteType::LOSE, false),
              emote(13, EmoteType::WIN, true)};
  consumable_food_tsv hardFood;
  hardFood.food_id = 0;
  hardFood.food_soft = 100;
  hardFood.food_hard = 3;
  consumable_food_tsv softFood;
  softFood.food_id = 1;
  softFood.food_soft = 100;
  t.consumables_food = {hardFood, softFood};
  consumable_bath_tsv bath;
  bath.bath_id = 0;
  bath.bath_soft = 40;
  t.consumables_bath = {bath};
  for (int id = 0; id < 3; ++id) {
    chest_tsv c;
    c.chest_id = id;
    c.chest_type = id == 2 ? 1 : 0;
    c.chest_tier = id;
    t.chests.push_back(c);
  }
  room_skin_tsv skin;
  skin.skin_id = 7;
  skin.sprite_id = 70;
  skin.skin_type = RoomSkinType::KITCHEN_WALL;
  skin.skin_hard_cost = 15;
  t.room_skins = {skin};
}

inline std::shared_ptr<DataTSV> MakeTables(const TableSet& set) {
  auto t = std::make_shared<DataTSV>();
  if (set.species) AddSpecies(*t);
  if (set.levels) AddLevels(*t);
  if (set.needs) AddNeeds(*t);
  if (set.inventory) AddInventory(*t);
  t->BuildIndices();
  return t;
}

class PetWorld : public testsupport::SteppedEngineTest {
 protected:
  explicit PetWorld(TableSet set) : uses(set) {}

  void SetUp() override {
    SteppedEngineTest::SetUp();
    tables = MakeTables(uses);
    TSV::SetData(tables);
    now = DateTime::FromCivil(2024, 3, 1, 12, 0, 0);
    pet::SetClock([this] { return now; });
    GameData::gameData() = GameDataSO{};
    GameData::equipmentData().Init();
    pet::Hooks() = pet::PetHooks{};
  }
  void TearDown() override {
    SteppedEngineTest::TearDown();
    pet::SetClock(nullptr);
    ActiveDino::Reset();
    // The events are static: handlers that capture a test's locals must not
    // outlive it when the tests share a process.
    DinoManager::onActiveDinoChanged.Clear();
    ActiveDino::onEnergyValueChanged_.Clear();
    ActiveDino::onEnergyValueChanged.Clear();
    ActiveDino::onStarvationValueChanged_.Clear();
    ActiveDino::onStarvationValueChanged.Clear();
    ActiveDino::onHygieneValueChanged_.Clear();
    ActiveDino::onHygieneValueChanged.Clear();
    ActiveDino::onMoodValueChanged_.Clear();
    ActiveDino::onExperienceValueChanged_.Clear();
  }

  // Three records as a new game has them.
  void NewGameDinos() {
    for (const auto& row : tables->dinos) GameData::dinoData().emplace_back(row);
  }
  // A record that hatched long ago, needs as given.
  static DinoData& Hatched(DinoData& d, DinoAge age = DinoAge::CHILD) {
    d.dinoAge = age;
    return d;
  }

  EquipmentManager* StartInventory() {
    auto* m = engine::SceneObject::Create("EquipmentManager")->AddComponent<EquipmentManager>();
    m->Init();
    return m;
  }
  DinoManager* StartDinos() {
    auto* m = engine::SceneObject::Create("DinoManager")->AddComponent<DinoManager>();
    m->Init();
    return m;
  }

  // Frames of game time (the engine caps a frame's game time at 1/3 s); the
  // test clock moves with them.
  void Run(double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      clock->Advance(dt);
      if (now) *now += TimeSpan::FromSeconds(dt);
      engine::Engine::Get().RunFrame();
    }
  }

  const TableSet uses;
  std::shared_ptr<DataTSV> tables;
  std::optional<DateTime> now;
};

// A carousel set by hand: it only keeps its page, starting at FirstPage.
template <int FirstPage>
class TestCarousel : public engine::Component, public PageCarousel {
 public:
  int page = FirstPage;
  engine::Event<> changed;
  int CurrentPage() const override { return page; }
  void SetPage(int p) override {
    page = p;
    changed.Raise();
  }
  void UpdateActiveItems() override {}
  engine::Event<>& PageChanged() override { return changed; }
};

}  // namespace pettest
