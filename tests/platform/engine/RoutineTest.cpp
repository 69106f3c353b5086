/*
 * Drives coroutines, delayed invocations, events and random numbers through a stepped engine and
 * compares the logged text with what each frame should produce. Most tests attach a component,
 * start one of its coroutines and advance frames of fixed length, so every wait ends on a frame
 * that can be counted beforehand. A coroutine runs up to its first wait inside StartRoutine, and
 * later parts run only inside Step. Counts taken before the first Step therefore already include
 * one entry per started routine.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "tests/support/SteppedEngineTest.h"

using namespace engine;

namespace {
// Frames of a tenth of a second unless told.
struct RoutineFixture : testsupport::SteppedEngineTest {
  // Hides the inherited Step to give it a default of 0.1 s. The qualified call is needed: a plain
  // Step(n, dt) here would call itself without end.
  void Step(int n = 1, double dt = 0.1) { SteppedEngineTest::Step(n, dt); }
};

// Each coroutine writes to log as it passes a point, so a test reads progress from the last entry
// or the number of entries.
struct Host : Component {
  std::vector<std::string> log;
  bool flag = false;
  // Chains one wait of each kind. A wait starts counting when the one before it ends, so the times
  // add up instead of overlapping.
  Routine Waits() {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("frame");
    co_await Seconds{0.25};
    log.push_back("scaled");
    co_await RealSeconds{0.25};
    log.push_back("real");
    co_await Until{[this] { return flag; }};
    log.push_back("until");
    // The caller resumes in the same frame in which the child returns, with no extra frame between
    // "child 2" finishing its wait and "child done".
    co_await Child(3);
    log.push_back("child done");
  }
  Routine Child(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("child " + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine Scaled(double s) {
    co_await Seconds{s};
    log.push_back("scaled");
  }
  Routine Real(double s) {
    co_await RealSeconds{s};
    log.push_back("real");
  }
  // Has no end of its own, so it runs until something stops it. The tick comes before the wait, so
  // starting it logs one entry at once.
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame{};
    }
  }
  Routine EndFrame() {
    co_await EndOfFrame{};
    log.push_back("eof");
  }
  Routine WaitFor(RoutineHandle h) {
    co_await h;
    log.push_back("other ended");
  }
  // Waits a frame first so that the exception is thrown inside Step and not inside StartRoutine.
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};
}  // namespace

using Routines = RoutineFixture;

TEST_F(Routines, EveryWaitKindResumesInOrder) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  RoutineHandle r = h->StartRoutine(h->Waits());
  EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));  // ran to its first wait at once
  Step();
  EXPECT_EQ(h->log.back(), "frame");
  // Two frames make 0.2 s, short of the 0.25 s wait; the third brings 0.3 s and ends it.
  Step(2);
  EXPECT_EQ(h->log.back(), "frame");
  Step();  // 0.3 s scaled passed
  EXPECT_EQ(h->log.back(), "scaled");
  Step(3);
  EXPECT_EQ(h->log.back(), "real");
  Step(3);
  EXPECT_EQ(h->log.back(), "real");
  // The predicate is polled by frames: setting the flag does nothing until the next Step, which
  // logs "until" and runs the child to its first wait.
  h->flag = true;
  Step();
  EXPECT_EQ(h->log.back(), "child 0");
  EXPECT_EQ(h->log[h->log.size() - 2], "until");
  // The child logs 1 and 2 in the first two frames, then leaves its loop in the third, which also
  // finishes the parent.
  Step(3);
  EXPECT_EQ(h->log.back(), "child done");
  EXPECT_FALSE(r.IsRunning());
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsAndInvocationsButNotRealTime) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  int invoked = 0;
  h->StartRoutine(h->Scaled(0.5));
  h->StartRoutine(h->Real(0.5));
  h->Invoke("Later", 0.5f, [&] { ++invoked; });
  Time::SetTimeScale(0);
  // 20 frames make 2 s of real time, well past 0.5 s, while scaled time stands still.
  Step(20);
  EXPECT_EQ(h->log, (std::vector<std::string>{"real"}));
  EXPECT_EQ(invoked, 0);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
  Time::SetTimeScale(1);
  // The scaled waits were frozen, not dropped: 0.6 s of running time now completes both the
  // routine and the invocation.
  Step(6);
  EXPECT_EQ(h->log, (std::vector<std::string>{"real", "scaled"}));
  EXPECT_EQ(invoked, 1);
}

TEST_F(Routines, StopByHandleByNameAndAll) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  RoutineHandle a = h->StartRoutine(h->Forever());
  h->StartRoutine("named", h->Forever());
  EXPECT_EQ(h->log.size(), 2u);
  h->StopRoutine(a);
  Step();
  // Two ticks came from the starts; this frame adds one from the named routine alone.
  EXPECT_EQ(h->log.size(), 3u);
  h->StopRoutine("named");
  Step();
  EXPECT_EQ(h->log.size(), 3u);
  h->StartRoutine(h->Forever());
  h->StartRoutine(h->Forever());
  h->StopAllRoutines();
  Step();
  // The two new routines each ticked on starting, 3 + 2 = 5, and were stopped before a frame could
  // add more.
  EXPECT_EQ(h->log.size(), 5u);
}

TEST_F(Routines, RoutinesAndInvocationsOfDestroyedObjectsNeverRun) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  static int invoked = 0;
  // A static local keeps its value if the test is run again in the same process, so it is set back
  // here.
  invoked = 0;
  RoutineHandle r = h->StartRoutine(h->Forever());
  h->InvokeRepeating("Tick", 0.0f, 0.1f, [] { ++invoked; });
  Step();
  int before = invoked;
  EXPECT_GT(before, 0);
  Destroy(&h->gameObject());
  Step(5);
  EXPECT_FALSE(r.IsRunning());
  EXPECT_EQ(invoked, before + 1);  // the destroying frame still ran, then nothing
}

TEST_F(Routines, DeactivationStopsRoutines) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  RoutineHandle r = h->StartRoutine(h->Forever());
  h->gameObject().SetActive(false);
  EXPECT_FALSE(r.IsRunning());
  EXPECT_FALSE(h->StartRoutine(h->Forever()));  // refused while inactive
}

TEST_F(Routines, InvokeCancelByNameAndRepeating) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  int a = 0, b = 0, rep = 0;
  // A and B are due at the same moment, so cancelling A also shows that a name picks out just its
  // own invocation.
  h->Invoke("A", 0.2f, [&] { ++a; });
  h->Invoke("B", 0.2f, [&] { ++b; });
  h->InvokeRepeating("R", 0.1f, 0.2f, [&] { ++rep; });
  EXPECT_TRUE(h->IsInvoking("A"));
  h->CancelInvoke("A");
  EXPECT_FALSE(h->IsInvoking("A"));
  EXPECT_TRUE(h->IsInvoking());
  Step(10);  // 1.0 s: repeats at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(rep, 5);
  EXPECT_FALSE(h->IsInvoking("B"));
  // Without a name it cancels everything pending, the repeating invocation included.
  h->CancelInvoke();
  Step(5);
  EXPECT_EQ(rep, 5);
  EXPECT_FALSE(h->IsInvoking());
}

// Frames pass over invocations while none is due; one scheduled sooner than
// the rest, from outside or from another invocation, still fires on time.
TEST_F(Routines, AnInvocationSoonerThanThePendingOnesStillFiresOnTime) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> fired;
  auto at = [&](const char* what) { fired.push_back(fmt::format("{}@{}", what, Time::frameCount())); };
  h->Invoke("Late", 2.0f, [&] { at("late"); });
  // Moves the clock to 0.2 s, so the next delay is measured from a time other than zero.
  Step(2);
  const int base = Time::frameCount();
  h->Invoke("Soon", 0.15f, [&] {
    at("soon");
    h->Invoke("Chained", 0.15f, [&] { at("chained"); });
  });
  Step(30);
  ASSERT_EQ(fired.size(), 3u);
  // Due at 0.2 + 0.15 = 0.35 s: the frame at 0.3 s is too early, the one at 0.4 s fires it. The
  // chained one counts from there, 0.55 s, and fires at 0.6 s.
  EXPECT_EQ(fired[0], fmt::format("soon@{}", base + 2));
  EXPECT_EQ(fired[1], fmt::format("chained@{}", base + 4));
  EXPECT_EQ(fired[2].substr(0, 5), "late@");
}

TEST_F(Routines, EndOfFrameAwaitingAnotherRoutineAndFailures) {
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  // Set up before the frames run so that it catches the line logged for the exception, which does
  // not escape from Step.
  LogCapture logs;
  h->StartRoutine(h->EndFrame());
  RoutineHandle f = h->StartRoutine(h->Forever());
  h->StartRoutine(h->WaitFor(f));
  h->StartRoutine(h->Throws());
  Step();
  EXPECT_NE(std::find(h->log.begin(), h->log.end(), "eof"), h->log.end());
  EXPECT_TRUE(logs.ContainsSubstring("boom"));
  // Being stopped counts as ending for whoever awaits the handle; otherwise WaitFor would hang, as
  // Forever never returns.
  h->StopRoutine(f);
  Step();
  EXPECT_EQ(h->log.back(), "other ended");
}

TEST(Events, HandlersMayUnsubscribeDuringRaise) {
  Event<int> e;
  std::vector<int> calls;
  // Declared ahead and captured by reference, because the id is known only once Add has returned,
  // after the handler was built.
  int second = 0;
  int first = e.Add([&](int v) {
    calls.push_back(v);
    e.Remove(second);  // removes a later handler: it is not called in this raise
  });
  second = e.Add([&](int v) { calls.push_back(100 + v); });
  int self = 0;
  self = e.Add([&](int v) {
    calls.push_back(200 + v);
    e.Remove(self);
  });
  e.Raise(1);
  // The first handler removes the same id a second time here, which has no effect.
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 201, 2}));
  e.Remove(first);
  EXPECT_FALSE(e.HasHandlers());
}

TEST(RandomSource, SeededSequencesRepeatAndRangesHold) {
  Random::InitState(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 3));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), a[i]);
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 3);
  // For integers the upper bound is excluded, yet an empty range gives back its lower bound. The
  // float form below may return either bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    float f = Random::Range(-1.0f, 1.0f);
    EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
  }
}

TEST_F(Routines, FrameOrderIsAsDocumented) {
  struct Order : Component {
    std::vector<std::string>* out;
    explicit Order(std::vector<std::string>* o) : out(o) {}
    void Start() override { out->push_back("Start"); }
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override {
      out->push_back("LateUpdate");
      // Destruction is deferred, so the end-of-frame part of the routine still runs in this frame
      // before OnDestroy.
      Destroy(&gameObject());
      Engine::Get().LoadSceneAsync("Next");
    }
    void OnDestroy() override { out->push_back("Destroy"); }
    Routine R() {
      co_await NextFrame{};
      out->push_back("Routine");
      co_await EndOfFrame{};
      out->push_back("EndOfFrame");
    }
  };
  std::vector<std::string> out;
  auto& e = Engine::Get();
  e.RegisterScene("Next", [&] { out.push_back("SceneBuilt"); });
  e.AddFrameHook(FramePhase::FrameStart, [&] { out.push_back("FrameStartHook"); });
  e.AddFrameHook(FramePhase::Tween, [&] { out.push_back("TweenHook"); });
  e.AddFrameHook(FramePhase::FrameEnd, [&] { out.push_back("FrameEndHook"); });
  auto* o = SceneObject::Create("o")->AddComponent<Order>(&out);
  o->StartRoutine(o->R());
  o->Invoke("I", 0.0f, [&] { out.push_back("Invoke"); });
  Step(1, 0.02);
  Step(1, 0.02);
  // The first eleven entries are frame one, the last four frame two. By then the object is gone,
  // so only the hooks remain, and the scene requested in frame one is built between the Tween and
  // FrameEnd hooks.
  std::vector<std::string> want = {"FrameStartHook", "Start",          "FixedUpdate", "Update",     "Invoke",
                                   "Routine",        "TweenHook",      "LateUpdate",  "EndOfFrame", "Destroy",
                                   "FrameEndHook",   "FrameStartHook", "TweenHook",   "SceneBuilt", "FrameEndHook"};
  EXPECT_EQ(out, want);
}

namespace {
struct Waiter : Component {
  bool resumed = false;
  // The Ref is taken by value so that it lives in the coroutine's own frame; a reference could
  // dangle once the routine is suspended. An emptied Ref ends the wait just as a deactivated
  // window does.
  Routine WaitOn(Ref<SceneObject> window) {
    auto open = [window] { return window && window->activeSelf(); };
    co_await While{open};
    resumed = true;
  }
};
}  // namespace

// Stopping a routine while it waits on a predicate that holds a Ref must free
// everything exactly once (the sanitizer build checks it).
TEST_F(Routines, PredicateWaitsWithRefCapturesSurviveStopAndCompletion) {
  auto* w = SceneObject::Create("w")->AddComponent<Waiter>();
  auto* window = SceneObject::Create("window");
  w->StartRoutine(w->WaitOn(window));
  Step();
  // Stops the routine while it is suspended, so the predicate and its Ref are freed with the
  // coroutine instead of by running to the end.
  w->StopAllRoutines();
  Step();
  EXPECT_FALSE(w->resumed);
  w->StartRoutine(w->WaitOn(window));
  // Makes the predicate false, so the second routine takes the other way out and completes on the
  // next frame.
  window->SetActive(false);
  Step();
  EXPECT_TRUE(w->resumed);
}
