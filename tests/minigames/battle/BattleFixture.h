#pragma once
// A battle world: an engine on stepped clocks with the UI and tween passes,
// the battle's own tables (set by each test where it matters), a controller,
// and units made by hand with the stats a case needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/TSV.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleDinoUI.h"
#include "minigames/battle/BattleHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiInstall.h"
#include "tests/support/SteppedEngineTest.h"

namespace battletest {

using namespace Minigame_Battle;

inline DataTSV BattleTables() {
  DataTSV t;
  minigame_battle_core_tsv& c = t.minigame_battle_core;
  c.crit_damage_multiplier = 1.5f;
  c.enemy_defend_chance = 20;
  c.enemy_crit_chance = 10;
  c.powerup_count = {2, 5};
  c.powerup_health = 15;
  c.powerup_damage = 20;
  c.damage_margin = {0.5f, 1.5f};
  c.atk_swipe_duration = 1.5f;
  c.atk_shrink_duration = 0.7f;
  c.defend_duration = 1.2f;
  c.defend_value = 0.3f;
  for (int a = -1; a <= 2; ++a)
    for (int d = -1; d <= 2; ++d) {
      // Fire beats ground, ground beats water, water beats fire.
      float m = 1.0f;
      if ((a == 0 && d == 2) || (a == 2 && d == 1) || (a == 1 && d == 0)) m = 1.25f;
      if ((a == 2 && d == 0) || (a == 1 && d == 2) || (a == 0 && d == 1)) m = 0.8f;
      t.clan_handicups.push_back({static_cast<DinoElement>(a), static_cast<DinoElement>(d), m});
    }
  t.BuildIndices();
  return t;
}

class BattleTest : public testsupport::SteppedEngineTest {
 protected:
  BattleController* controller = nullptr;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    tween::InstallTweens();
    engine::Random::InitState(7);
    SetTables(BattleTables());
    controller = engine::SceneObject::Create("BattleController")->AddComponent<BattleController>();
  }
  void TearDown() override {
    Hooks() = {};  // the slots hold the test's locals
    engine::Time::SetTimeScale(1);
    SteppedEngineTest::TearDown();
    TSV::SetData(nullptr);
  }

  static void SetTables(DataTSV t) { TSV::SetData(std::make_shared<const DataTSV>(std::move(t))); }

  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // A unit with a health bar, registered with the controller.
  template <class T = BattlePlayerDino>
  T* Unit(int slot, float gearscore, float health = 100, float strength = 20,
          DinoElement element = DinoElement::NEUTRAL, bool assign = true) {
    engine::SceneObject* o = engine::SceneObject::Create("Unit");
    T* u = o->template AddComponent<T>();
    u->dinoSlotID = slot;
    u->gearscore = gearscore;
    u->max_health = u->_health = health;
    u->_strength = strength;
    u->dinoElement = element;
    auto* bar = engine::SceneObject::Create("Bar", o)->AddComponent<BattleDinoUI>();
    bar->battleDino = u;
    u->UI = bar;
    if (assign) controller->AssignDino(u);
    return u;
  }
  BattleEnemyDino* Enemy(int slot, float gearscore, float health = 100, float strength = 20,
                         DinoElement element = DinoElement::NEUTRAL) {
    return Unit<BattleEnemyDino>(slot, gearscore, health, strength, element);
  }

  std::vector<int> OrderNumbers() const {
    std::vector<int> out;
    for (const auto& r : controller->heroAttackOrder) out.push_back(r->DinoNumber());
    return out;
  }
  static std::string Label(const BattleDino& u) { return u.UI->changeText(); }
};

}  // namespace battletest
