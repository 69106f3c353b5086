// The 2-D rigid body: moved in the fixed step on scaled time, by gravity,
// forces and its velocity; kinematic bodies are left to their object; a
// sweep finds what a fast circle passed between two steps.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/Camera.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Sweep2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using Body2D = physics::Rigidbody2D;

// The suite is named after the class, as the other rigid-body stand-in's tests are.
struct Rigidbody2D : PhysicsFixture {
  // Each body's object is named "Body", which is the name the recorder writes in its log entries.
  // The z of the position is depth, outside the body's 2D position.
  Body2D* Body(glm::vec3 at = {}) {
    engine::SceneObject* o = engine::SceneObject::Create("Body");
    o->transform().SetPosition(at);
    return o->AddComponent<Body2D>();
  }
  // The time scale is shared engine state and one test leaves it at 0.5, so it is put back before
  // the next test steps.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    PhysicsFixture::TearDown();
  }
};

TEST_F(Rigidbody2D, ADynamicBodyFallsByItsGravityScaleAndKeepsItsDepth) {
  Body2D* full = Body({0, 0, 3});
  Body2D* half = Body({1, 0, 0});
  half->gravityScale = 0.5f;
  Body2D* none = Body({2, 0, 0});
  none->gravityScale = 0;
  Step(50);  // one second of 0.02 s steps
  // Semi-implicit Euler: v after n steps is n g dt, y the sum of those.
  const float g = Body2D::gravity.y, dt = 0.02f;
  // With 50 steps the factor is 0.0004 * 1275 = 0.51, so the fall is 0.51 g, a little more than
  // the 0.5 g of exact free fall. The velocity is g * 0.02 * 50 = g.
  const float y = g * dt * dt * 50 * 51 / 2;
  EXPECT_NEAR(full->position().y, y, 1e-3f);
  EXPECT_NEAR(full->velocity.y, g, 1e-3f);
  EXPECT_FLOAT_EQ(full->transform().position().z, 3);
  EXPECT_NEAR(half->position().y, y / 2, 1e-3f);
  EXPECT_EQ(none->position(), glm::vec2(2, 0));
}

TEST_F(Rigidbody2D, AForceActsForOneStepAnImpulseAtOnce) {
  Body2D* b = Body();
  b->gravityScale = 0;
  b->mass = 2;
  b->AddForce({4, 0});
  Step();
  // An acceleration of 4 / 2 = 2 over 0.02 s gives 0.04. The second step must leave that
  // unchanged, as a force still pending would make it 0.08.
  EXPECT_NEAR(b->velocity.x, 4.0f / 2 * 0.02f, 1e-6f);
  EXPECT_EQ(b->pendingForce(), glm::vec2(0));
  Step();
  EXPECT_NEAR(b->velocity.x, 0.04f, 1e-6f) << "spent in its step";
  // The impulse is divided by the mass without a time step, 2 / 2 = 1, and shows in the velocity
  // before another step runs.
  b->AddForce({0, 2}, physics::ForceMode2D::Impulse);
  EXPECT_NEAR(b->velocity.y, 1.0f, 1e-6f);
}

TEST_F(Rigidbody2D, AKinematicBodyFollowsItsObjectUntilReleased) {
  Body2D* b = Body({0, 5, 0});
  b->SetKinematic(true);
  b->AddForce({0, 100});
  b->transform().SetPosition({3, 5, 0});
  Step(10);
  EXPECT_EQ(b->position(), glm::vec2(3, 5)) << "no gravity, no force";
  // Had the upward force been stored, it would act from here on against gravity; the body has to
  // fall instead.
  b->SetKinematic(false);
  Step(10);
  EXPECT_LT(b->position().y, 5);
  EXPECT_EQ(b->position().x, 3) << "the force given while kinematic was not kept";
}

TEST_F(Rigidbody2D, AtTimeScaleZeroNothingMoves) {
  Body2D* b = Body({0, 0, 0});
  engine::Time::SetTimeScale(0);
  Step(30);
  EXPECT_EQ(b->position(), glm::vec2(0));
  engine::Time::SetTimeScale(0.5f);
  // Thirty frames of 0.02 s at half scale are 0.3 s, or 15 fixed steps, and 0.0004 * 120 gives a
  // fall of 0.048 g. The bound below is 0.054 g; at full scale 30 steps would reach 0.186 g and
  // break it.
  Step(30);
  const float slowed = b->position().y;
  EXPECT_LT(slowed, 0);
  EXPECT_GT(slowed, Body2D::gravity.y * 0.3f * 0.3f / 2 * 1.2f) << "about 0.3 s fell, not 0.6 s";
}

