#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/SteppedEngineTest.h"

using namespace engine;

namespace {
// A stepped engine per test.
struct EngineFixture : testsupport::SteppedEngineTest {};

std::vector<std::string>* g_trace = nullptr;

struct Tracer : Component {
  std::string id;
  explicit Tracer(std::string i) : id(std::move(i)) {}
  void T(const char* hook) {
    if (g_trace) g_trace->push_back(id + "." + hook);
  }
  void Awake() override { T("Awake"); }
  void OnEnable() override { T("OnEnable"); }
  void Start() override { T("Start"); }
  void Update() override { T("Update"); }
  void LateUpdate() override { T("LateUpdate"); }
  void OnDisable() override { T("OnDisable"); }
  void OnDestroy() override { T("OnDestroy"); }
};
}  // namespace

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, SceneWakesEveryObjectBeforeAnyStartAndStartsBeforeFirstUpdate) {
  std::vector<std::string> trace;
  g_trace = &trace;
  Engine::Get().RegisterScene("S", [] {
    SceneObject::Create("a")->AddComponent<Tracer>("a");
    SceneObject::Create("b")->AddComponent<Tracer>("b");
  });
  Engine::Get().LoadSceneImmediate("S");
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  trace.clear();
  Step();
  EXPECT_EQ(trace,
            (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  g_trace = nullptr;
}

TEST_F(Lifecycle, InactiveObjectWakesOnActivationAndDisableStopsRoutines) {
  std::vector<std::string> trace;
  g_trace = &trace;
  auto* o = SceneObject::Create("o");
  o->SetActive(false);
  auto* t = o->AddComponent<Tracer>("o");
  EXPECT_TRUE(trace.empty());
  o->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
  trace.clear();
  o->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"o.OnDisable"}));
  EXPECT_FALSE(t->isActiveAndEnabled());
  trace.clear();
  Step();
  EXPECT_TRUE(trace.empty());  // no Start or Update while inactive
  g_trace = nullptr;
}

