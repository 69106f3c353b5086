/*
 * Gives the riser tests a scene built in code, which they drive frame by frame. SetUp creates the
 * camera, managers, holders and marker and links them through plain pointers; the engine owns the
 * objects, so the pointers are good only within one test. Pointer helpers turn world points into
 * screen points through that camera and then step a frame, and sounds are checked by clip name in
 * the shared audio log. The chunk lists are left unfilled, so a test sets them before StartGame,
 * by UseChunks or directly.
 */
#pragma once
// A small riser world: a stepped engine with physics and tweens, the
// riser's tables, the level manager with its holders, the scene's marker,
// a manager with no panels and a sound manager that records, and chunks
// registered from specs made for the case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/TSV.h"
#include "minigames/rise/LevelManager.h"
#include "minigames/rise/Obstacles.h"
#include "minigames/rise/Player.h"
#include "minigames/rise/RiseChunks.h"
#include "minigames/rise/RiseMinigameManager.h"
#include "minigames/rise/RiseScene.h"
#include "minigames/rise/SceneComponents.h"
#include "minigames/rise/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/scene3d/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInstall.h"
#include "tests/support/SteppedEngineTest.h"

namespace risetest {

using namespace Minigame_Rise;

// Tier-step chances (lower, higher) per row of the shared table.
inline DataTSV RiseTables(std::vector<std::pair<float, float>> tierChances = {{0, 0}}) {
  DataTSV t;
  minigame_rise_core_tsv& c = t.minigame_rise_core;
  c.shield_duration = 5;
  c.timeslow_duration = 6;
  // A row's key is its place in the list: {{0, 0}, {0, 100}} makes row 0 without a step and row 1
  // that steps up for sure.
  for (size_t i = 0; i < tierChances.size(); ++i)
    t.minigame_level.push_back({static_cast<int>(i), tierChances[i].first, tierChances[i].second});
  // Comes last, so that the indices are made from the finished rows.
  t.BuildIndices();
  return t;
}

// A chunk with nothing in it.
inline ChunkSpec Empty(std::string name, int tier) { return {std::move(name), tier, {}}; }

class RiserWorld : public testsupport::SteppedEngineTest {
 protected:
  LevelManager* levels = nullptr;
  MinigameManager* manager = nullptr;
  Player* player = nullptr;
  scene3d::Camera* cam = nullptr;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    tween::InstallTweens();
    physics::InstallPhysics();
    // Frames are 1/60 s, shorter than this step, so a frame holds one physics step or none: six
    // frames hold about five.
    engine::Time::SetFixedDeltaTime(0.02f);
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::InitState(7);
    // The log outlives a test; without this, Heard would count the plays of the test before.
    audio::AudioLog::Clear();
    SetTables(RiseTables());
    ui::Screen::SetSize(1080, 1920);
    engine::SceneObject* c = engine::SceneObject::Create("Main Camera");
    c->tag = "MainCamera";
    c->transform().SetPosition({0, 0, -10});
    cam = c->AddComponent<scene3d::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 8;
    c->AddComponent<physics::Physics2DRaycaster>();
    engine::SceneObject::Create("ObstacleDragger")->AddComponent<ObstacleDragger>()->raycastCamera = cam;
    manager = engine::SceneObject::Create("RiseManager")->AddComponent<MinigameManager>();
    levels = engine::SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->levelHolder = engine::SceneObject::Create("LevelHolder");
    levels->obstacleHolder = engine::SceneObject::Create("ObstacleHolder");
    player = BuildPlayer();
    levels->player = player;
    auto* sound = engine::SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
    auto* source = engine::SceneObject::Create("Effects", &sound->gameObject())->AddComponent<audio::AudioSource>();
    source->playOnAwake = false;
    sound->audioSource = source;
    sound->playerCollision = "hit";
    sound->tapObstacle = "tap";
    sound->collectCoin = "coin";
    sound->moveObstacle = "move";
  }
  void TearDown() override {
    // The scale is global and a test may stop at a failed ASSERT while it is 0, so it is put back
    // here and not only in the test.
    engine::Time::SetTimeScale(1);
    SteppedEngineTest::TearDown();
    // The tables go after the engine's teardown, so whatever runs during it can still read them.
    TSV::SetData(nullptr);
  }

  static void SetTables(DataTSV t) { TSV::SetData(std::make_shared<const DataTSV>(std::move(t))); }
  void UseChunks(const std::vector<ChunkSpec>& specs) { levels->levelsDifficulties = RegisterChunkTemplates(specs); }
  // Rounds to the nearest frame: 4.8 s gives 288 frames, even if the product falls a hair short of
  // it.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  static size_t Heard(const std::string& clip) {
    size_t n = 0;
    // Counts exact clip names since the last Clear, so a test that counts per case has to clear
    // the log between cases.
    for (const audio::PlayRecord& r : audio::AudioLog::Played()) n += r.clip == clip;
    return n;
  }
  glm::vec2 OnScreen(glm::vec3 world) const {
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A finger down on a world point (held until Lift).
  void Press(glm::vec3 world) {
    // The event alone is not enough: the step after it gives the engine a frame in which to handle
    // it.
    ui::Input::PointerDown(OnScreen(world));
    Step();
  }
  void MoveFinger(glm::vec3 world) {
    ui::Input::PointerMove(OnScreen(world));
    Step();
  }
  void Lift(glm::vec3 world) {
    ui::Input::PointerUp(OnScreen(world));
    Step();
  }

  // A solid obstacle (tagged, no body) placed on the marker's path, `above` it.
  engine::SceneObject* RockAbove(float above, engine::SceneObject* parent = nullptr) {
    // With no parent given the rock belongs to no chunk: it does not scroll, and clearing the
    // chunks does not remove it.
    engine::SceneObject* o = engine::SceneObject::Create("Rock", parent);
    o->tag = "Obstacle";
    o->transform().SetPosition(kPlayerAt + glm::vec3(0, above, 0));
    o->AddComponent<physics::CircleCollider2D>()->radius = 0.3f;
    return o;
  }
};

}  // namespace risetest
