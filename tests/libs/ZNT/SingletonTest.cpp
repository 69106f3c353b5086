/*
 * Checks the life of Singleton components from first use through duplicates, templates,
 * destruction and a new engine, and with it the routine runner and the application events. An
 * instance is found in the scene or created on demand. Once destroyed it stays gone until another
 * engine is created.
 */
#include <gtest/gtest.h>

#include "libs/ZNT/ApplicationEvents.h"
#include "libs/ZNT/MainThreadRunner.h"
#include "libs/ZNT/RoutineRunner.h"
#include "libs/ZNT/Singleton.h"
#include "tests/libs/ZNT/ZntFixture.h"

using namespace engine;

namespace {
// Counts wakes and passes the call on, so the base class still does its own part.
struct Service : ZNT::Singleton<Service> {
  int wakes = 0;
  void Awake() override {
    ++wakes;
    Singleton::Awake();
  }
};

// The Template member names a registered template to build the instance from; Service has none and
// gets a new object named after its type.
struct Templated : ZNT::Singleton<Templated> {
  static constexpr ZNT::TemplateAttribute Template{"TemplatedService"};
  int fromTemplate = 0;
};

struct MissingTemplate : ZNT::Singleton<MissingTemplate> {
  static constexpr ZNT::TemplateAttribute Template{"NoSuchTemplate"};
};

// Counts once before the first wait, so the count is 1 as soon as the routine is started.
Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame{};
  }
}
}  // namespace

using Singletons = ZntFixture;

TEST_F(Singletons, CreatedOnFirstUseNamedAfterTypeAndPersistent) {
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject().name(), "Service");
  EXPECT_TRUE(s->gameObject().isPersistent());
  EXPECT_EQ(s->wakes, 1);
  EXPECT_EQ(Service::Instance(), s);
}

TEST_F(Singletons, SecondComponentDestroysItsOwnObject) {
  Service* first = Service::Instance();
  SceneObject* other = SceneObject::Create("Other");
  // A Ref turns empty when its target is destroyed, which makes the removal visible without
  // touching a dead pointer.
  Ref<Service> second = other->AddComponent<Service>();
  Ref<SceneObject> otherRef = other;
  Step();
  EXPECT_FALSE(otherRef);
  EXPECT_FALSE(second);
  EXPECT_EQ(Service::Instance(), first);
}

TEST_F(Singletons, FoundBeforeWakingStaysTheInstance) {
  auto& e = Engine::Get();
  // Between BeginBuild and EndBuild components exist but do not wake, which gives the moment this
  // test is about.
  e.BeginBuild();
  SceneObject* o = SceneObject::Create("Placed");
  Service* placed = o->AddComponent<Service>();
  EXPECT_EQ(placed->wakes, 0);
  EXPECT_EQ(Service::Instance(), placed);  // found in the scene, not yet awake
  e.EndBuild();
  EXPECT_EQ(placed->wakes, 1);
  Step();
  EXPECT_EQ(Service::Instance(), placed);
  // Waking must not take the instance for a duplicate of itself and destroy it.
  EXPECT_FALSE(placed->isDestroying());
}

TEST_F(Singletons, EmptyForGoodOnceTheInstanceWasDestroyed) {
  Service* s = Service::Instance();
  DestroyImmediate(&s->gameObject());
  EXPECT_EQ(Service::Instance(), nullptr);
  // Destroying the instance is enough to turn this true, although the engine itself has not quit.
  EXPECT_TRUE(Service::IsAppQuitting());
  // A later scene that carries one does not bring it back.
  SceneObject::Create("Later")->AddComponent<Service>();
  Step();
  EXPECT_EQ(Service::Instance(), nullptr);
}

