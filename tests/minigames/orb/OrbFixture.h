#pragma once
// A small orb world: a stepped engine with physics and tweens, the orb's
// tables, a level manager, the scene's marker and a manager with no panels,
// and level pieces registered from specs made for the case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/TSV.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/OrbLevels.h"
#include "minigames/orb/OrbMinigameManager.h"
#include "minigames/orb/OrbScene.h"
#include "minigames/orb/Player.h"
#include "minigames/orb/ReleaseNode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiInstall.h"
#include "tests/support/SteppedEngineTest.h"

namespace orbtest {

using namespace Minigame_Orb;

inline DataTSV OrbTables(std::vector<std::pair<float, float>> tierChances = {{0, 0}}) {
  DataTSV t;
  minigame_orb_core_tsv& c = t.minigame_orb_core;
  c.score_jump = 1;
  c.score_level = 10;
  c.score_level_increment = 5;
  c.speed_duration = 5;
  c.timeslow_duration = 6;
  for (size_t i = 0; i < tierChances.size(); ++i)
    t.minigame_level.push_back({static_cast<int>(i), tierChances[i].first, tierChances[i].second});
  t.BuildIndices();
  return t;
}

// A column of nodes 4 apart, no obstacles.
inline LevelSpec Column(std::string name, int tier, int nodes, glm::vec2 first = {0, 0}) {
  LevelSpec s{std::move(name), tier, {}};
  for (int i = 0; i < nodes; ++i) s.nodes.push_back({first + glm::vec2(0, 4.0f * i), {}});
  return s;
}

class OrbWorld : public testsupport::SteppedEngineTest {
 protected:
  LevelManager* levels = nullptr;
  MinigameManager* manager = nullptr;
  Player* player = nullptr;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    tween::InstallTweens();
    physics::InstallPhysics();
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Random::InitState(44);
    SetTables(OrbTables());
    manager = engine::SceneObject::Create("OrbManager")->AddComponent<MinigameManager>();
    levels = engine::SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
    player = BuildPlayer(nullptr);
    manager->player = &player->gameObject();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    SteppedEngineTest::TearDown();
    TSV::SetData(nullptr);
  }

  static void SetTables(DataTSV t) { TSV::SetData(std::make_shared<const DataTSV>(std::move(t))); }
  void UseLevels(const std::vector<LevelSpec>& specs) { levels->levelsDifficulties = RegisterLevelTemplates(specs); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  static ReleaseNode* Node(LevelController* level, int i) {
    engine::SceneObject* o = level ? level->gameObject().GetChild(static_cast<size_t>(i)) : nullptr;
    return o ? o->GetComponent<ReleaseNode>() : nullptr;
  }
  // The marker placed on the scene's start line and flown up until it rests.
  void StartRun() {
    manager->StartGame();
    ASSERT_TRUE(FlyUntilResting());
  }
  bool FlyUntilResting(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (player->moveToNextTarget) continue;
      // The reach comes with the next physics step.
      Step(3);
      return true;
    }
    return false;
  }
};

}  // namespace orbtest
