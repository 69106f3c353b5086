#include <functional>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/LayerMask.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics;

namespace {
// Moves its object along +X every frame.
struct Mover : Component {
  float speed;
  explicit Mover(float s) : speed(s) {}
  void Update() override { transform().Translate({speed * Time::deltaTime(), 0, 0}, true); }
};
}  // namespace

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, ObjectPassingThroughATriggerGetsOneEnterStaysAndOneExitOnBothSides) {
  std::vector<std::string> log;
  auto* gate = SceneObject::Create("gate");
  auto* box = gate->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1, 4, 4};
  gate->AddComponent<Recorder>(&log);
  auto* hero = SceneObject::Create("hero");
  hero->transform().SetLocalPosition({-3, 0, 0});
  hero->transform().SetLocalScale(glm::vec3(2.0f));  // radius 0.25 scaled to 0.5
  hero->AddComponent<SphereCollider>()->radius = 0.25f;
  hero->AddComponent<Recorder>(&log);
  hero->AddComponent<Mover>(5.0f);  // 0.1 per step

  Step(15);  // x = -1.5: the sphere's edge is still 0.5 away
  EXPECT_TRUE(log.empty());
  Step(60);  // through and well past
  std::vector<std::string> edges = Without(log, "Stay");
  EXPECT_EQ(edges, (std::vector<std::string>{"gate.TriggerEnter:hero", "hero.TriggerEnter:gate",
                                             "gate.TriggerExit:hero", "hero.TriggerExit:gate"}));
  // Overlapping while the centre is within 1.0 of the gate: about 20 steps, each side.
  size_t stays = log.size() - edges.size();
  EXPECT_GE(stays, 36u);
  EXPECT_LE(stays, 42u);
  EXPECT_EQ(log[2], "gate.TriggerStay:hero");
}

TEST_F(TriggerTest, DisablingOrDestroyingEndsThePairWithExitAndNoCallIntoTheDead) {
  std::vector<std::string> log;
  auto* zone = SceneObject::Create("zone");
  zone->AddComponent<SphereCollider>()->isTrigger = true;
  zone->AddComponent<Recorder>(&log);
  auto* a = SceneObject::Create("a");
  a->transform().SetLocalPosition({-0.7f, 0, 0});
  auto* aCollider = a->AddComponent<BoxCollider>();
  a->AddComponent<Recorder>(&log);
  auto* b = SceneObject::Create("b");
  b->transform().SetLocalPosition({0.8f, 0, 0});  // touches the zone, not a
  b->AddComponent<CapsuleCollider>();
  b->AddComponent<Recorder>(&log);
  Step();
  log.clear();

  aCollider->SetEnabled(false);  // the collider only: its object's handlers still hear the exit
  EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerExit:a", "a.TriggerExit:zone"}));
  log.clear();
  Step();
  EXPECT_EQ(Without(log, "Stay"), std::vector<std::string>{});

  Destroy(b);  // deferred: the exit comes when the object goes, at the end of the frame
  Step();
  EXPECT_EQ(Without(log, "Stay"), (std::vector<std::string>{"zone.TriggerExit:b"}));
  log.clear();
  Step();
  EXPECT_TRUE(Without(log, "Stay").empty());

  aCollider->SetEnabled(true);
  Step();
  EXPECT_EQ(Without(log, "Stay"), (std::vector<std::string>{"zone.TriggerEnter:a", "a.TriggerEnter:zone"}));
  log.clear();
  a->SetActive(false);  // the whole object: only the zone hears it
  EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerExit:a"}));
}

namespace {
// Destroys whatever enters it, at once.
struct Eater : Component, ITriggerHandler {
  int eaten = 0;
  void OnTriggerEnter(Collider& other) override {
    ++eaten;
    DestroyImmediate(&other.gameObject());
  }
};
}  // namespace

TEST_F(TriggerTest, HandlerDestroyingTheOtherObjectAtOnceIsSafe) {
  std::vector<std::string> log;
  auto* eater = SceneObject::Create("eater");
  eater->AddComponent<SphereCollider>()->isTrigger = true;
  auto* e = eater->AddComponent<Eater>();
  for (const char* n : {"x", "y"}) {
    auto* o = SceneObject::Create(n);
    o->AddComponent<SphereCollider>();
    o->AddComponent<Recorder>(&log);
  }
  Step(3);
  EXPECT_EQ(e->eaten, 2);
  EXPECT_EQ(Engine::Get().FindObject("x"), nullptr);
  EXPECT_EQ(Engine::Get().FindObject("y"), nullptr);
  // Each victim heard nothing after it was gone, and neither of the two stays.
  for (auto& l : log) EXPECT_EQ(l.find("Stay"), std::string::npos) << l;
}

TEST_F(TriggerTest, SolidPairsSendContactsAndTheLayerMatrixCanSilenceThem) {
  std::vector<std::string> log;
  int hero = scene3d::LayerMask::NameToLayer("MCG-Hero");
  int barrier = scene3d::LayerMask::NameToLayer("MCG-Barrier");
  auto* h = SceneObject::Create("hero");
  h->layer = hero;
  h->AddComponent<BoxCollider>();
  h->AddComponent<Recorder>(&log);
  auto* w = SceneObject::Create("wall");
  w->layer = barrier;
  w->transform().SetLocalPosition({0.9f, 0, 0});
  w->transform().SetLocalEulerAngles({0, 45, 0});  // a corner pokes back into the hero's box
  w->AddComponent<BoxCollider>();
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"hero.CollisionEnter:wall"});
  w->transform().SetLocalPosition({3, 0, 0});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"hero.CollisionEnter:wall", "hero.CollisionExit:wall"}));

  log.clear();
  Physics::IgnoreLayerCollision(barrier, hero);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(hero, barrier));
  w->transform().SetLocalPosition({0.5f, 0, 0});
  Step(2);
  EXPECT_TRUE(log.empty());
  Physics::IgnoreLayerCollision(barrier, hero, false);
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"hero.CollisionEnter:wall"});
}