TEST_F(Rigidbody2D, ASweepFindsAThinColliderBetweenTwoSteps) {
  engine::SceneObject* thin = engine::SceneObject::Create("Thin");
  thin->transform().SetPosition({0, 1, 0});
  thin->AddComponent<physics::CircleCollider2D>()->radius = 0.05f;
  engine::SceneObject* box = engine::SceneObject::Create("Box");
  box->transform().SetPosition({3, 1, 0});
  box->AddComponent<physics::BoxCollider2D>()->size = {0.1f, 0.1f};
  engine::SceneObject* self = engine::SceneObject::Create("Self");
  self->AddComponent<physics::CircleCollider2D>()->radius = 0.3f;
  struct Case {
    glm::vec2 from, to;
    size_t hits;
  } cases[] = {
      {{0, 0}, {0, 2}, 1},        // straight through the thin circle
      {{0.4f, 0}, {0.4f, 2}, 0},  // passes beside it, out of reach
      {{3, 0}, {3, 2}, 1},        // through the box
      {{-1, 1}, {4, 1}, 2},       // along both
  };
  for (const Case& c : cases) {
    // The reach is the sweep's 0.3 plus the collider's own size: the thin circle is hit within
    // 0.35 of the path, so a path 0.4 beside it misses. Self is passed to be left out, as its
    // circle sits at the origin where the first path starts.
    auto hits = physics::CircleSweepAll2D(c.from, c.to, 0.3f, self);
    EXPECT_EQ(hits.size(), c.hits) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  }
}

TEST_F(Rigidbody2D, AKinematicChildTurnsWithItsTurningParent) {
  engine::SceneObject* wheel = engine::SceneObject::Create("Wheel");
  wheel->transform().SetPosition({0, 2, 0});
  Body2D* stuck = Body({0, 1, 0});
  stuck->SetKinematic(true);
  // Keeps the world place (0, 1), which leaves an offset of (0, -1) from the wheel. Turned by 90
  // degrees that offset becomes (1, 0).
  stuck->gameObject().SetParent(wheel, true);
  wheel->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  Step(5);
  // A quarter turn about (0, 2) carries (0, 1) to (1, 2), and the body with it.
  EXPECT_NEAR(stuck->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(stuck->position().y, 2.0f, 1e-5f);
}

TEST_F(Rigidbody2D, ATorqueTurnsABodyOnlyWhileItsRotationIsFree) {
  Body2D* b = Body();
  b->gravityScale = 0;
  b->freezeRotation = true;
  b->AddTorque(90, physics::ForceMode2D::Impulse);
  Step(50);
  EXPECT_EQ(b->angularVelocity, 0.0f);
  b->freezeRotation = false;
  // If the torque given while frozen had been kept, the two would add up to 180 degrees in this
  // second instead of 90.
  b->AddTorque(90, physics::ForceMode2D::Impulse);
  Step(50);  // one second at 90 degrees per second
  EXPECT_NEAR(glm::degrees(glm::angle(b->transform().rotation())), 90.0f, 0.01f);
}

// A body far faster than it is thick, toward a thin wall: discrete steps jump
// it, a continuous body stops in it and its contact is the wall's, the
// nearer of the two things on its way.
TEST_F(Rigidbody2D, AFastBodyStopsAtTheFirstThinColliderOnItsWayWhenContinuous) {
  std::vector<std::string> log;
  // The walls are triggers so that a crossing is reported through OnTriggerEnter2D. Near spans
  // 0.525 to 0.575 and Far 0.725 to 0.775.
  auto wall = [&](const char* name, const char* tag, float y) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->tag = tag;
    o->transform().SetPosition({0, y, 0});
    auto* box = o->AddComponent<physics::BoxCollider2D>();
    box->size = {4, 0.05f};
    box->isTrigger = true;
    return o;
  };
  wall("Near", "Target", 0.55f);
  wall("Far", "Border", 0.75f);
  for (auto mode : {physics::CollisionDetectionMode2D::Discrete, physics::CollisionDetectionMode2D::Continuous}) {
    log.clear();
    Body2D* b = Body();
    b->gravityScale = 0;
    b->collisionDetectionMode = mode;
    // From 0 the body lands at 1, where its box spans 0.95 to 1.05 and clears both walls, so a
    // test at the end points alone finds no overlap.
    b->velocity = {0, 50};  // one unit a step
    b->gameObject().AddComponent<physics::BoxCollider2D>()->size = {0.1f, 0.1f};
    std::string firstTag;
    struct Tagger : engine::Component, physics::ITriggerHandler2D {
      std::string* first = nullptr;
      void OnTriggerEnter2D(physics::Collider2D& other) override {
        // The first tag is kept, so a later entry into the far wall cannot hide which one came
        // first.
        if (first->empty()) *first = other.gameObject().tag;
      }
    };
    b->gameObject().AddComponent<Tagger>()->first = &firstTag;
    Step();
    if (mode == physics::CollisionDetectionMode2D::Discrete) {
      EXPECT_EQ(firstTag, "") << "jumped both walls";
    } else {
      EXPECT_EQ(firstTag, "Target");
      EXPECT_NEAR(b->position().y, 0.55f, 0.06f) << "stopped in the near wall";
    }
    // The tagger points at this round's string and the next round needs a fresh body, so the
    // object goes before the string does.
    engine::DestroyImmediate(&b->gameObject());
  }
}

