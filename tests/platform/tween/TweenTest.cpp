/*
 * Steps an engine by hand and checks the values that tweens write, frame by frame. A tween reads
 * its start through a getter, moves it along an ease curve and hands each result to a setter; a
 * sequence puts several tweens, pauses and callbacks on one timeline and drives them itself. The
 * checks cover the exact end values, loops, delays, rewinding, killing, and what happens when
 * targets or callbacks change things in the middle of a step. Most expected numbers follow from
 * counting frames of an eighth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SteppedEngineTest.h"

using namespace engine;

namespace {

// A stepped engine with the tween phase installed. Frames are 1/8 s so
// elapsed times add up exactly.
struct TweenTest : testsupport::SteppedEngineTest {
  // A power of two, which binary floats hold without rounding. A tween of 0.5 s takes exactly 4
  // frames and one of 0.25 s takes 2.
  static constexpr double kFrame = 0.125;
  void SetUp() override {
    // The base class sets up the engine first; the tween phase is installed into it.
    SteppedEngineTest::SetUp();
    tween::InstallTweens();
    // A fixed seed makes the random shakes the same in each run.
    Random::InitState(7);
  }
  void Step(int frames = 1) { SteppedEngineTest::Step(frames, kFrame); }
  // A float the tests animate through getter and setter.
  float value = 0;
  // Both functions reach the fixture's field, so tweens made here share one value, and a test
  // should not run two of them at once if it checks that value.
  tween::Tween ToValue(float end, float duration) {
    return tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // Walks the enum by number, with InOutBounce as its upper end; an ease declared after that one
  // would not be covered.
  for (int e = 0; e <= static_cast<int>(tween::Ease::InOutBounce); ++e) {
    auto ease = static_cast<tween::Ease>(e);
    EXPECT_EQ(tween::Evaluate(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(tween::Evaluate(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(tween::Evaluate(ease, 2.0f), 1.0f) << e;  // clamped
  }
  // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, and InCubic is 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::InOutSine, 0.5f), 0.5f);
  EXPECT_GT(tween::Evaluate(tween::Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_LT(tween::Evaluate(tween::Ease::InBack, 0.3f), 0.0f);
}

// The end values the game's animations land on, with the eases they use.
TEST_F(TweenTest, ToAndFromTweensLandExactlyOnTheirEndValues) {
  // Here "start" and "end" are what is seen on screen. With "from" set, the tween is built the
  // other way round to get the same path.
  struct Case {
    tween::Ease ease;
    float start, end;
    bool from;
  };
  const Case cases[] = {
      {tween::Ease::OutBack, -115.0f, 130.0f, false}, {tween::Ease::OutBack, 0.0f, 0.3f, false},
      {tween::Ease::InBack, 0.1f, 0.7f, false},       {tween::Ease::OutElastic, 1.0f, 1.3f, false},
      {tween::Ease::InElastic, 1.0f, 1.3f, false},    {tween::Ease::OutBounce, 3.0f, 0.2f, false},
      {tween::Ease::OutBack, 230.0f, 0.1f, true},     {tween::Ease::OutQuad, -100.0f, 17.3f, true},
      {tween::Ease::InOutBack, 0.0f, -0.7f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << (c.from ? " from " : " to ") << c.end);
    // a From tween starts at the given value and ends at the current one
    value = c.from ? c.end : c.start;
    // For the case 230 to 0.1 with "from", the value is 0.1 and the tween is made towards 230.
    // From() then swaps the ends: the value jumps to 230 and comes back to 0.1.
    auto t = ToValue(c.from ? c.start : c.end, 0.5f).SetEase(c.ease);
    if (c.from) {
      t.From();
      EXPECT_EQ(value, c.start) << "a From tween jumps to its start at once";
    }
    // Two of the four frames: the tween must still be playing, so it does not end early where an
    // ease overshoots its end.
    Step(2);
    EXPECT_TRUE(t.IsPlaying());
    Step(2);
    // Compared exactly, since a rounding error left at the end would stay on screen and add up
    // when an animation is repeated.
    EXPECT_EQ(value, c.end) << static_cast<int>(c.ease);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, FromTweenWithDelayShowsItsStartDuringTheDelayAndRelativeFromOffsets) {
  auto* o = SceneObject::Create("o");
  o->transform().SetLocalScale(glm::vec3(2.0f));
  // From() takes the present scale of 2 as the end and applies 0 at once, without waiting for the
  // delay. The delay and the move last two frames each.
  tween::Scale(o->transform(), 0.0f, 0.25f).From().SetDelay(0.25f);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f));
  Step(2);  // the delay
  EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f));
  Step(2);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(2.0f));

  value = 10;
  // With a relative From the 5 is an offset: the start is 10 + 5 = 15 and the end is the present
  // 10. One of two frames gives 12.5.
  ToValue(5, 0.25f).From(true).SetEase(tween::Ease::Linear);
  EXPECT_EQ(value, 15.0f);
  Step(1);
  EXPECT_FLOAT_EQ(value, 12.5f);
  Step(1);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, YoyoLoopsCountEachWayAndEndOnTheStartAfterAnEvenCount) {
  // 4 yoyo loops of 0.25 s: up, down, up, down; done after 1 s, at the start
  value = 1;
  int completes = 0;
  // OnComplete belongs to the whole run and not to a single loop, so four loops count one
  // completion.
  auto t = ToValue(1.1f, 0.25f).SetEase(tween::Ease::Linear).SetLoops(4, tween::LoopType::Yoyo).OnComplete([&] {
    ++completes;
  });
  std::vector<float> ends;
  for (int i = 0; i < 4; ++i) {
    // Two frames are one loop, so each recorded value is the end of a loop.
    Step(2);
    ends.push_back(value);
  }
  EXPECT_EQ(ends, (std::vector<float>{1.1f, 1.0f, 1.1f, 1.0f}));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());

  // odd count ends on the end value; restart loops jump back each time
  value = 0;
  auto odd = ToValue(1, 0.25f).SetLoops(3, tween::LoopType::Yoyo);
  Step(6);
  EXPECT_EQ(value, 1.0f);
  value = 0;
  auto restart = ToValue(1, 0.25f).SetEase(tween::Ease::Linear).SetLoops(3);
  // Three frames are 0.375 s: one whole loop of 0.25 s, then 0.125 s of the next, which started
  // again from 0.
  Step(3);
  EXPECT_FLOAT_EQ(value, 0.5f);  // half into the second loop
  Step(3);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(restart.IsActive());

  auto endless = ToValue(5, 0.25f).SetLoops(-1, tween::LoopType::Yoyo);
  // 40 frames are 5 s or 20 loops, and the tween is still playing: a count of -1 has no end.
  Step(40);
  EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, SequenceRunsAppendedTweensInTurnAndInsertedOnesFromTime) {
  float x = 0, y = 0;
  std::vector<std::string> events;
  auto tx = tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 10, 0.5f).SetEase(tween::Ease::Linear);
  auto tx2 = tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 20, 0.5f).SetEase(tween::Ease::Linear);
  auto ty = tween::To<float>([&] { return y; }, [&](float v) { y = v; }, 4, 0.25f).SetEase(tween::Ease::Linear);
  auto seq = tween::NewSequence();
  // Append adds at the end of the timeline and Insert at a given time. The first move runs from 0
  // to 0.5 s, the callback sits at 0.5 s, the second move runs from 0.5 to 1 s, and the inserted
  // one from 0 to 0.25 s without making the sequence longer.
  seq.Append(tx).AppendCallback([&] { events.push_back("middle"); }).Append(tx2).Insert(0, ty).OnComplete([&] {
    events.push_back("done");
  });
  EXPECT_EQ(tween::ActiveCount(), 1) << "nested tweens are driven by their sequence only";
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Step(1);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FLOAT_EQ(y, 2.0f);  // inserted at 0: runs alongside the first tween
  Step(1);
  EXPECT_EQ(y, 4.0f);
  Step(2);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"middle"}));
  Step(1);
  // At 0.625 s the second move is a quarter done: 10 + 10 / 4 = 12.5. Its start was read when its
  // turn came; x was still 0 when it was created.
  EXPECT_FLOAT_EQ(x, 12.5f);  // the second move starts from where the first ended
  Step(3);
  EXPECT_EQ(x, 20.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"middle", "done"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(tx2.IsActive());
}

TEST_F(TweenTest, SequenceLoopsAndRewindBringRelativeHopsBackToRest) {
  // four hops as the toilet does: up a relative move with a joined scale, down again
  auto* o = SceneObject::Create("toilet");
  auto& tr = o->transform();
  auto seq = tween::NewSequence();
  for (float rise : {40.0f, 25.0f}) {
    seq.Append(tween::LocalMoveY(tr, rise, 0.25f).SetRelative().SetEase(tween::Ease::OutBack));
    // Join starts together with the tween appended last, so each move and its scale share the same
    // quarter second.
    seq.Join(tween::ScaleY(tr, 1.1f, 0.25f).SetEase(tween::Ease::OutBack));
    seq.Append(tween::LocalMoveY(tr, -rise, 0.25f).SetRelative());
    seq.Join(tween::ScaleY(tr, 1.0f, 0.25f));
  }
  seq.SetLoops(2);
  // One loop is four moves of 0.25 s, or 8 frames. These two frames finish the first rise, and
  // three more lead to 0.625 s, the middle of the second rise.
  Step(2);
  EXPECT_EQ(tr.localPosition().y, 40.0f);
  EXPECT_FLOAT_EQ(tr.localScale().y, 1.1f);
  Step(3);  // second hop, halfway up
  EXPECT_GT(tr.localPosition().y, 0.0f);
  // Undoes the relative moves as well: the object returns to the position it had before the first
  // hop, and the sequence stays paused.
  seq.Rewind();
  EXPECT_EQ(tr.localPosition().y, 0.0f);
  EXPECT_EQ(tr.localScale().y, 1.0f);
  EXPECT_FALSE(seq.IsPlaying());
  Step(4);
  EXPECT_EQ(tr.localPosition().y, 0.0f) << "a rewound sequence waits for Play";
  seq.Play();
  Step(8);  // first loop done, restart back at rest
  // A tolerance is allowed here because relative moves add up offsets.
  EXPECT_NEAR(tr.localPosition().y, 0.0f, 1e-4f);
  Step(2);
  EXPECT_NEAR(tr.localPosition().y, 40.0f, 1e-4f) << "the second loop hops from the rest position again";
  Step(6);
  EXPECT_NEAR(tr.localPosition().y, 0.0f, 1e-4f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeScaleIsZeroAndScaledOneIsFrozen) {
  float scaled = 0, unscaled = 0;
  tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5f).SetEase(tween::Ease::Linear);
  tween::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.5f)
      .SetEase(tween::Ease::Linear)
      .SetUpdate(true);
  // SetUpdate(true) puts the second tween on unscaled time. At scale 0 it still gains 0.25 s in
  // two frames, half of its length, while the first gets none.
  Time::SetTimeScale(0);
  Step(2);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  Step(2);
  EXPECT_EQ(unscaled, 1.0f);
  Time::SetTimeScale(1);
  // The frozen tween goes on from where it stopped and does not catch up on the lost time: two
  // frames bring it to one half.
  Step(2);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleteAndCompleteOfDelayedOrEndlessTweens) {
  struct Case {
    bool complete;
    float expected;
    int completes;
  };
  // Two frames are a quarter of the way to 10, so a plain kill leaves 2.5. A kill with complete
  // jumps to 10 and calls OnComplete first. OnKill is called once in either case.
  for (Case c : {Case{false, 2.5f, 0}, Case{true, 10.0f, 1}}) {
    SCOPED_TRACE(c.complete ? "killed with complete" : "killed without complete");
    value = 0;
    int completes = 0, kills = 0;
    auto t = ToValue(10, 1).SetEase(tween::Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(2);
    t.Kill(c.complete);
    Step(2);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // a dead handle ignores commands
    EXPECT_EQ(kills, 1);
  }

  // Complete reads the start values of a tween still in its delay, and
  // takes an endless tween to the end of its loop
  value = 3;
  auto delayed = ToValue(7, 1).SetDelay(5);
  // The tween has not started, so its start of 3 is unread until now; the five seconds of delay
  // are skipped.
  delayed.Complete();
  EXPECT_EQ(value, 7.0f);
  value = 0;
  auto endless = ToValue(1, 1).SetLoops(-1);
  Step(1);
  endless.Complete();
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsUntouchedAlsoInsideASequence) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  int calls = 0;
  // Setter, OnComplete and OnKill raise the same counter, so one comparison at the end shows
  // whether any of them ran after the object was gone.
  auto alone = tween::To<float>([&] { return 0.0f; }, [&](float) { ++calls; }, 1, 1)
                   .SetTarget(a)
                   .OnComplete([&] { ++calls; })
                   .OnKill([&] { ++calls; });
  auto move = tween::LocalMoveX(b->transform(), 10, 0.5f);
  float other = 0;
  auto seq = tween::NewSequence();
  seq.Append(move).Join(tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f));
  Step(1);
  int before = calls;
  // Taken while the object still exists. Afterwards it refers to a destroyed one, and Kill must
  // accept it and find nothing.
  Ref<SceneObject> aRef(a);
  Destroy(a);
  Destroy(b);
  Step(8);  // the destroys happen at the end of the first of these frames
  // one setter call in the frame of the destroy, then nothing: no OnComplete, no OnKill
  EXPECT_EQ(calls, before + 1);
  EXPECT_FALSE(alone.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(other, 1.0f) << "the rest of the sequence goes on";
  EXPECT_EQ(tween::Kill(aRef), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheStep) {
  float a = 0, b = 0;
  // Declared ahead of the first tween, because its callback uses both handles before they are
  // assigned. An empty handle tests as false, which lets the callback create its tween just once.
  tween::Tween second, created;
  auto first = tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 0.25f).OnUpdate([&] {
    second.Kill();
    if (!created) created = ToValue(1, 0.125f).SetEase(tween::Ease::Linear);
  });
  // Created after the first tween and so stepped after it. The first one's callback kills it
  // before its turn, which is why b never moves.
  second = tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 0.25f);
  int kills = 0;
  first.OnComplete([&] {
    tween::KillAll();  // itself included, from its own callback
    // Made after KillAll and therefore not killed by it. It is the one tween still active after
    // this frame.
    ToValue(5, 0.125f).OnKill([&] { ++kills; });
  });
  Step(1);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(value, 0.0f) << "created during the step: first stepped by the next";
  Step(1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(created.IsActive()) << "killed by KillAll";
  EXPECT_EQ(tween::ActiveCount(), 1);
  Step(1);
  EXPECT_EQ(value, 5.0f);
  // OnKill is also called when a tween ends by itself, not just on a Kill.
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, GlobalOperationsFindTweensByTargetAndById) {
  auto* o = ui::CreateUiObject("button", nullptr);
  auto* rt = ui::GetRectTransform(o);
  auto* image = o->AddComponent<ui::Image>();
  tween::AnchorPosX(*rt, 30, 0.5f);
  tween::Scale(o->transform(), 0.9f, 0.5f);
  tween::Fade(*image, 0, 0.5f);
  ToValue(1, 5).SetId("pulse");
  ToValue(1, 5).SetId(42);
  EXPECT_EQ(tween::PlayingCount(), 5);
  EXPECT_TRUE(tween::IsTweening(rt));
  // a rect transform and its object's transform are one target
  EXPECT_EQ(tween::Kill(o->transform()), 2);
  EXPECT_FALSE(tween::IsTweening(*rt));
  EXPECT_TRUE(tween::IsTweening(image));

  EXPECT_EQ(tween::Pause(image), 1);
  EXPECT_TRUE(tween::IsTweening(image));
  EXPECT_FALSE(tween::IsTweening(image, true));
  // Five were playing. Two on the transform were killed and the fade is paused, which leaves the
  // two with an id; the paused one still counts as tweening.
  EXPECT_EQ(tween::PlayingCount(), 2);
  // A whole second, twice the length of the fade, and the alpha has not moved: a paused tween
  // gains no time.
  Step(8);
  EXPECT_EQ(image->color.a, 1.0f);
  tween::Play(image);
  EXPECT_EQ(tween::Complete(image), 1);
  EXPECT_EQ(image->color.a, 0.0f);

  EXPECT_EQ(tween::Complete("pulse"), 1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(tween::IsTweening(42));
  EXPECT_EQ(tween::Kill(std::string("nothing")), 0);
  EXPECT_EQ(tween::Kill(42), 1);
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
  value = 100;
  // The 50 is read as units per second. The distance from 100 to 40 is 60, so the move takes 60 /
  // 50 = 1.2 s; the length is checked after the first step, when the start is known.
  auto t = ToValue(40, 50).SetSpeedBased().SetEase(tween::Ease::Linear);
  Step(1);
  EXPECT_FLOAT_EQ(t.Duration(), 1.2f);
  // 1.2 s are 9.6 frames: after nine the value is still short of 40, and the tenth lands on it.
  Step(8);
  EXPECT_GT(value, 40.0f);
  Step(1);
  EXPECT_EQ(value, 40.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrByWholeTurns) {
  auto* o = SceneObject::Create("o");
  auto& tr = o->transform();
  tr.SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees up, so the halfway point is 360, which is 0. The
  // long way would pass 180.
  tween::LocalRotate(tr, {0, 0, 10}, 0.5f).SetEase(tween::Ease::Linear);
  Step(2);
  EXPECT_NEAR(tr.localEulerAngles().z, 0.0f, 1e-3f);  // through 0, not back through 180
  Step(2);
  EXPECT_NEAR(tr.localEulerAngles().z, 10.0f, 1e-3f);

  // an endless relative turn of -360 every second
  tr.SetLocalEulerAngles({0, 0, 0});
  // A relative turn must not be cut to the shortest way, or -360 would be no turn at all. After
  // 0.5 s it is at -180, read as 180, and after 0.75 s at -270, read as 90.
  auto spin = tween::LocalRotate(tr, {0, 0, -360}, 1).SetRelative().SetEase(tween::Ease::Linear).SetLoops(-1);
  Step(4);
  EXPECT_NEAR(tr.localEulerAngles().z, 180.0f, 1e-3f);
  Step(2);
  EXPECT_NEAR(tr.localEulerAngles().z, 90.0f, 1e-3f);
  spin.Kill();
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsOnTheStart) {
  auto* o = SceneObject::Create("o");
  auto& tr = o->transform();
  tr.SetLocalPosition({5, 5, 1});
  auto shake = tween::ShakePosition(tr, 1, glm::vec3(7, 7, 0), 10, 90, false, false).SetEase(tween::Ease::Linear);
  bool moved = false;
  for (int i = 0; i < 7; ++i) {
    Step(1);
    glm::vec3 d = tr.localPosition() - glm::vec3(5, 5, 1);
    EXPECT_LE(std::abs(d.x), 7.0f + 1e-4f);
    EXPECT_LE(std::abs(d.y), 7.0f + 1e-4f);
    EXPECT_EQ(d.z, 0.0f);
    // Without this flag a shake that never moves would pass the bounds checks.
    moved = moved || glm::length(d) > 0.5f;
  }
  EXPECT_TRUE(moved);
  Step(1);
  // The eighth frame ends the shake, and the position is compared exactly: no offset may remain.
  EXPECT_EQ(tr.localPosition(), glm::vec3(5, 5, 1));
  EXPECT_FALSE(shake.IsActive());

  // snapping lands on whole units; a refused name's box shakes and is rewound
  auto* box = ui::CreateUiObject("box", nullptr);
  auto* rt = ui::GetRectTransform(box);
  rt->SetAnchoredPosition({10, 20});
  auto s2 = tween::ShakeAnchorPos(*rt, 0.5f, glm::vec2(20, 20), 15, 0, true, false);
  Step(1);
  // A position equal to its own rounding lies on whole units; the next check makes sure that it is
  // not simply the start.
  EXPECT_EQ(rt->anchoredPosition(), glm::round(rt->anchoredPosition()));
  EXPECT_NE(rt->anchoredPosition(), glm::vec2(10, 20));
  // Rewind has to come before Kill, since a plain kill leaves the box where the shake had moved
  // it.
  s2.Rewind();
  s2.Kill();
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(10, 20));
}

TEST_F(TweenTest, SequenceEaseYoyoLoopsIntervalsAndCallbacksShareOneTimeline) {
  float x = 0;
  std::vector<float> seen;
  auto seq = tween::NewSequence();
  // The prepended pause shifts what was there: the move now runs from 0.5 to 1.5 s and the
  // callback sits at 1 s. With the trailing pause one loop lasts 2 s.
  seq.Append(tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 8, 1).SetEase(tween::Ease::Linear))
      .InsertCallback(0.5f, [&] { seen.push_back(x); })
      .AppendInterval(0.5f)
      .PrependInterval(0.5f)
      .SetEase(tween::Ease::InQuad)
      .SetLoops(2, tween::LoopType::Yoyo);
  EXPECT_FLOAT_EQ(seq.Duration(false), 2.0f);
  Step(8);  // 1 s of 2: timeline at 0.25 s of 2 (InQuad), still in the leading interval
  EXPECT_EQ(x, 0.0f);
  EXPECT_TRUE(seen.empty()) << "the callback moved with the prepended interval";
  Step(4);  // 1.5 s: timeline at 1.125 s, move at 5/8, past the callback at 1 s
  // The ease bends the time of the whole sequence: 1.5 of 2 s is 0.75, squared 0.5625, which is
  // 1.125 s on the timeline. The move is 0.625 s in, and 0.625 * 8 = 5.
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_EQ(seen, (std::vector<float>{5.0f}));
  Step(4);  // end of the first loop: move done, trailing interval
  EXPECT_EQ(x, 8.0f);
  Step(4);  // the yoyo loop mirrors the first one
  // Half a second into the backward loop mirrors 1.5 s of the forward one, so x is 5 again.
  EXPECT_FLOAT_EQ(x, 5.0f);
  Step(12);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(seen.size(), 1u) << "callbacks fire on the way forward only";
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, MovesOfUiObjectsGoThroughTheirRect) {
  // the fly-in: an icon under a rect flies to a world point; its layout must agree
  auto* parent = ui::CreateUiObject("panel", nullptr);
  ui::GetRectTransform(parent)->SetAnchoredPosition({200, 100});
  auto* icon = ui::CreateUiObject("icon", parent);
  auto* rt = ui::GetRectTransform(icon);
  // The tween is given the object's transform and not its rect, yet the move has to reach the
  // rect's anchored position.
  tween::Move(icon->transform(), {50, 60, 0}, 0.25f).SetEase(tween::Ease::InBack);
  Step(2);
  glm::vec3 world = rt->position();
  EXPECT_NEAR(world.x, 50.0f, 1e-3f);
  EXPECT_NEAR(world.y, 60.0f, 1e-3f);
  // The parent stands at 200, so a world x of 50 is 50 - 200 = -150 inside it.
  EXPECT_NEAR(rt->anchoredPosition().x, -150.0f, 1e-3f) << "the rect itself moved, so a layout pass keeps it";

  tween::LocalMoveY(icon->transform(), 0, 0.25f);
  Step(2);
  EXPECT_NEAR(rt->localPosition().y, 0.0f, 1e-3f);
}
