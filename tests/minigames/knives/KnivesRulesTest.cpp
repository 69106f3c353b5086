/*
 * Throws knives through a stepped physics world and checks how contacts turn into hits, lives,
 * score and new targets. A ShootWeapon throws itself, and what it meets reaches LevelManager,
 * which updates its counts, brings the next weapon or target and ends power-ups on the panel.
 * KnivesWorld holds the bare rules, and KnivesPanel swaps in the built panel with stocked
 * power-ups. Tests write public fields to reach a situation quickly, and hold objects by
 * engine::Ref, which reads null once the object is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <filesystem>
#include <memory>

#include "foundation/tables/TSV.h"
#include "minigames/knives/KnivesGame.h"
#include "minigames/knives/KnivesScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiChild.h"
#include "platform/ui/UiInstall.h"
#include "foundation/save/GameData.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

using namespace Minigame_Knives;

// A small knife-throw world: the tables, a manager with no panels, the rules
// singleton with a weapon place and a target place, and the panel's flags.
class KnivesWorld : public testsupport::SteppedEngineTest {
 protected:
  MinigameManager* manager = nullptr;
  LevelManager* levels = nullptr;
  GameplayPanel* panel = nullptr;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    tween::InstallTweens();
    physics::InstallPhysics();
    engine::Time::SetFixedDeltaTime(0.02f);
    // A fixed seed and a fixed physics step keep the runs repeatable.
    engine::Random::InitState(48);
    DataTSV t;
    t.minigame_knives_core.score_hit = 1;
    t.minigame_knives_core.score_level = 10;
    t.minigame_knives_core.shield_duration = 5;
    t.minigame_knives_core.timeslow_duration = 4;
    // Indices are built before the tables are published, because they are handed over as const.
    t.BuildIndices();
    TSV::SetData(std::make_shared<const DataTSV>(std::move(t)));
    // Must come before the first SpawnWeapon, since levels knows the weapon only by its template
    // name.
    RegisterWeaponTemplate();
    manager = engine::SceneObject::Create("KnivesManager")->AddComponent<MinigameManager>();
    levels = engine::SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->weaponTemplate = kWeaponTemplate;
    levels->weaponHolder = engine::SceneObject::Create("WeaponHolder");
    // The weapon rests 5.5 units straight below the target's place, so a throw goes up along x =
    // 0.
    levels->weaponHolder->transform().SetPosition({0, -3.5f, 0});
    levels->targetHolder = engine::SceneObject::Create("TargetHolder");
    levels->targetHolder->transform().SetPosition({0, 2, 0});
    levels->playerLives = 3;
    panel = engine::SceneObject::Create("Panel")->AddComponent<GameplayPanel>();
    Step();
  }
  // The time scale is global and tests leave it changed, so it goes back to 1. The tables are
  // dropped last, so that whatever the base class tears down can still read them.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    SteppedEngineTest::TearDown();
    TSV::SetData(nullptr);
  }
  // Returns the weapon levels holds right now. After a throw levels may move on to another one, so
  // a test that follows the thrown knife must keep its own Ref.
  ShootWeapon* NewWeapon() {
    levels->SpawnWeapon();
    Step();
    return levels->weaponObj->GetComponent<ShootWeapon>();
  }
  // Puts a trigger 3 wide and 0.3 high across the path of a throw. Blocks differ only in tag and
  // height, so a difference in outcome comes from those.
  engine::SceneObject* Block(const char* tag, float y) {
    engine::SceneObject* o = engine::SceneObject::Create(std::string("Block") + tag);
    o->tag = tag;
    o->transform().SetPosition({0, y, 0});
    auto* box = o->AddComponent<physics::BoxCollider2D>();
    box->size = {3, 0.3f};
    box->isTrigger = true;
    return o;
  }
};

// Target and Obstacle both hold the knife, but only Obstacle costs a life. Weapon costs a life and
// lets the knife drop. Border destroys the knife for free. An unknown tag changes nothing, and the
// same weapon stays current.
TEST_F(KnivesWorld, TheFirstThingAThrowMeetsDecidesByItsTag) {
  struct Case {
    const char* tag;
    int lives, hits;
    bool stuck, weaponGone, newWeapon;
  } cases[] = {
      {"Target", 3, 1, true, false, true},
      {"Obstacle", 2, 0, true, false, true},
      {"Weapon", 2, 0, false, false, true},
      // A throw lost at the border is followed at once, at no cost.
      {"Border", 3, 0, false, true, true},
      {"Untagged", 3, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    levels->playerLives = 3;
    levels->currentHits = 0;
    // Ten hits needed, so the single hit of the Target row can't complete the target and reset
    // currentHits.
    levels->targetHits = 10;
    engine::SceneObject* first = Block(c.tag, 0.0f);
    // Behind it, a second thing that must not count.
    engine::SceneObject* second = Block("Obstacle", 0.6f);
    ShootWeapon* w = NewWeapon();
    engine::Ref<engine::SceneObject> thrown(&w->gameObject());
    ASSERT_TRUE(w->Shoot());
    // At 20 units a second the first block is met in under 0.2 s. The rest of the 40 frames leaves
    // time for the next weapon to appear.
    Step(40);
    EXPECT_EQ(levels->playerLives, c.lives);
    EXPECT_EQ(levels->currentHits, c.hits);
    EXPECT_EQ(!thrown.get(), c.weaponGone);
    if (thrown.get()) {
      EXPECT_EQ(thrown->parent() == first, c.stuck);
      EXPECT_NE(thrown->parent(), second);
    }
    EXPECT_EQ(levels->weaponObj.get() != thrown.get(), c.newWeapon);
    if (std::string(c.tag) == "Weapon") {
      EXPECT_LT(thrown->GetComponent<physics::Rigidbody2D>()->velocity.y, 0.0f) << "it falls away";
      EXPECT_FALSE(thrown->GetComponent<physics::BoxCollider2D>()->enabled());
    }
    engine::DestroyImmediate(first);
    engine::DestroyImmediate(second);
    // The current weapon may still be the thrown one, as in the Untagged row, and must not be
    // destroyed twice. A knife stuck in the first block went with it, which is why the handle is
    // read again afterwards.
    if (engine::SceneObject* next = levels->weaponObj.get(); next && next != thrown.get())
      engine::DestroyImmediate(next);
    if (engine::SceneObject* o = thrown.get()) engine::DestroyImmediate(o);
    Step();
  }
}

// The speed is 20 divided by the time scale, 20 / 0.5 = 40, so a throw under time slow is as fast
// in real time as a plain one. At scale 0 that division has no finite result, so the throw is
// refused.
TEST_F(KnivesWorld, AThrowIsRefusedOverPausedMovingOrAtTimeZeroAndOutrunsTimeSlow) {
  struct Case {
    const char* what;
    bool over, paused, moving;
    float scale;
    bool accepted;
    float speed;
  } cases[] = {
      {"plain", false, false, false, 1.0f, true, 20.0f},
      {"game over", true, false, false, 1.0f, false, 0.0f},
      {"paused", false, true, false, 1.0f, false, 0.0f},
      {"already moving", false, false, true, 1.0f, false, 0.0f},
      {"time slow", false, false, false, 0.5f, true, 40.0f},
      {"time held at 0", false, false, false, 0.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShootWeapon* w = NewWeapon();
    auto* body = w->GetComponent<physics::Rigidbody2D>();
    manager->IsGameOver = c.over;
    manager->IsGamePaused = c.paused;
    if (c.moving) body->velocity = {0, 1};
    engine::Time::SetTimeScale(c.scale);
    EXPECT_EQ(w->Shoot(), c.accepted);
    // The moving row gave the body a speed of its own, so the expected 0 doesn't apply to it.
    if (!c.moving) {
      EXPECT_FLOAT_EQ(body->velocity.y, c.speed);
    }
    EXPECT_TRUE(std::isfinite(body->velocity.y));
    // The collider is off until a throw is accepted, so a waiting or refused knife touches
    // nothing.
    EXPECT_EQ(w->GetComponent<physics::BoxCollider2D>()->enabled(), c.accepted);
    // Restored before the next row, whose NewWeapon steps a frame.
    engine::Time::SetTimeScale(1);
    engine::DestroyImmediate(&w->gameObject());
  }
}

// The half height is 5 at 9:16 and grows as the screen narrows: 5 * 19.5 / 16 = 6.09375. At 3:4 it
// would be 3.75 but is held at 4.25. The camera moves by 5 minus the size, which keeps the top
// edge at y = 6.
TEST_F(KnivesWorld, TheCameraKeepsTheWidthAndNeverShowsLessThanItsHalfHeight) {
  struct Case {
    float aspect, size, dy;
  } cases[] = {
      {9.0f / 16.0f, 5.0f, 0.0f},
      {9.0f / 19.5f, 6.09375f, -1.09375f},
      {3.0f / 4.0f, 4.25f, 0.75f},
  };
  engine::SceneObject* o = engine::SceneObject::Create("Camera");
  o->transform().SetPosition({0, 1, -10});
  auto* cam = o->AddComponent<scene3d::Camera>();
  cam->orthographic = true;
  auto* scaler = o->AddComponent<CameraScaler>();
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    // The same scaler is fitted three times, and each offset is expected from the starting height
    // of 1. Fit must not build on its previous result.
    scaler->Fit(c.aspect);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 1.0f + c.dy, 1e-4f);
  }
}

// A leg is the starting rest, the slide, then that side's own rest. Moving right it slides from
// 0.5 s to 1.5 s and rests until 2.0 s. The way back then begins with restDuration again and sets
// off at 2.5 s.
TEST_F(KnivesWorld, AnObstacleLegRestsThenSlidesThenRestsAgain) {
  engine::SceneObject* o = engine::SceneObject::Create("Mover");
  auto* move = o->AddComponent<MoveObstacleHorizontal>();
  move->restDuration = 0.5f;
  move->xPosRight = 1.0f;
  move->rightDuration = 1.0f;
  move->rightRestDuration = 0.5f;
  move->xPosLeft = -1.0f;
  move->leftDuration = 1.0f;
  Step(20);  // a third of a second: resting
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.0f);
  Step(40);  // one second: halfway along the leg
  EXPECT_NEAR(o->transform().localPosition().x, 0.5f, 0.05f);
  Step(40);  // at the right end and resting
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 1.0f);
  // The direction turns on arrival, while the obstacle is still resting at the end.
  EXPECT_EQ(move->moveDirection, -1);
  Step(10);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 1.0f);
  // The leg's own rest, then the rest every leg begins with.
  Step(30);
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 1.0f);
  Step(30);  // a third of a second on the way back
  // The way back covers 2 units in 1 s, so after a third of a second it stands at 1 - 2/3.
  EXPECT_NEAR(o->transform().localPosition().x, 1.0f / 3.0f, 0.05f);
}

// The next target slides in across the one leaving: the weapons stuck in the
// old one leave with it, none rides in on the new one.
TEST_F(KnivesWorld, ATargetLeavesWithItsWeaponsWhileTheNextSlidesAcrossIt) {
  levels->targetTemplates.clear();
  // The only target on the list needs a single hit, so one throw is enough to bring on the next.
  // Both come from the same template and can be told apart only by their object.
  for (auto& names : RegisterTargetTemplates({{"KnivesTestOnce", 0, 1, 0.0f, {}, {}, ""}}))
    levels->targetTemplates.push_back(ObjectList{names});
  levels->Init();
  Step(61);  // the first target in, its weapon after 1 s
  engine::Ref<engine::SceneObject> first(levels->targetObj.get());
  ShootWeapon* w = levels->weaponObj->GetComponent<ShootWeapon>();
  engine::Ref<engine::SceneObject> stuck(&w->gameObject());
  ASSERT_TRUE(w->Shoot());
  Step(30);
  ASSERT_TRUE(first.get() && levels->targetObj.get() != first.get()) << "done in one hit";
  engine::Ref<engine::SceneObject> next(levels->targetObj.get());
  Step(70);  // past the crossing, a second after the hit
  EXPECT_FALSE(first.get());
  EXPECT_FALSE(stuck.get()) << "it left with its target";
  EXPECT_TRUE(next->GetComponentsInChildren<ShootWeapon>().empty());
}

// The game's own targets against what the rules and the screens rely on.
TEST_F(KnivesWorld, TheGamesTargetsClimbFourTiersFromPlainTensToMovingObstaclesWithEveryPictureShipped) {
  const std::vector<TargetSpec>& specs = KnivesTargetSpecs();
  const auto tiers = RegisterTargetTemplates(specs);
  ASSERT_GE(tiers.size(), 4u);
  for (const auto& tier : tiers) EXPECT_FALSE(tier.empty());
  // Starts with pictures that are not on a target. Sprites found on the built targets and the
  // weapon's own list are added below, then each is looked up as a file.
  std::vector<std::string> pictures = {"knives_heart", "powerup_shield", "powerup_timeslow", "powerup_double_damage"};
  bool animated = false;
  for (const TargetSpec& spec : specs) {
    SCOPED_TRACE(spec.name);
    if (spec.tier == 0) {
      EXPECT_EQ(spec.hits, 10);
      EXPECT_TRUE(spec.obstacles.empty());
    }
    animated = animated || !spec.animName.empty();
    // The target is built for real, since the sprites, movers and animator are found on the object
    // and not in its spec.
    engine::SceneObject* made = engine::Instantiate(spec.name, levels->targetHolder.get());
    ASSERT_TRUE(made);
    Step();
    for (auto* move : made->GetComponentsInChildren<MoveObstacleHorizontal>(true)) EXPECT_NE(move->moveDirection, 0);
    for (auto* r : made->GetComponentsInChildren<scene3d::SpriteRenderer>(true)) pictures.push_back(r->sprite);
    if (!spec.animName.empty()) {
      auto* animator = made->GetComponent<scene3d::Animator>();
      ASSERT_TRUE(animator);
      EXPECT_TRUE(animator->IsInState(spec.animName)) << "it swings instead of turning";
    }
    engine::DestroyImmediate(made);
  }
  EXPECT_TRUE(animated);
  // Tier 0 is left out because its targets were just required to have no obstacles.
  for (size_t tier = 1; tier < tiers.size(); ++tier) {
    bool moving = false;
    for (const TargetSpec& spec : specs)
      for (const ObstacleSpec& ob : spec.obstacles) moving = moving || (spec.tier == static_cast<int>(tier) && ob.moving);
    EXPECT_TRUE(moving) << "tier " << tier;
  }
  ShootWeapon* w = NewWeapon();
  for (const std::string& id : w->weaponSpriteList) pictures.push_back(id);
  for (const std::string& id : pictures)
    EXPECT_TRUE(std::filesystem::exists(std::string(PET_SOURCE_DIR) + "/content/pictures/" + id + ".png")) << id;
}

// The panel's stops: by timer or first miss, a time slow ending behind a
// hold, and the run's end switching everything off at time 1.
class KnivesPanel : public KnivesWorld {
 protected:
  void SetUp() override {
    KnivesWorld::SetUp();
    // The bare panel from KnivesWorld goes at once, so that BuildPanel's panel is the one in the
    // scene.
    engine::DestroyImmediate(&panel->gameObject());
    engine::SceneObject* canvas = ui::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    levels->shieldObject = engine::SceneObject::Create("Shield");
    levels->shieldObject->SetActive(false);
    MinigameData& d = GameData::minigameData();
    // Stocks have to be in place before the canvas is shown, because the boxes read them when they
    // are set up.
    d.knives_shield = 2;
    d.knives_timeslow = 2;
    d.knives_double_damage = 2;
    // Built hidden and shown as the run's start shows it, so the boxes are
    // set up with their stocks and durations.
    canvas->SetActive(false);
    panel = BuildPanel(*canvas);
    canvas->SetActive(true);
    Step();
  }
};

TEST_F(KnivesPanel, TheShieldEndsByItsRealTimerOrAtTheFirstMissWhicheverComesFirst) {
  panel->ShieldPowerupClicked();
  ASSERT_TRUE(panel->IsShieldActive);
  EXPECT_TRUE(levels->shieldObject->activeSelf());
  panel->ShieldPowerupClicked();
  EXPECT_EQ(GameData::minigameData().knives_shield, 1) << "refused while it acts";
  // The miss is paid for with the shield, so the lives stay at 3.
  levels->TargetMiss();
  EXPECT_FALSE(panel->IsShieldActive);
  EXPECT_FALSE(levels->shieldObject->activeSelf());
  EXPECT_EQ(levels->playerLives, 3);

  // Under time slow the shield still lasts its seconds of real time.
  panel->TimeslowPowerupClicked();
  panel->ShieldPowerupClicked();
  ASSERT_TRUE(panel->IsShieldActive);
  // The shield lasts 5 s and has had 4 real seconds. The next 62 frames take it just past 5, where
  // a scaled timer would still be far from its end.
  Step(4 * 60);
  EXPECT_TRUE(panel->IsShieldActive);
  Step(62);
  EXPECT_FALSE(panel->IsShieldActive);
  EXPECT_FALSE(levels->shieldObject->activeSelf());
  levels->TargetMiss();
  EXPECT_EQ(levels->playerLives, 2) << "a shield that ran out takes nothing";
}

// The time slow runs out on real time, even at scale 0, but may not touch a scale someone else
// holds. When the hold lets go it puts back the 0.5 it kept, and the panel must then bring that to
// 1, or the game would stay slow with no power-up active.
TEST_F(KnivesPanel, ATimeSlowEndingBehindAHoldLeavesTheTimeHeldThenRunsAtOne) {
  panel->TimeslowPowerupClicked();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  // Set-up: a hold as the pause panel makes it, keeping 0.5 to go back to.
  engine::Time::SetTimeScale(0.0f);
  Step(5 * 60);
  EXPECT_FALSE(panel->IsTimeslowActive);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the hold still holds";
  engine::Time::SetTimeScale(0.5f);  // the hold lets go
  Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(KnivesPanel, GameOverAndTheEndSwitchEveryPowerupOffAtTimeOne) {
  // Both ways out are run on the same panel. The second round can start its power-ups only if the
  // first switched them off, as a running one refuses a click. Two rounds use up the stock of 2.
  const std::function<void()> ends[] = {[this] { manager->GameOver(); }, [this] { manager->EndGame(); }};
  for (const auto& end : ends) {
    panel->ShieldPowerupClicked();
    panel->TimeslowPowerupClicked();
    panel->DamagePowerupClicked();
    ASSERT_TRUE(panel->IsShieldActive && panel->IsTimeslowActive && panel->IsDoubleDamageActive);
    end();
    EXPECT_FALSE(panel->IsShieldActive || panel->IsTimeslowActive || panel->IsDoubleDamageActive);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Step();
  }
  EXPECT_EQ(GameData::minigameData().knives_double_damage, 0);
}

// Double damage doubles the points of the hit but not the level bonus: 2 * 1 + 10 = 12. It is
// spent by that one hit.
TEST_F(KnivesPanel, DoubleDamageOnTheLastHitCompletesTheTargetAndRaisesTheTier) {
  levels->targetTemplates = {};
  for (auto& names : RegisterTargetTemplates({{"KnivesTestA", 0, 10, 0.0f, {}, {}, ""},
                                              {"KnivesTestB", 1, 10, 0.0f, {}, {}, ""}}))
    levels->targetTemplates.push_back(ObjectList{names});
  levels->Init();
  Step();
  levels->currentHits = 9;  // set-up: nine hits so far
  panel->DamagePowerupClicked();
  levels->TargetHit();
  EXPECT_FALSE(panel->IsDoubleDamageActive);
  EXPECT_EQ(levels->playerScore, 2 * 1 + 10);
  EXPECT_EQ(levels->targetDifficulty, 1);
  EXPECT_EQ(levels->currentHits, 0);
  // The label already belongs to the next target, with the hits counted from 0 again.
  EXPECT_EQ(panel->targetLabel->text, "0 / 10");
  // Completes a target of tier 1, the highest on the list, where there is no tier left to climb
  // to.
  levels->currentHits = 9;
  levels->TargetHit();
  EXPECT_EQ(levels->targetDifficulty, 1) << "the last tier stays";
}

}  // namespace