// What a dragged, flung and touching flat obstacle needs of its body.
TEST_F(Rigidbody2D, AHeldBodyIsPutWhereTheFingerIsAtRestAndTurnsOnlyWhileFree) {
  Body2D* b = Body({0, 0, 2});
  b->velocity = {3, 4};
  b->angularVelocity = 90;
  b->AddForce({10, 0});
  // Ten steps are 0.2 s, which at 90 degrees per second is about 18 degrees.
  Step(10);
  EXPECT_GT(b->transform().eulerAngles().z, 5.0f) << "a free body turns by its angular velocity";
  b->MoveTo({1, 2});
  EXPECT_EQ(b->position(), glm::vec2(1, 2));
  EXPECT_FLOAT_EQ(b->transform().position().z, 2) << "its depth kept";
  EXPECT_EQ(b->velocity, glm::vec2(0));
  EXPECT_EQ(b->angularVelocity, 0.0f);
  EXPECT_EQ(b->pendingForce(), glm::vec2(0)) << "nothing left to carry it off in the next step";
}

TEST_F(Rigidbody2D, TouchingIsAnySolidOverlapWhateverTheBodiesTypes) {
  std::vector<std::string> log;
  Body2D* a = Body({0, 0, 0});
  a->SetKinematic(true);
  a->gameObject().AddComponent<physics::CircleCollider2D>()->radius = 0.5f;
  a->gameObject().AddComponent<Recorder>(&log);
  engine::SceneObject* other = engine::SceneObject::Create("Other");
  auto* ob = other->AddComponent<Body2D>();
  ob->SetKinematic(true);
  auto* box = other->AddComponent<physics::BoxCollider2D>();
  other->transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_FALSE(a->IsTouchingAnything());
  other->transform().SetPosition({0.8f, 0, 0});
  Step();
  EXPECT_TRUE(a->IsTouchingAnything());
  EXPECT_TRUE(ob->IsTouchingAnything());
  EXPECT_EQ(log, std::vector<std::string>{"Body.CollisionEnter2D:Other"}) << "two kinematic bodies report their contact";
  box->isTrigger = true;
  Step();
  EXPECT_FALSE(a->IsTouchingAnything()) << "a trigger is not touched";
  box->isTrigger = false;
  // The layer matrix is shared state, so the pair is switched back on below before contact is
  // expected again.
  physics::Physics2D::IgnoreLayerCollision(0, 5);
  other->layer = 5;
  Step();
  EXPECT_FALSE(a->IsTouchingAnything()) << "layers that ignore each other";
  physics::Physics2D::IgnoreLayerCollision(0, 5, false);
  other->layer = 0;
  Step();
  EXPECT_TRUE(a->IsTouchingAnything());
  // No step follows, unlike the changes above: switching the collider off must end the contact by
  // itself.
  box->SetEnabled(false);
  EXPECT_FALSE(a->IsTouchingAnything()) << "a collider switched off ends its contacts at once";
}

TEST_F(Rigidbody2D, TheColliderUnderAPointerIsFoundThroughTheCamera) {
  engine::SceneObject* c = engine::SceneObject::Create("Camera");
  auto* cam = c->AddComponent<scene3d::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  cam->SetPixelSize(540, 960);
  c->transform().SetPosition({0, 0, -10});
  engine::SceneObject* rock = engine::SceneObject::Create("Rock");
  rock->transform().SetPosition({2, 3, 0});
  auto* circle = rock->AddComponent<physics::CircleCollider2D>();
  circle->radius = 0.5f;
  const glm::vec3 at = cam->WorldToScreenPoint({2, 3, 0});
  EXPECT_EQ(physics::Physics2D::OverlapScreenPoint(*cam, {at.x, at.y}), circle);
  EXPECT_EQ(physics::Physics2D::OverlapScreenPoint(*cam, {270, 480}), nullptr) << "the centre of the view is empty";
  rock->layer = 4;
  // The point and the rock's place stay the same, so the layer and mask alone turn the hit into
  // null.
  cam->cullingMask = ~(1 << 4);
  EXPECT_EQ(physics::Physics2D::OverlapScreenPoint(*cam, {at.x, at.y}), nullptr) << "a layer the camera does not draw";
}

}  // namespace
