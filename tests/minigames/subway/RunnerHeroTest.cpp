// The hero's rules on a hand-built street: the contact classification, the
// three-second stumble rule, buffered moves, the slide's clock, and the
// rigid body the hero stands on.
#include <gtest/gtest.h>

#include "foundation/save/GameData.h"
#include "minigames/subway/PageMainGame.h"
#include "platform/physics/Rigidbody3D/Rigidbody.h"
#include "tests/minigames/subway/RunnerFixture.h"

namespace runnertest {
namespace {

// --- the rigid body ---

struct ContactCounter : engine::Component, physics::ICollisionHandler {
  // Nothing resets these counts, so a contact that flickered at any time in the test would leave
  // enters above 1 and exits above 0.
  int enters = 0, exits = 0;
  glm::vec3 point{0.0f};
  void OnCollisionEnter(physics::Collision& c) override {
    ++enters;
    // Each new contact overwrites the point, so a test reads the one from the latest enter. With
    // no enter at all it stays at the origin.
    point = c.contacts.back().point;
  }
  void OnCollisionExit(physics::Collision&) override { ++exits; }
};

using RunnerBody = RunnerWorld;

// The counter goes on the collider's object, not on the hero's root. The hero drops from y = 3 for
// two seconds, long enough to land and settle before the counts are read.
TEST_F(RunnerBody, ARestingBodyStaysInOneContactWithThePointUnderItsCentre) {
  Ground();
  hero->transform().SetPosition({1.0f, 3.0f, 0.0f});
  auto* counter = hero->myCollider->AddComponent<ContactCounter>();
  Step(120);
  EXPECT_EQ(counter->enters, 1);
  EXPECT_EQ(counter->exits, 0) << "the skin keeps the contact from flickering";
  EXPECT_NEAR(HeroAt().y, -0.01f, 1e-3f) << "resting with the skin's overlap";
  EXPECT_NEAR(hero->body()->velocity.y, 0.0f, 1e-4f);
  // The point of the floor nearest the box's centre: under it, on the top.
  EXPECT_NEAR(counter->point.x, 1.0f, 1e-4f);
  EXPECT_NEAR(counter->point.y, 0.0f, 1e-4f);
  // The box is 2 high and rests 0.01 deep, so its centre is near y = 0.99. The floor point at y =
  // 0 then maps to (0 - 0.99) / 2 = -0.495, which the tolerance of 0.01 accepts as the bottom.
  const glm::vec3 local = hero->myCollider->transform().InverseTransformPoint(counter->point);
  EXPECT_NEAR(local.y, -0.5f, 0.01f) << "in the box's own space the bottom is -0.5";
}

// The wall spans x from -1.7 to -0.7, and the hero's left side at -1.0 is 0.3 inside it. Leaving
// along y or z would take a far longer push, so x is the least penetration and x is the velocity
// that is lost.
TEST_F(RunnerBody, APenetratingBodyLeavesAlongTheLeastPenetrationAndLosesThatVelocity) {
  Ground();
  engine::SceneObject* wall = Box("Wall", {-1.2f, 2.0f, 0.0f}, {1.0f, 4.0f, 10.0f}, kLayerBarrier);
  (void)wall;
  hero->transform().SetPosition({-0.5f, 0.0f, 0.0f});  // its box 0.3 into the wall's side
  hero->body()->velocity = {-5.0f, 0.0f, 0.0f};
  // Without gravity no fall is mixed into the step, so the push out of the wall accounts for the
  // whole change of position.
  hero->body()->useGravity = false;
  Step(2);  // one fixed step
  EXPECT_NEAR(HeroAt().x, -0.7f + 0.5f - 0.01f, 1e-3f) << "out along x, the skin left";
  EXPECT_FLOAT_EQ(hero->body()->velocity.x, 0.0f);
  // Ignored layers pass through.
  physics::Physics::IgnoreLayerCollision(scene3d::LayerMask::NameToLayer(kLayerHero),
                                         scene3d::LayerMask::NameToLayer(kLayerBarrier));
  // From about -0.21 the body covers 5 * 0.1 = 0.5 in six frames and reaches about -0.71. With the
  // contact still active it would have been held near -0.21.
  hero->body()->velocity = {-5.0f, 0.0f, 0.0f};
  Step(6);
  EXPECT_LT(HeroAt().x, -0.6f);
}

// --- classification ---

struct ContactCase {
  const char* what;
  glm::vec3 at, size;  // the other object
  // When false, the box gets no BarrierInformation, and the row's type and wall marks are not
  // used.
  bool withInfo;
  TypeBarrier type;
  bool wallLeft, wallRight;
  // The contact point in world space. The hero stands at the origin in these cases, so it is also
  // the offset from the hero's feet.
  glm::vec3 point;
  bool sliding;
  TypeCollider want;
};

// Plain TEST_F cases share this fixture with the table. They have no parameter, so they must not
// call GetParam.
class RunnerContacts : public RunnerWorld, public ::testing::WithParamInterface<ContactCase> {};

// ClassifyContact is called directly and no frame is stepped, so the row's point and box decide
// the result and physics reports no contact of its own. The call also has side effects, which the
// last three checks cover for every row.
TEST_P(RunnerContacts, Classify) {
  const ContactCase& c = GetParam();
  M::statusGame = StatusGame::play;
  hero->transform().SetPosition({0, 0, 0});
  // The hero is placed without a step, so pointBack is set by hand to agree with the new position.
  hero->pointBack = {0, 0, 0};
  if (c.sliding) hero->MoveDown(false);
  // A slide that did not start would let the sliding rows run against the full-height box, so the
  // test stops here.
  ASSERT_EQ(hero->isDown, c.sliding);
  engine::SceneObject* o = Box("Other", c.at, c.size, kLayerBarrier);
  if (c.withInfo) {
    BarrierInformation* info = Part(o, c.type);
    info->isWallLeft = c.wallLeft;
    info->isWallRight = c.wallRight;
  }
  EXPECT_EQ(hero->ClassifyContact(*o, true, c.point), c.want) << c.what;
  EXPECT_TRUE(hero->doneJumpHero) << "any contact ends the jump";
  EXPECT_EQ(hero->currentAni, HeroAniType::none);
  // Compares two truths, so it fails both ways: when a bottom contact is not remembered, and when
  // a front, side or slowing contact is. The ledge test further down relies on this remembered
  // object.
  EXPECT_EQ(hero->checkEnterExitCol.get() == o, c.want == TypeCollider::bottom) << "only bottom is stood on";
}

constexpr auto N = TypeBarrier::normal, NF = TypeBarrier::neverFall, AF = TypeBarrier::alwaysFall,
               SL = TypeBarrier::slowSpeed;
constexpr auto Bot = TypeCollider::bottom, Fr = TypeCollider::front, Le = TypeCollider::left,
               Ri = TypeCollider::right, Sw = TypeCollider::slower;

INSTANTIATE_TEST_SUITE_P(
    Table, RunnerContacts,
    ::testing::Values(
        // Without obstacle data.
        ContactCase{"floor under", {0, -0.5f, 0}, {15, 1, 30}, false, N, false, false, {0, 0, 0}, false, Bot},
        ContactCase{"bare box ahead", {0, 1, 3}, {2, 2, 2}, false, N, false, false, {0, 1, 0.5f}, false, Fr},
        ContactCase{"bare box beside", {-5, 1, 0}, {3, 2, 2}, false, N, false, false, {-0.5f, 1, 0}, false, Le},
        ContactCase{"bare box behind", {0, 1, -3}, {2, 2, 2}, false, N, false, false, {0, 1, -0.5f}, false, Bot},
        // With obstacle data.
        ContactCase{"train ahead", {0, 2, 12}, {3, 4, 20}, true, N, false, false, {0, 1, 0.5f}, false, Fr},
        ContactCase{"train on the right", {5, 2, 0}, {3, 4, 20}, true, N, false, false, {0.5f, 1, 0}, false, Ri},
        ContactCase{"side point, own lane", {1, 1, 0}, {1, 2, 2}, true, N, false, false, {0.5f, 1, 0}, false, Fr},
        ContactCase{"low point far under a train's top", {0, 2, 5}, {3, 4, 20}, true, N, false, false,
                    {0, 0.1f, 0.5f}, false, Fr},
        ContactCase{"the same on a neverFall block", {0, 2, 5}, {3, 4, 20}, true, NF, false, false, {0, 0.1f, 0.5f},
                    false, Bot},
        ContactCase{"landing on a train's top", {0, -2, 0}, {3, 4, 20}, true, N, false, false, {0, 0, 0}, false, Bot},
        ContactCase{"neverFall ahead in the lane", {0, 1, 3}, {3, 2, 2}, true, NF, false, false, {0, 1, 0.5f}, false,
                    Bot},
        ContactCase{"slowing hedge", {0, 0.4f, 2}, {3, 0.8f, 1.5f}, true, SL, false, false, {0, 0.8f, 0.5f}, false,
                    Sw},
        ContactCase{"alwaysFall from below", {0, -0.5f, 0}, {3, 1, 3}, true, AF, false, false, {0, 0, 0}, false, Fr},
        ContactCase{"alwaysFall left wall", {-8, 1.5f, 0}, {1, 3, 30}, true, AF, true, false, {-0.5f, 1, 0}, false,
                    Le},
        ContactCase{"wall mark turns a front", {0, 1, 3}, {3, 2, 2}, true, N, false, true, {0, 1, 0.5f}, false, Ri},
        // The slide lowers the bottom threshold to -0.1 of the halved box.
        ContactCase{"low point, sliding", {0, 0.1f, 3}, {3, 0.2f, 2}, true, N, false, false, {0, 0.3f, 0.5f}, true,
                    Bot},
        ContactCase{"low point, running", {0, 0.1f, 3}, {3, 0.2f, 2}, true, N, false, false, {0, 0.3f, 0.5f}, false,
                    Fr}),
    CaseName<ContactCase>);

// --- consequences ---

TEST_F(RunnerContacts, AFrontalHitWithObstacleDataKillsAfterTwoSecondsTheGameOverIsAsked) {
  Ground();
  Play();
  // The train is 20 long and centred at 10.6, so its near face is at 10.6 - 10 = 0.6, just clear
  // of the hero's front at 0.5. The contact below is therefore the one made by hand.
  engine::SceneObject* train = Box("Train", {0, 2, 10.6f}, {3, 4, 20}, kLayerBarrier);
  Part(train, TypeBarrier::normal, TypeFalling::front);
  // Classifying and applying are separate calls: the first names the kind of contact, the second
  // carries out its consequence for the same object.
  hero->ApplyContact(hero->ClassifyContact(*train, true, {0, 1, 0.6f}), *train);
  EXPECT_EQ(M::statusGame, StatusGame::over);
  EXPECT_EQ(hero->statusHero, StatusHero::fallA);
  // No frame is stepped after the hit, so the game over is still pending here. The state is
  // already over, and the delay concerns the game over request alone.
  EXPECT_TRUE(hero->IsInvoking("DelayedGameOver"));
  EXPECT_FALSE(hero->IsInvoking("CheckCeintBlock")) << "pending invocations cancelled";
}

TEST_F(RunnerContacts, WithTheShieldAFrontalHitClearsTheWayAndTheRunGoesOn) {
  Ground();
  Play();
  // A stock of 2 lets the test see UseSkis take exactly one: 2 becomes 1 while the shield switches
  // on.
  GameData::minigameData().subway_shield = 2;
  hero->UseSkis();
  ASSERT_TRUE(M::shieldActive);
  EXPECT_EQ(GameData::minigameData().subway_shield, 1);
  engine::SceneObject* root = engine::SceneObject::Create("Obstacle", world);
  root->transform().SetPosition({0, 2, 10.6f});
  root->AddComponent<BarrierController>()->startNow = true;
  engine::SceneObject* train = Box("Train", {0, 2, 10.6f}, {3, 4, 20}, kLayerBarrier);
  train->SetParent(root);
  // The part carries the contact, but parentBarrier names the whole obstacle, and it is that root
  // which the last check expects to be switched off.
  Part(train, TypeBarrier::normal, TypeFalling::front)->parentBarrier = root;
  // The kind is given outright instead of being classified, so this test depends on the
  // consequence alone.
  hero->ApplyContact(TypeCollider::front, *train);
  EXPECT_EQ(M::statusGame, StatusGame::play);
  EXPECT_FALSE(M::shieldActive) << "one hit spends it";
  EXPECT_FALSE(root->activeSelf()) << "the obstacle within the clearing radius is gone";
}

// --- the stumble rule ---

struct StumbleCase {
  const char* what;
  // Seconds between the two stumbles. The rows lie 0.1 s on either side of the three-second limit.
  double apart;
  bool shield;
  bool dies;
};

class RunnerStumble : public RunnerWorld, public ::testing::WithParamInterface<StumbleCase> {};

// Both stumbles are caused by direct calls, so their distance in time is exact. 2.9 s is 174
// frames and 3.1 s is 186, six frames on either side of the 180 that make three seconds.
TEST_P(RunnerStumble, SecondStumble) {
  const StumbleCase& c = GetParam();
  Ground();
  Play();
  GameData::minigameData().subway_shield = 3;
  if (c.shield) hero->UseSkis();
  hero->ColliderObjectSlowSpeed();
  EXPECT_FLOAT_EQ(M::speedAddMoreUse, 0.0f) << "the track stands still after a stumble";
  EXPECT_EQ(M::statusGame, StatusGame::play);
  StepSeconds(c.apart);
  hero->ColliderObjectSlowSpeed();
  // One comparison serves all the rows: it demands the game over where the row dies and forbids it
  // where the row survives.
  EXPECT_EQ(M::statusGame == StatusGame::over, c.dies);
  if (c.dies) {
    // A death by stumbling ends in fallC, unlike the frontal hit on a front-falling obstacle,
    // which ends in fallA.
    EXPECT_EQ(hero->statusHero, StatusHero::fallC);
  }
  if (c.shield && c.apart < 3.0) {
    EXPECT_FALSE(M::shieldActive) << "the shield took the second stumble";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RunnerStumble,
                         ::testing::Values(StumbleCase{"2.9 s apart dies", 2.9, false, true},
                                           StumbleCase{"3.1 s apart stumbles", 3.1, false, false},
                                           StumbleCase{"2.9 s with shield spends it", 2.9, true, false},
                                           StumbleCase{"3.1 s with shield keeps it", 3.1, true, false}),
                         CaseName<StumbleCase>);

// --- moves ---

using RunnerMoves = RunnerWorld;

// Lanes are 5 apart, so lane -2 lies at x = -10. The 40 wide ground reaches -20, while the default
// 15 would end at -7.5 and leave the hero without a floor there.
TEST_F(RunnerMoves, OutwardFromAnEdgeLaneOnTheGroundButNotInFlight) {
  Ground(40.0f);
  Play();
  hero->MoveLeft(true);
  // numberLaneNew changes as soon as a move starts, numberLaneOld when the hero arrives. The wait
  // lets the change finish, so the next call is a fresh move and not a buffered one.
  StepSeconds(0.4);
  ASSERT_EQ(hero->numberLaneOld, -1);
  hero->MoveLeft(true);
  EXPECT_EQ(hero->numberLaneNew, -2) << "on the ground the outward move starts";
  StepSeconds(0.4);
  EXPECT_NEAR(HeroAt().x, -10.0f, 1e-3f);
  // In flight a move further out is refused.
  M::jumperActive = true;
  hero->MoveLeft(true);
  EXPECT_EQ(hero->numberLaneNew, -2);
  EXPECT_FALSE(hero->mesStartMove);
  // The flag is static and not part of the hero, so the test clears it itself.
  M::jumperActive = false;
}

// The counterpart of the edge-lane test: a direct left from lane -1 on the ground is carried out,
// a buffered one is not. The wide ground keeps a missing floor from being the cause.
TEST_F(RunnerMoves, ABufferedLeftInTheLeftLaneIsDropped) {
  Ground(40.0f);
  Play();
  hero->MoveLeft(true);
  hero->MoveLeft(true);  // during the lane change: buffered
  EXPECT_EQ(hero->addMoreMove, 1);
  StepSeconds(0.5);
  EXPECT_EQ(hero->numberLaneOld, -1);
  EXPECT_EQ(hero->numberLaneNew, -1) << "the buffered left is not carried out in lane -1";
}

TEST_F(RunnerMoves, ASecondSidewaysSwipeIsCarriedOutWhenTheLaneChangeEnds) {
  Ground();
  Play();
  hero->MoveRight(true);
  // After 0.1 s the change to lane 1 is still under way, so the left is stored in addMoreMove. By
  // 0.3 s the hero has arrived and the stored move has set the target lane back to 0.
  StepSeconds(0.1);
  hero->MoveLeft(true);
  EXPECT_EQ(hero->addMoreMove, 1);
  StepSeconds(0.2);
  EXPECT_EQ(hero->numberLaneNew, 0) << "back toward the middle right after arriving";
  StepSeconds(0.4);
  EXPECT_NEAR(HeroAt().x, 0.0f, 1e-3f);
}

TEST_F(RunnerMoves, UpDuringALaneChangeOrASlideJumpsAtOnce) {
  Ground();
  Play();
  hero->MoveRight(true);
  hero->MoveUp(true);
  EXPECT_TRUE(hero->mesStartJump) << "during a lane change";
  // Lets both the jump and the lane change finish, so that the slide starts from a plain run on
  // the ground.
  StepSeconds(1.5);
  hero->MoveDown(true);
  ASSERT_TRUE(hero->isDown);
  hero->MoveUp(true);
  EXPECT_FALSE(hero->isDown) << "the jump ends the slide";
  EXPECT_TRUE(hero->mesStartJump);
}

TEST_F(RunnerMoves, TheSlideEndsAfterSevenTenthsUnlessTheHeroIsInTheAir) {
  Ground();
  Play();
  hero->MoveDown(true);
  // Read during the slide, so this is the lowered height: 1 against the 2 the box gets back at the
  // end.
  const float full = hero->myCollider->transform().localScale().y;
  EXPECT_FLOAT_EQ(full, 1.0f) << "half the box";
  // The two waits bracket the slide's 0.7 s: 39 frames make 0.65 s, and six more make 0.75 s.
  StepSeconds(0.65);
  EXPECT_TRUE(hero->isDown);
  StepSeconds(0.1);
  EXPECT_FALSE(hero->isDown);
  EXPECT_FLOAT_EQ(hero->myCollider->transform().localScale().y, 2.0f);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
}

TEST_F(RunnerMoves, AJumpRisesWithinHalfASecondAndLands) {
  Ground();
  Play();
  hero->MoveUp(true);
  StepSeconds(0.5);
  // The hero starts from its resting height of -0.01, so a rise of 5 ends at 4.99.
  EXPECT_GE(HeroAt().y, 4.99f) << "the authored rise";
  StepSeconds(1.0);
  // The tolerance takes in the resting overlap of 0.01, so a landed hero at -0.01 passes.
  EXPECT_NEAR(HeroAt().y, 0.0f, 0.05f);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
  EXPECT_FALSE(hero->checkFalling);
}

TEST_F(RunnerMoves, ARevivePutsTheHeroInLaneZeroWithTheCounterAtTwo) {
  Ground();
  Play();
  hero->MoveRight(true);
  StepSeconds(0.4);
  hero->ColliderObjectSlowSpeed();
  // The counter must be 1 at this point, so that the 2 at the end can come from nothing but
  // ReStart. The move to the right serves the same purpose for the lane.
  ASSERT_EQ(hero->wallCollisionCounter, 1);
  hero->ReStart();
  EXPECT_EQ(hero->numberLaneOld, 0);
  EXPECT_FLOAT_EQ(HeroAt().x, 0.0f);
  EXPECT_EQ(hero->wallCollisionCounter, 2);
}

}  // namespace
}  // namespace runnertest

namespace runnertest {
namespace {

// --- the kinds of jump ---

struct JumpCase {
  const char* what;
  bool trampoline, jetpack, shoes;
  float roof;  // height of a roof over the hero, 0: none
  // Expected maxHeightJump, a height in the world and not a rise above the hero's feet.
  float target;
  bool kinematic;
  float lerp;
};

class RunnerJumps : public RunnerWorld, public ::testing::WithParamInterface<JumpCase> {};

// The power-up flags are set after Play, so the hero has restarted and settled as a runner before
// JumpHero meets them.
TEST_P(RunnerJumps, JumpHeroRow) {
  const JumpCase& c = GetParam();
  Ground();
  // The box is 1 thick, so adding 0.5 to its centre puts the underside exactly at the given
  // height: 10 gives a box from 10 to 11.
  if (c.roof > 0) Box("Roof", {0, c.roof + 0.5f, 0}, {15, 1, 30}, kLayerTerrain);
  Play();
  M::jumperActive = c.trampoline;
  M::jetpackActive = c.jetpack;
  M::shoesActive = c.shoes;
  auto* cam = engine::SceneObject::Create("Camera")->AddComponent<CameraController>();
  cam->deltaAngle = {20.0f, 0.0f, 0.0f};
  hero->JumpHero();
  // Six frames are 0.1 s, so in a flight the pitch goes from 20 to 20 - 7 = 13. In a plain jump it
  // stays at 20.
  Step(6);
  // During a flight the pitch levels out at 70 degrees a second.
  EXPECT_NEAR(cam->deltaAngle.x, c.kinematic ? 20.0f - 70.0f * 6 / 60.0f : 20.0f, 0.01f) << c.what;
  EXPECT_NEAR(hero->maxHeightJump, c.target, 0.02f) << c.what;
  EXPECT_EQ(hero->body()->isKinematic, c.kinematic) << c.what;
  EXPECT_FLOAT_EQ(hero->timeLerpJump, c.lerp) << c.what;
  EXPECT_FALSE(hero->body()->useGravity);
  EXPECT_TRUE(hero->mesStartJump);
  M::jumperActive = M::jetpackActive = false;
}

// Jumps start from the resting height, hence the 0.01 taken off 5 and 7, while a flight's target
// does not depend on the start. The shoes need 7 + 3.6 = 10.6 of room: a roof at 12 allows the
// high jump, a roof at 10 brings it back to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerJumps,
    ::testing::Values(JumpCase{"normal", false, false, false, 0, 5.0f - 0.01f, false, 1.0f},
                      // Flights go to the scene's absolute height.
                      JumpCase{"trampoline flight", true, false, false, 0, Pace().flightHeight, true, 0.03f},
                      JumpCase{"jetpack flight", false, true, false, 0, Pace().flightHeight, true, 0.02f},
                      JumpCase{"shoes in the open", false, false, true, 0, 7.0f - 0.01f, false, 1.0f},
                      JumpCase{"shoes under a high roof", false, false, true, 12.0f, 7.0f - 0.01f, false, 1.0f},
                      // Lower than 7 + 3.6 above the hero: the normal height.
                      JumpCase{"shoes under a low roof", false, false, true, 10.0f, 5.0f - 0.01f, false, 1.0f}),
    CaseName<JumpCase>);

// --- the roof check and the camera's tunnel rule ---

TEST_F(RunnerMoves, UnderARoofTheSkyClosesAndTheCameraRisesLessThanTheHero) {
  Ground();
  // The underside is at 8, well over the standing hero, so the roof closes the sky without
  // touching him.
  engine::SceneObject* roof = Box("Roof", {0, 8.5f, 0}, {15, 1, 30}, kLayerTerrain);
  Play();
  StepSeconds(0.6);  // the roof check runs every half second
  EXPECT_FALSE(M::allowUseHoverbike);
  roof->SetActive(false);
  StepSeconds(0.6);
  EXPECT_TRUE(M::allowUseHoverbike);

  auto* cam = engine::SceneObject::Create("Camera")->AddComponent<CameraController>();
  cam->deltaPoint = {0, 6, -9};
  // No frame is stepped from here on, so the roof check cannot overwrite the values set by hand.
  M::allowUseHoverbike = true;
  EXPECT_FLOAT_EQ(cam->HeightOffset(5.0f), 6.0f) << "open sky: the plain offset";
  M::allowUseHoverbike = false;
  // The base here is -1, so the offset is 6 - 6 / 2.5 = 3.6. Each unit the hero rises takes 0.4
  // off the offset, which leaves the camera 0.6.
  EXPECT_FLOAT_EQ(cam->HeightOffset(5.0f), 6.0f - (5.0f + 1.0f) / 2.5f) << "in a tunnel: 0.6 per unit risen";
  // With the lower base this is 6 - 10.7 / 2.5 = 1.72.
  EXPECT_FLOAT_EQ(cam->HeightOffset(-10.0f), 6.0f - (-10.0f + 20.7f) / 2.5f) << "below -1 the base is -20.7";
  // The base of -1 puts the upper limit at 14, and 14.5 is beyond it.
  EXPECT_FLOAT_EQ(cam->HeightOffset(14.5f), 6.0f) << "at base + 15 and above, plain again";
  M::jumperActive = true;
  EXPECT_FLOAT_EQ(cam->HeightOffset(5.0f), 6.0f) << "a flight ignores the tunnel";
  M::jumperActive = false;
}

TEST_F(RunnerMoves, TheCurveSweepsBetweenItsBoundsAndStandsWhenTheyAreZero) {
  Ground();
  Play();
  auto* curve = engine::SceneObject::Create("Curve")->AddComponent<CurvedController>();
  Step();
  StepSeconds(3.0);
  // A new controller has zero bounds, and with those the values must not drift even over three
  // seconds.
  for (float v : curve->values()) EXPECT_EQ(v, 0.0f) << "all bounds 0";
  curve->bounds[0] = {-0.001f, 0.001f};
  curve->speeds[0] = {0.0004f, 0.0004f};
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(curve->values()[0], 0.001f) << "ran to its bound and stopped there";
}

}  // namespace
}  // namespace runnertest