TEST_F(TriggerTest, TwoDimensionalTriggersAndContactsIgnoreDepth) {
  std::vector<std::string> log;
  auto* target = SceneObject::Create("target");
  target->transform().SetLocalPosition({0, 0, 5});  // depth does not matter in the plane
  target->AddComponent<CircleCollider2D>()->radius = 1.0f;
  target->AddComponent<Recorder>(&log);
  auto* knife = SceneObject::Create("knife");
  knife->transform().SetLocalPosition({0, -3, 0});
  knife->transform().SetLocalEulerAngles({0, 0, 90});
  auto* box = knife->AddComponent<BoxCollider2D>();
  box->size = {2.0f, 0.2f};  // turned upright: 0.2 wide, 2 tall
  knife->AddComponent<Recorder>(&log);
  auto* sensor = SceneObject::Create("sensor");
  sensor->transform().SetLocalPosition({0, -1.5f, 0});
  auto* s = sensor->AddComponent<BoxCollider2D>();
  s->isTrigger = true;
  s->size = {0.5f, 0.5f};
  Step();
  EXPECT_TRUE(log.empty());                             // the knife's top is at -2: below the sensor's bottom at -1.75
  knife->transform().SetLocalPosition({0, -1.95f, 0});  // top at -0.95: into the circle and the sensor
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"target.CollisionEnter2D:knife", "knife.CollisionEnter2D:target",
                                           "knife.TriggerEnter2D:sensor"}));
  knife->transform().SetLocalPosition({1.5f, -1.95f, 0});
  log.clear();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"knife.TriggerExit2D:sensor"}));
}

// A pair at rest is not tested again while neither shape changes, yet its
// stays go on, reach a handler that joins mid-contact, and end as soon as
// either collider moves or changes size.
TEST_F(TriggerTest, ARestingPairKeepsItsStaysUntilAShapeChanges) {
  std::vector<std::string> log;
  auto* zone = SceneObject::Create("zone");
  zone->AddComponent<SphereCollider>()->isTrigger = true;
  auto* rock = SceneObject::Create("rock");
  rock->transform().SetLocalPosition({0.6f, 0, 0});
  auto* box = rock->AddComponent<BoxCollider>();
  Step(3);  // nobody listens yet
  EXPECT_TRUE(log.empty());
  rock->AddComponent<Recorder>(&log);
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"rock.TriggerStay:zone", "rock.TriggerStay:zone"}));
  log.clear();
  box->size = glm::vec3(0.1f);  // the box's near face now stands 0.55 from the centre
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"rock.TriggerExit:zone"}));
  log.clear();
  box->size = glm::vec3(1.0f);
  Step();
  zone->AddComponent<Recorder>(&log);
  zone->transform().SetLocalPosition({-2, 0, 0});
  Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"rock.TriggerEnter:zone", "zone.TriggerExit:rock", "rock.TriggerExit:zone"}));
}

// A resting pair nobody hears is not worked out again while nothing it is
// made of changes; each thing it is made of ends it, and a listener that
// comes afterwards hears no stay of it.
TEST_F(TriggerTest, AnUnheardRestingPairEndsWithAnyChangeItsShapesAreMadeOf) {
  struct Scene {
    SceneObject *holder, *rock, *zone, *far;
    BoxCollider* box;
    SphereCollider* sphere;
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const std::vector<Case> cases = {
      {"the parent moves", [](Scene& s) { s.holder->transform().SetLocalPosition({4, 0, 0}); }},
      {"the parent shrinks", [](Scene& s) { s.holder->transform().SetLocalScale(glm::vec3(0.1f)); }},
      {"the parent turns", [](Scene& s) { s.holder->transform().SetLocalEulerAngles({0, 180, 0}); }},
      {"another parent", [](Scene& s) { s.rock->SetParent(s.far, false); }},
      {"the box shrinks", [](Scene& s) { s.box->size = glm::vec3(0.1f); }},
      {"the sphere shrinks", [](Scene& s) { s.sphere->radius = 0.05f; }},
      {"no trigger any more", [](Scene& s) { s.sphere->isTrigger = false; }},
      {"an ignored layer", [](Scene& s) { s.rock->layer = 5; }},
      {"the matrix ignores them", [](Scene&) { Physics::IgnoreLayerCollision(0, 0, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Physics::IgnoreLayerCollision(5, 0, true);
    std::vector<std::string> log;
    Scene s{};
    s.zone = SceneObject::Create("zone");
    s.sphere = s.zone->AddComponent<SphereCollider>();
    s.sphere->isTrigger = true;
    s.holder = SceneObject::Create("holder");
    s.holder->transform().SetLocalPosition({1, 0, 0});
    s.rock = SceneObject::Create("rock", s.holder);
    s.rock->transform().SetLocalPosition({-0.4f, 0, 0});  // 0.6 from the zone's centre: touching
    s.box = s.rock->AddComponent<BoxCollider>();
    s.far = SceneObject::Create("far");
    s.far->transform().SetLocalPosition({5, 0, 0});
    Step(4);
    c.change(s);
    Step();
    s.rock->AddComponent<Recorder>(&log);
    Step(2);
    EXPECT_TRUE(Without(log, "Collision").empty()) << log.front();
    Physics::IgnoreLayerCollision(0, 0, false);
    Physics::IgnoreLayerCollision(5, 0, false);
    for (auto* o : {s.zone, s.holder, s.far}) DestroyImmediate(o);
    Step();
  }
}