TEST_F(Lifecycle, DeferredDestroyRunsHooksAtFrameEndAndEmptiesRefs) {
  std::vector<std::string> trace;
  g_trace = &trace;
  auto* parent = SceneObject::Create("p");
  auto* child = SceneObject::Create("c", parent);
  Ref<Tracer> rp = parent->AddComponent<Tracer>("p");
  Ref<Tracer> rc = child->AddComponent<Tracer>("c");
  Ref<SceneObject> ro = parent;
  Step();
  trace.clear();
  Destroy(parent);
  EXPECT_TRUE(rp);  // still there until the frame ends
  Step();
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(ro);
  // Destroyed during the frame: no Update for it, then disable and destroy.
  EXPECT_EQ(trace, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  g_trace = nullptr;
}

TEST_F(Lifecycle, DestroyImmediateEmptiesAtOnce) {
  auto* o = SceneObject::Create("o");
  Ref<Tracer> r = o->AddComponent<Tracer>("o");
  DestroyImmediate(o);
  EXPECT_FALSE(r);
  EXPECT_EQ(Engine::Get().objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  auto* o = SceneObject::Create("o");
  auto* t = o->AddComponent<Tracer>("o");
  Ref<Tracer> r = t;
  Destroy(t);
  Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(o->GetComponent<Tracer>(), nullptr);
  EXPECT_EQ(Engine::Get().FindObject("o"), o);
}

namespace {
// First instance wins; the duplicate removes itself before its own set-up.
struct Service : Component {
  static inline Ref<Service> instance;
  static inline int setups = 0;
  void Awake() override {
    if (instance && instance.get() != this) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
    MarkPersistent(&gameObject());
    ++setups;
  }
};
struct Counter : Component {
  int updates = 0;
  void Update() override { ++updates; }
};
}  // namespace

TEST_F(Lifecycle, FirstInstanceWinsAndPersistentObjectSurvivesLoad) {
  Service::instance.reset();
  Service::setups = 0;
  auto& e = Engine::Get();
  e.RegisterScene("A", [] {
    SceneObject::Create("svc1")->AddComponent<Service>();
    SceneObject::Create("svc2")->AddComponent<Service>();
    SceneObject::Create("plain")->AddComponent<Counter>();
  });
  e.RegisterScene("B", [] { SceneObject::Create("b"); });
  e.LoadSceneImmediate("A");
  EXPECT_EQ(Service::setups, 1);
  EXPECT_EQ(Service::instance->gameObject().name(), "svc1");
  Step();
  EXPECT_EQ(e.FindObject("svc2"), nullptr);
  auto op = e.LoadSceneAsync("B");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  Step();  // the request frame's end is too early
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(e.activeScene().name, "B");
  EXPECT_TRUE(Service::instance);
  EXPECT_EQ(e.FindObject("plain"), nullptr);
  EXPECT_NE(e.FindObject("b"), nullptr);
  EXPECT_EQ(e.LoadSceneAsync("Nope"), nullptr);
}

TEST_F(Lifecycle, AsyncLoadWaitsForActivationAllowed) {
  auto& e = Engine::Get();
  e.RegisterScene("A", [] {});
  auto op = e.LoadSceneAsync("A");
  op->allowSceneActivation = false;
  Step(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
}

TEST_F(Lifecycle, FindByTypeRespectsActiveFlag) {
  auto* a = SceneObject::Create("a");
  a->AddComponent<Counter>();
  auto* b = SceneObject::Create("b");
  b->AddComponent<Counter>();
  b->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Counter>(true).size(), 2u);
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Counter>(), nullptr);
  EXPECT_NE(FindObjectOfType<Counter>(true), nullptr);
}

TEST_F(Lifecycle, TemplatesInstantiateUnderAParentAndWakeTogether) {
  std::vector<std::string> trace;
  g_trace = &trace;
  auto& e = Engine::Get();
  e.RegisterTemplate("Popup", [](SceneObject& root) {
    root.AddComponent<Tracer>("root");
    SceneObject::Create("Body", &root)->AddComponent<Tracer>("body");
  });
  auto* canvas = SceneObject::Create("Canvas");
  SceneObject* p = Instantiate("Popup", canvas);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->parent(), canvas);
  EXPECT_NE(canvas->Find("Popup/Body"), nullptr);
  EXPECT_EQ(trace, (std::vector<std::string>{"root.Awake", "root.OnEnable", "body.Awake", "body.OnEnable"}));
  EXPECT_EQ(Instantiate("Missing"), nullptr);
  g_trace = nullptr;
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
  auto* p = SceneObject::Create("p");
  auto* a = SceneObject::Create("a", p);
  auto* b = SceneObject::Create("b", p);
  b->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1u);
  p->transform().SetLocalPosition({10, 0, 0});
  auto* q = SceneObject::Create("q");
  a->SetParent(q, true);
  EXPECT_FLOAT_EQ(a->transform().position().x, 10.0f);
  EXPECT_EQ(p->childCount(), 1u);
  p->SetParent(a);  // would make a cycle through q? no: p is not a's descendant
  EXPECT_EQ(p->parent(), a);
  a->SetParent(p);  // a cycle: refused
  EXPECT_EQ(a->parent(), q);
}

TEST_F(Lifecycle, ApplicationEventsReachRunningComponents) {
  struct P : Component {
    std::vector<int> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? 1 : 0); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? 11 : 10); }
    void OnApplicationQuit() override { seen.push_back(99); }
  };
  static std::vector<int> after;
  auto* c = SceneObject::Create("p")->AddComponent<P>();
  auto* off = SceneObject::Create("off")->AddComponent<P>();
  off->gameObject().SetActive(false);
  Engine::Get().SetApplicationPaused(true);
  Engine::Get().SetApplicationFocus(true);
  EXPECT_EQ(c->seen, (std::vector<int>{1, 11}));
  EXPECT_TRUE(off->seen.empty());
}

