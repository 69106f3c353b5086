// The orb's rules on hand-made pieces: placement and links across levels,
// tier steps at both clamps, the timed power-ups on scaled time, the movers,
// released obstacles, and flights that neither slip through an obstacle nor
// move behind a pause.
#include <gtest/gtest.h>

#include "minigames/orb/GameplayPanel.h"
#include "minigames/orb/Movers.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/minigames/orb/OrbFixture.h"

namespace {

using namespace orbtest;

class OrbLevels : public OrbWorld {};

TEST_F(OrbLevels, APieceIsPlacedByItsFirstNodeAndLinksToTheNextPiece) {
  // Root away from node 0: placement must go by the node.
  UseLevels({Column("Offset", 0, 3, {1, 0.5f})});
  levels->StartGame();
  LevelController* current = levels->currentLevel.get();
  LevelController* next = levels->nextLevel.get();
  ASSERT_TRUE(current && next);
  EXPECT_EQ(current->GetFirstNodePosition(), glm::vec3(1, 0.5f, 0)) << "the first piece's root at the origin";
  EXPECT_EQ(next->GetFirstNodePosition(), current->GetLastNodePosition() + glm::vec3(0, 4, 0));
  EXPECT_EQ(levels->currentLevelStartPoint.get(), &Node(current, 0)->gameObject());
  EXPECT_EQ(levels->currentLevelID, 0);
  EXPECT_EQ(levels->nodesInCurrentLevel, 3);

  ReleaseNode* last = Node(current, 2);
  ReleaseNode* across = Node(next, 0);
  EXPECT_EQ(last->nextNode.get(), across);
  EXPECT_EQ(across->previousNode.get(), last);
  EXPECT_EQ(Node(current, 0)->nextNode.get(), Node(current, 1));
  EXPECT_EQ(Node(current, 1)->previousNode.get(), Node(current, 0));
  EXPECT_EQ(last->upwardLink->target.get(), &across->downwardLink->gameObject());
  // Straight up: the upper arm's anchor half a unit above the node, the
  // first node's lower anchor hidden (nothing below it in the run).
  EXPECT_NEAR(last->upwardLink->linePosition.y, last->transform().position().y + 0.5f, 1e-4f);
  EXPECT_FALSE(Node(current, 0)->downwardLink->gameObject().GetChild(0)->activeSelf());

  // Completing the piece keeps three pieces alive at most.
  levels->IncreaseLevel();
  levels->IncreaseLevel();
  Step();
  int alive = 0;
  for (auto& l : levels->_spawnedlevels) alive += l ? 1 : 0;
  EXPECT_EQ(alive, 3);
  EXPECT_EQ(levels->gameObject().childCount(), 3u);
}

struct TierCase {
  const char* name;
  std::vector<std::pair<float, float>> chances;  // lower, higher per tier
  int from;
  int expected;
};

void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }

class OrbTierStep : public OrbWorld, public ::testing::WithParamInterface<TierCase> {};

