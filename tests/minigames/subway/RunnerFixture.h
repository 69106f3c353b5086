#pragma once
// A runner world on a stepped engine: physics installed, the hero as the
// scene builds it standing on a street, and helpers to place obstacles and
// to put the run in play.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "minigames/subway/HeroController.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/SubwayScene.h"
#include "minigames/subway/Terrain.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene3d/LayerMask.h"
#include "tests/support/SteppedEngineTest.h"

namespace runnertest {

using namespace Minigame_Subway;
using M = MinigameManager;

// A case's name for the test list: the words of its description.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string out;
  bool up = true;
  for (const char* c = info.param.what; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      up = false;
    } else {
      up = true;
    }
  }
  return out;
}

class RunnerWorld : public testsupport::SteppedEngineTest {
 protected:
  HeroController* hero = nullptr;
  engine::SceneObject* world = nullptr;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    physics::InstallPhysics();
    engine::Random::InitState(11);
    const int h = scene3d::LayerMask::NameToLayer(kLayerHero), b = scene3d::LayerMask::NameToLayer(kLayerBarrier),
              t = scene3d::LayerMask::NameToLayer(kLayerTerrain);
    physics::Physics::IgnoreLayerCollision(b, b);
    physics::Physics::IgnoreLayerCollision(b, t);
    physics::Physics::IgnoreLayerCollision(t, t);
    physics::Physics::IgnoreLayerCollision(h, h);
    world = engine::SceneObject::Create("World");
    hero = BuildHero(*world);
  }
  void TearDown() override {
    physics::UninstallPhysics();
    SteppedEngineTest::TearDown();
  }

  // A solid box: scale is size, as the segments build them.
  engine::SceneObject* Box(const char* name, glm::vec3 at, glm::vec3 size, const char* layer) {
    engine::SceneObject* o = engine::SceneObject::Create(name, world);
    o->layer = scene3d::LayerMask::NameToLayer(layer);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(size);
    o->AddComponent<physics::BoxCollider>();
    return o;
  }
  engine::SceneObject* Ground(float width = 15.0f) {
    return Box("Ground", {0, -0.5f, 0}, {width, 1.0f, 200.0f}, kLayerTerrain);
  }
  BarrierInformation* Part(engine::SceneObject* o, TypeBarrier type = TypeBarrier::normal,
                           TypeFalling falling = TypeFalling::back) {
    auto* info = o->AddComponent<BarrierInformation>();
    info->typeBarrier = type;
    info->typeFalling = falling;
    return info;
  }

  // Play as the start of play leaves it: the hero restarted on the ground.
  void Play() {
    M::statusGame = StatusGame::play;
    hero->ReStart();
    Step(30);
  }
  void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
  glm::vec3 HeroAt() const { return hero->transform().position(); }
};

}  // namespace runnertest