// Each frame hook reaches only the types overriding it, but an override
// inherited from a base counts, and overriders of different hooks keep one
// creation order per hook whatever sits between them.
TEST_F(Lifecycle, FrameHooksReachInheritedOverridesInCreationOrder) {
  std::vector<std::string> trace;
  g_trace = &trace;
  struct Late : Component {
    void LateUpdate() override { g_trace->push_back("late.LateUpdate"); }
  };
  struct Fixed : Component {
    void FixedUpdate() override { g_trace->push_back("fixed.FixedUpdate"); }
  };
  struct Derived : Tracer {
    Derived() : Tracer("derived") {}
  };
  auto* o = SceneObject::Create("o");
  o->AddComponent<Tracer>("first");
  o->AddComponent<Component>();
  o->AddComponent<Late>();
  o->AddComponent<Fixed>();
  o->AddComponent<Derived>();
  // One fixed step (0.02 s) per 0.025 s frame, with room either side.
  Step(1, 0.025);
  trace.clear();
  Step(1, 0.025);
  EXPECT_EQ(trace, (std::vector<std::string>{"fixed.FixedUpdate", "first.Update", "derived.Update", "first.LateUpdate",
                                             "late.LateUpdate", "derived.LateUpdate"}));
  g_trace = nullptr;
}

// Components switched off, or on an inactive object, are passed over; back
// on they are called again in creation order, the same frame when an
// earlier component's Update switches them on.
TEST_F(Lifecycle, SwitchedOffComponentsMissTheirHooksAndComeBackInOrder) {
  std::vector<std::string> trace;
  g_trace = &trace;
  struct Switch : Component {
    Component* target = nullptr;
    bool on = true;
    void Update() override {
      g_trace->push_back("switch.Update");
      if (target) target->SetEnabled(on);
    }
  };
  auto* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Tracer>("a");
  auto* sw = o->AddComponent<Switch>();
  auto* b = o->AddComponent<Tracer>("b");
  auto* other = SceneObject::Create("other");
  other->AddComponent<Tracer>("c");
  Step();
  trace.clear();
  a->SetEnabled(false);
  other->SetActive(false);
  sw->target = b;
  sw->on = false;
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "c.OnDisable", "switch.Update", "b.OnDisable"}));
  trace.clear();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"switch.Update"}));
  trace.clear();
  sw->on = true;
  other->SetActive(true);
  a->SetEnabled(true);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnEnable", "a.OnEnable", "a.Update", "switch.Update", "b.OnEnable",
                                             "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
  g_trace = nullptr;
}

// A component that paused its frame hooks is passed over by FixedUpdate,
// Update and LateUpdate alike, whatever happens to it meanwhile (paused
// before it started, switched off and on); resumed by an earlier
// component's Update it is called again the same frame, in creation order.
TEST_F(Lifecycle, PausedFrameHooksAreSkippedUntilResumed) {
  std::vector<std::string> trace;
  g_trace = &trace;
  struct Sleeper : Tracer {
    explicit Sleeper(std::string i) : Tracer(std::move(i)) {}
    void FixedUpdate() override { T("FixedUpdate"); }
    void Pause(bool p) { SetFrameHooksPaused(p); }
  };
  struct Waker : Component {
    Sleeper* target = nullptr;
    void Update() override {
      g_trace->push_back("waker.Update");
      if (target) target->Pause(false);
    }
  };
  auto* o = SceneObject::Create("o");
  auto* early = o->AddComponent<Sleeper>("early");
  auto* waker = o->AddComponent<Waker>();
  auto* late = o->AddComponent<Sleeper>("late");
  early->Pause(true);
  late->Pause(true);
  Step(1, 0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable",
                                             "early.Start", "late.Start", "waker.Update"}));
  trace.clear();
  late->SetEnabled(false);
  late->SetEnabled(true);
  Step(1, 0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"late.OnDisable", "late.OnEnable", "waker.Update"}));
  EXPECT_TRUE(late->frameHooksPaused());
  trace.clear();
  waker->target = late;
  early->Pause(false);
  Step(1, 0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"early.FixedUpdate", "early.Update", "waker.Update", "late.Update",
                                             "early.LateUpdate", "late.LateUpdate"}));
  trace.clear();
  waker->target = nullptr;
  early->Pause(true);
  Step(1, 0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"late.FixedUpdate", "waker.Update", "late.Update", "late.LateUpdate"}));
  g_trace = nullptr;
}