namespace runnertest {
namespace {

TEST_F(RunnerContacts, ASideHitStumblesAndStepsBackToTheLane) {
  Ground();
  Play();
  // The train spans x from 3.5 to 6.5 and so covers lane 1 at x = 5. The hero, half a unit wide to
  // each side, meets its flank at about x = 3, before he arrives.
  engine::SceneObject* train = Box("Train", {5, 2, 0}, {3, 4, 20}, kLayerBarrier);
  Part(train, TypeBarrier::normal, TypeFalling::front);
  hero->MoveRight(true);
  ASSERT_TRUE(hero->mesStartMove);
  bool stood = false;
  // The step back with the track standing is a passing state, so the loop looks for it after each
  // frame and gives up after one second.
  for (int i = 0; i < 60 && !stood; ++i) {
    Step();
    stood = hero->mesStartBack && M::speedAddMoreUse == 0.0f;
  }
  EXPECT_TRUE(stood) << "a stumble: the track stands while the hero steps back";
  EXPECT_EQ(hero->typeCollider, TypeCollider::right);
  StepSeconds(1.0);
  EXPECT_EQ(M::statusGame, StatusGame::play);
  EXPECT_NEAR(HeroAt().x, 0.0f, 1e-4f);
  // The blocked move does not count as an arrival: the hero's lane is still 0.
  EXPECT_EQ(hero->numberLaneOld, 0);
  EXPECT_FLOAT_EQ(M::speedAddMoreUse, 1.0f) << "the end of the step back restores the speed";
  EXPECT_EQ(hero->wallCollisionCounter, 1);
}

TEST_F(RunnerContacts, LeavingALedgeStartsAFall) {
  // The ledge spans z from -2 to 2 under the hero. Moving its centre to -10 puts it at -12 to -8,
  // wholly behind him, so the remembered floor is gone.
  engine::SceneObject* ledge = Box("Ledge", {0, -0.5f, 0}, {15, 1, 4}, kLayerTerrain);
  Box("Below", {0, -10.5f, 0}, {15, 1, 200}, kLayerTerrain);
  Play();
  ASSERT_EQ(hero->checkEnterExitCol.get(), ledge);
  ledge->transform().SetPosition({0, -0.5f, -10});  // the track carried it away
  Step(3);
  EXPECT_TRUE(hero->checkFalling);
  EXPECT_EQ(hero->statusHero, StatusHero::fall);
  // Time enough to fall the ten units to the lower street, whose top is at -10.
  StepSeconds(1.5);
  EXPECT_NEAR(HeroAt().y, -10.0f, 0.05f) << "landed on the lower street";
  EXPECT_EQ(hero->statusHero, StatusHero::run);
}

}  // namespace
}  // namespace runnertest