// Chances of 0 and 100 make the draw's outcome certain.
INSTANTIATE_TEST_SUITE_P(Steps, OrbTierStep,
                         ::testing::Values(TierCase{"Stays", {{0, 0}, {0, 0}, {0, 0}}, 1, 1},
                                           TierCase{"Down", {{0, 0}, {100, 0}, {0, 0}}, 1, 0},
                                           TierCase{"Up", {{0, 0}, {0, 100}, {0, 0}}, 1, 2},
                                           TierCase{"HeldAtTheBottom", {{100, 0}, {0, 0}, {0, 0}}, 0, 0},
                                           TierCase{"HeldAtTheTop", {{0, 0}, {0, 0}, {0, 100}}, 2, 2},
                                           // The table has a row more than the lists.
                                           TierCase{"HeldAtTheLastList", {{0, 0}, {0, 0}, {0, 100}, {0, 0}}, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OrbTierStep, CompletingALevelStepsTheTierInsideTheLists) {
  SetTables(OrbTables(GetParam().chances));
  UseLevels({Column("T0", 0, 1), Column("T1", 1, 1), Column("T2", 2, 1)});
  levels->StartGame();
  levels->levelDifficulty = GetParam().from;  // set-up: a run already at that tier
  levels->NodeReached();                      // the one node completes the level
  EXPECT_EQ(levels->levelDifficulty, GetParam().expected);
  EXPECT_EQ(levels->currentLevelID, 1);
}

// The draw against one row (lower 20, higher 30): below the lower chance steps
// down, above 100 minus the higher chance steps up, the boundaries stay.
TEST(OrbTierDraw, TheBoundariesOfTheDrawStay) {
  DataTSV t = OrbTables({{0, 0}, {20, 30}, {0, 0}});
  const struct {
    float x;
    int next;
  } cases[] = {{0, 0}, {19.99f, 0}, {20, 1}, {50, 1}, {70, 1}, {70.01f, 2}, {100, 2}};
  for (const auto& c : cases) EXPECT_EQ(t.NextDifficultyFor(1, c.x), c.next) << "x = " << c.x;
}

class OrbPowerups : public OrbWorld {
 protected:
  void SetUp() override {
    OrbWorld::SetUp();
    UseLevels({Column("Plain", 0, 3)});
    StartRun();
  }
};

TEST_F(OrbPowerups, EveryStartSchedulesItsOwnStopAndAStaleStopEndsTheSecondUse) {
  // Speed used at 0 s and 2 s with a duration of 5.
  player->StartSpeedBonus();
  EXPECT_FLOAT_EQ(player->playerSpeed, kSpeedBonusSpeed);
  StepSeconds(2);
  player->StartSpeedBonus();
  StepSeconds(2.9);
  EXPECT_FLOAT_EQ(player->playerSpeed, kSpeedBonusSpeed);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(player->playerSpeed, kNormalSpeed) << "the first use's stop ends the second use early";
  player->playerSpeed = kSpeedBonusSpeed;  // set-up: to see the second stop come
  StepSeconds(2);
  EXPECT_FLOAT_EQ(player->playerSpeed, kNormalSpeed);
}

TEST_F(OrbPowerups, TimeSlowLastsItsDurationInScaledTimeTwiceAsLongInRealTime) {
  player->StartTimeSlowBonus();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(player->playerSpeed, kTimeSlowSpeed);
  StepSeconds(11.8);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "6 s scaled are 12 s real";
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(player->playerSpeed, kNormalSpeed);
}

class OrbMovers : public OrbWorld {
 protected:
  engine::SceneObject* Path(std::vector<glm::vec2> points) {
    engine::SceneObject* path = engine::SceneObject::Create("Path");
    for (glm::vec2 p : points) engine::SceneObject::Create("P", path)->transform().SetPosition({p.x, p.y, 0});
    return path;
  }
};

TEST_F(OrbMovers, ALoopMoverWrapsFromItsLastWaypointToTheFirst) {
  engine::SceneObject* o = engine::SceneObject::Create("Mover");
  engine::SceneObject* enemy = engine::SceneObject::Create("Enemy", o);
  auto* follow = o->AddComponent<PathFollowLevel2>();
  follow->Path = Path({{0, 0}, {1, 0}, {1, 1}});
  follow->SatartPoint = 1;
  follow->speed = 5;
  std::vector<int> targets;
  for (int i = 0; i < 120; ++i) {
    Step();
    if (targets.empty() || targets.back() != follow->SatartPoint) targets.push_back(follow->SatartPoint);
  }
  ASSERT_GE(targets.size(), 5u);
  EXPECT_EQ((std::vector<int>(targets.begin(), targets.begin() + 5)), (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_LE(glm::length(enemy->transform().position()), 2.0f);
}

TEST_F(OrbMovers, AConveyorRunsOneWayFromEitherStart) {
  for (int start : {0, 1}) {
    engine::SceneObject* belt = Path({{-2, 0}, {2, 0}});
    engine::SceneObject* crate = engine::SceneObject::Create("Crate");
    auto* follow = crate->AddComponent<PathFollowLevel3>();
    follow->Path = belt;
    follow->SatartPoint = start;
    follow->speed = 4;
    // It runs toward waypoint `start`, from the other end once it got there.
    const float goal = start == 0 ? -2.0f : 2.0f;
    float last = crate->transform().position().x;
    int jumps = 0;
    for (int i = 0; i < 200; ++i) {
      Step();
      const float x = crate->transform().position().x;
      if (std::abs(x - last) > 1.0f) {
        ++jumps;
        EXPECT_NEAR(x, -goal, 1e-4f) << "start " << start << ": back to the far end";
      } else if (x != last) {
        EXPECT_LT(std::abs(goal - x), std::abs(goal - last) + 1e-5f) << "start " << start << ": only toward the goal";
      }
      last = x;
    }
    EXPECT_GE(jumps, 2) << "start " << start;
    engine::Destroy(crate);
    engine::Destroy(belt);
    Step();
  }
}

TEST_F(OrbMovers, PingPongStepsByAConstantFractionOfTheEndsItCarries) {
  engine::SceneObject* o = engine::SceneObject::Create("PingPong");
  engine::SceneObject::Create("Look", o);
  engine::SceneObject::Create("A", o)->transform().SetLocalPosition({0, 0, 0});
  engine::SceneObject::Create("B", o)->transform().SetLocalPosition({10, 0, 0});
  o->AddComponent<PingPongEffect>()->speed = 1;
  Step(1, 0.02);
  // Each step moves it 0.02 x (b - a) and its ends with it.
  EXPECT_NEAR(o->transform().position().x, 0.2f, 1e-4f);
  Step(1, 0.02);
  EXPECT_NEAR(o->transform().position().x, 0.4f, 1e-4f);
}

class OrbRelease : public OrbWorld {};

// An obstacle whose body lies at the node's centre, one beside it.
LevelSpec Guarded() {
  LevelSpec s = Column("Guarded", 0, 2);
  s.nodes[1].obstacles.push_back({ObstacleSpec::Kind::Still, {{0, 0}}});
  s.nodes[1].obstacles.push_back({ObstacleSpec::Kind::Still, {{1.5f, -1}}});
  return s;
}

TEST_F(OrbRelease, ReleasedObstaclesFallHarmlessAndGoOneSecondLaterAlsoWhenTheirLevelGoesFirst) {
  UseLevels({Guarded()});
  levels->StartGame();
  Step();
  engine::Ref<engine::SceneObject> level(&levels->currentLevel->gameObject());
  ReleaseNode* node = Node(levels->currentLevel.get(), 1);
  ASSERT_EQ(node->obstacles.size(), 2u);
  std::vector<engine::Ref<engine::SceneObject>> released = node->obstacles;
  const float y0 = released[1]->transform().position().y;
  node->DisableObstacle();  // set-up: what the node's reach does last
  for (auto& o : released) {
    EXPECT_EQ(o->parent(), nullptr) << "detached where it was";
    EXPECT_FALSE(o->GetComponent<physics::CircleCollider2D>()->enabled());
    EXPECT_FALSE(o->GetComponent<physics::Rigidbody2D>()->isKinematic());
  }
  // The body at the node's centre gets no push, and no NaN.
  EXPECT_EQ(released[0]->GetComponent<physics::Rigidbody2D>()->pendingForce(), glm::vec2(0));
  EXPECT_GT(released[1]->GetComponent<physics::Rigidbody2D>()->pendingForce().x, 0) << "pushed away from the node";
  // A short level crossed quickly: the level goes before the second is up.
  levels->IncreaseLevel();
  levels->IncreaseLevel();
  StepSeconds(0.5);
  EXPECT_FALSE(level) << "destroyed, node and all";
  ASSERT_TRUE(released[1]);
  EXPECT_LT(released[1]->transform().position().y, y0) << "falling";
  EXPECT_FALSE(std::isnan(released[0]->transform().position().x));
  StepSeconds(0.6);
  EXPECT_FALSE(released[0]);
  EXPECT_FALSE(released[1]);
}

class OrbFlight : public OrbWorld {};

// A thin obstacle across the flight line, between two physics steps.
LevelSpec Thin() {
  LevelSpec s = Column("Thin", 0, 2);
  s.nodes[1].obstacles.push_back({ObstacleSpec::Kind::Still, {{0, -2}}, 0, 0, 0.02f});
  return s;
}

TEST_F(OrbFlight, AFastFlightCannotSlipThroughAThinObstacleBetweenTwoSteps) {
  UseLevels({Thin()});
  StartRun();
  // Few steps to a flight: 0.05 s steps at 60 frames a second and the speed
  // power-up's 0.4 a frame, 1.2 units between steps against a reach of 0.74.
  engine::Time::SetFixedDeltaTime(0.05f);
  player->playerSpeed = kSpeedBonusSpeed;
  player->MoveToNext();
  ASSERT_TRUE(player->moveToNextTarget);
  for (int i = 0; i < 60 && !manager->IsGameOver; ++i) Step();
  EXPECT_TRUE(manager->IsGameOver);
  EXPECT_LT(player->transform().position().y, 4.0f) << "stopped on the way";
}

TEST_F(OrbFlight, TheMarkerHoldsWhileTheTimeScaleIsZero) {
  UseLevels({Column("Plain", 0, 3)});
  StartRun();
  player->MoveToNext();
  Step(3);
  const glm::vec3 at = player->transform().position();
  engine::Time::SetTimeScale(0);
  Step(60);
  EXPECT_EQ(player->transform().position(), at);
  engine::Time::SetTimeScale(1);
  ASSERT_TRUE(FlyUntilResting());
  EXPECT_EQ(levels->currentNode.get(), Node(levels->currentLevel.get(), 1));
}

}  // namespace