// A frame-phase hook may remove itself or a later hook while the phase runs
// (the later one is not called), and a hook added meanwhile waits for the
// phase's next run; removing an id twice, or one never given, does nothing.
TEST_F(Lifecycle, FrameHooksRemovedOrAddedWhileTheirPhaseRuns) {
  std::vector<std::string> out;
  auto& e = Engine::Get();
  int self = 0, later = 0, added = 0;
  self = e.AddFrameHook(FramePhase::FrameEnd, [&] {
    out.push_back("self");
    e.RemoveFrameHook(self);
    e.RemoveFrameHook(later);
    added = e.AddFrameHook(FramePhase::FrameEnd, [&] { out.push_back("added"); });
  });
  later = e.AddFrameHook(FramePhase::FrameEnd, [&] { out.push_back("later"); });
  e.AddFrameHook(FramePhase::FrameEnd, [&] { out.push_back("last"); });
  Step();
  EXPECT_EQ(out, (std::vector<std::string>{"self", "last"}));
  out.clear();
  e.RemoveFrameHook(later);
  e.RemoveFrameHook(12345);
  Step();
  EXPECT_EQ(out, (std::vector<std::string>{"last", "added"}));
  out.clear();
  e.RemoveFrameHook(added);
  Step();
  EXPECT_EQ(out, (std::vector<std::string>{"last"}));
}

// Components destroyed before their first frame leave the start queue in
// place; the others still start, in order, also when a Start destroys or
// makes components in the middle of the queue's round.
TEST_F(Lifecycle, ComponentsDestroyedBeforeTheyStartNeverStartAndTheRestDo) {
  std::vector<std::string> trace;
  g_trace = &trace;
  struct Maker : Tracer {
    Maker() : Tracer("maker") {}
    std::function<void()> onStart;
    void Start() override {
      Tracer::Start();
      onStart();
    }
  };
  auto* maker = SceneObject::Create("m")->AddComponent<Maker>();
  std::vector<SceneObject*> made;
  for (int i = 0; i < 4; ++i) made.push_back(SceneObject::Create("o" + std::to_string(i)));
  for (int i = 0; i < 4; ++i) made[size_t(i)]->AddComponent<Tracer>("t" + std::to_string(i));
  DestroyImmediate(made[1]);
  Destroy(made[3]);
  maker->onStart = [&] {
    DestroyImmediate(made[2]);
    auto* late = SceneObject::Create("late");
    late->AddComponent<Tracer>("late");
    auto* gone = SceneObject::Create("gone");
    gone->AddComponent<Tracer>("gone");
    DestroyImmediate(gone);
  };
  Engine::Get().BeginBuild();
  auto* built = SceneObject::Create("built");
  built->AddComponent<Tracer>("built");
  built->AddComponent<Tracer>("builtGone");
  DestroyImmediate(built->components().back().get());
  Engine::Get().EndBuild();
  trace.clear();
  Step();
  auto starts = [&] {
    std::vector<std::string> out;
    for (auto& t : trace)
      if (t.ends_with(".Start")) out.push_back(t);
    return out;
  };
  EXPECT_EQ(starts(), (std::vector<std::string>{"maker.Start", "t0.Start", "built.Start"}));
  trace.clear();
  Step();
  EXPECT_EQ(starts(), (std::vector<std::string>{"late.Start"}));
  g_trace = nullptr;
}

// Process-wide state subscribes once and is reset with every engine: created
// hooks see the new engine, destroyed hooks run once it is gone.
TEST(EngineLifetime, HooksRunWithEveryEngineInSubscriptionOrder) {
  std::vector<std::string> seen;
  Engine::OnCreated([&] { seen.push_back(Engine::Exists() ? "created 1" : "created without engine"); });
  Engine::OnCreated([&] { seen.push_back("created 2"); });
  Engine::OnDestroyed([&] { seen.push_back(Engine::Exists() ? "destroyed with engine" : "destroyed"); });
  for (int game = 0; game < 2; ++game) {
    Engine::Create();
    Engine::Shutdown();
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"created 1", "created 2", "destroyed", "created 1", "created 2", "destroyed"}));
}