TEST_F(Singletons, ANewEngineStartsWithFreshSingletonsAndAQueueThatDrains) {
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  Engine::Get().Quit();
  EXPECT_EQ(Service::Instance(), nullptr);  // nothing comes back in a quit engine
  Engine::Shutdown();
  EXPECT_EQ(Service::Instance(), nullptr);  // nor between engines

  // The new engine shares the fixture's clocks but needs its own Install. The quitting state of
  // the old one must not carry over, or Instance() would stay empty.
  Engine::Create({clock, wall});
  ZNT::Install();
  EXPECT_FALSE(Service::IsAppQuitting());
  Service* again = Service::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->wakes, 1);
  int ran = 0;
  ZNT::MainThreadRunner::Enqueue([&] { ++ran; });
  Step();
  EXPECT_EQ(ran, 1);
  // Destroyed within this engine: empty again for the rest of its life.
  DestroyImmediate(&again->gameObject());
  EXPECT_EQ(Service::Instance(), nullptr);
}

TEST_F(Singletons, FromTemplateAndMissingTemplateFallsBack) {
  Engine::Get().RegisterTemplate("TemplatedService",
                                 [](SceneObject& root) { root.AddComponent<Templated>()->fromTemplate = 7; });
  Templated* t = Templated::Instance();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->fromTemplate, 7);
  EXPECT_EQ(t->gameObject().name(), "TemplatedService");

  LogCapture log;
  MissingTemplate* m = MissingTemplate::Instance();
  ASSERT_NE(m, nullptr);
  // The fallback is named after the type, and the log names both the template and the type.
  EXPECT_EQ(m->gameObject().name(), "MissingTemplate");
  EXPECT_TRUE(log.ContainsSubstring("NoSuchTemplate"));
  EXPECT_TRUE(log.ContainsSubstring("MissingTemplate"));
}

TEST_F(Singletons, RoutineRunnerStepsAndStopsRoutinesAcrossSceneLoads) {
  Engine::Get().RegisterScene("Next", [] {});
  int frames = 0;
  auto handle = ZNT::RoutineRunner::StartRoutine(CountFrames(&frames));
  EXPECT_EQ(frames, 1);
  Engine::Get().LoadSceneAsync("Next");
  Step(3);
  // This is 1 from the start plus one for each of the 3 steps, though a scene load was requested
  // in between.
  EXPECT_EQ(frames, 4);
  ZNT::RoutineRunner::StopRoutine(handle);
  Step(2);
  EXPECT_EQ(frames, 4);
}

TEST_F(Singletons, ApplicationEventsForwardPauseFocusAndQuit) {
  std::vector<std::string> seen;
  int id = ZNT::ApplicationEvents::ApplicationPaused().Add([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
  int focusId = ZNT::ApplicationEvents::ApplicationFocused().Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
  int quitId = ZNT::ApplicationEvents::ApplicationQuit().Add([&] { seen.push_back("quit"); });
  Engine::Get().SetApplicationPaused(true);
  Engine::Get().SetApplicationPaused(false);
  Engine::Get().SetApplicationFocus(false);
  ZNT::ApplicationEvents::ApplicationPaused().Remove(id);
  Engine::Get().SetApplicationPaused(true);
  Engine::Get().Quit();
  // The pause after Remove is missing from the list, while quit still arrives through its own
  // event.
  EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
  // The events live for the process; a later engine must not call this test's handlers.
  ZNT::ApplicationEvents::ApplicationFocused().Remove(focusId);
  ZNT::ApplicationEvents::ApplicationQuit().Remove(quitId);
}

TEST_F(Singletons, TheRuntimesHiddenObjectsAreFlaggedAndSurviveLoads) {
  // This access makes sure the hidden broadcaster exists, so the search below has something to
  // find.
  ZNT::ApplicationEvents::ApplicationPaused();
  auto* broadcaster = FindObjectOfType<ZNT::ApplicationEvents::ApplicationEventBroadcaster>();
  ASSERT_NE(broadcaster, nullptr);
  EXPECT_EQ(broadcaster->gameObject().hideFlags, engine::HideFlags::HideAndDontSave);
  EXPECT_TRUE(broadcaster->gameObject().isPersistent());
}
