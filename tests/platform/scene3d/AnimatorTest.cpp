/*
 * Drives animators and particle systems through a stepped engine, so playback time passes only
 * when a test calls Step. The animator tests share one controller: they set parameters or call
 * Play, step, then check the current state, the pending triggers and the callbacks. Setting a
 * parameter changes no state by itself, while Play and SetController act inside the call. The
 * particle tests follow the playing flag through awake, duration, stop and deactivation.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/ParticleSystem.h"
#include "tests/platform/scene3d/EngineFixture.h"

using namespace engine;
using namespace scene3d;

namespace {
using P = AnimatorParameterType;
using M = AnimatorConditionMode;

// A small home set: idle, a tap reaction that returns by exit time, a bath
// loop entered from any state, and a second layer for the face.
AnimatorControllerPtr HomeController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "home";
  // The last value given for emote is its integer default, read back as -1 before any test sets
  // it.
  c->parameters = {{"home_tap_1", P::Trigger}, {"home_washing", P::Trigger}, {"home_idle", P::Trigger},
                   {"run", P::Bool},           {"speed", P::Float},          {"emote", P::Int, 0, -1}};
  AnimatorLayer base;
  base.name = "Base";
  // No defaultState is given, and the layer starts in idle, the first state listed. The two events
  // on tap share a name, so a handler can tell them apart only by their times.
  base.states = {{"idle", 2.0f, true},
                 {"tap", 1.0f, false, 1.0f, {{0.25f, "OnStep"}, {0.75f, "OnStep"}}},
                 {"bath", 1.0f, true},
                 {"run", 1.0f, true},
                 {"emote_3", 1.0f}};
  // An empty source name means any state. When a transition has several conditions all must hold,
  // so idle goes to run only with run set and speed above 0.5. The way back from tap has no
  // condition and waits for exit time 1, the end of the clip.
  base.transitions = {
      {"", "bath", {{M::If, "home_washing"}}},
      {"", "idle", {{M::If, "home_idle"}}},
      {"", "emote_3", {{M::Equals, "emote", 3}}},
      {"idle", "tap", {{M::If, "home_tap_1"}}},
      {"tap", "idle", {}, true, 1.0f},
      {"idle", "run", {{M::If, "run"}, {M::Greater, "speed", 0.5f}}},
  };
  AnimatorLayer face;
  face.name = "Face";
  face.defaultWeight = 0.25f;
  face.states = {{"blink", 0.5f, true}};
  c->layers = {base, face};
  return c;
}
}  // namespace

using AnimatorTest = EngineFixture;

TEST_F(AnimatorTest, TriggerReachesItsStateAndFiresTheEnterCallback) {
  auto* anim = SceneObject::Create("dino")->AddComponent<Animator>(HomeController());
  std::vector<std::string> entered;
  // Added after the component has started in idle, so the list holds only later entries. Layer and
  // name are joined: "0tap" is tap on layer 0.
  anim->onStateEnter.Add([&](int layer, const std::string& s) { entered.push_back(std::to_string(layer) + s); });
  EXPECT_TRUE(anim->IsInState("idle"));
  anim->SetTrigger("home_tap_1");
  EXPECT_TRUE(anim->IsInState("idle"));  // transitions are taken in the frame's update
  Step();
  EXPECT_TRUE(anim->IsInState("tap"));
  EXPECT_FALSE(anim->IsTriggerSet("home_tap_1"));  // consumed
  EXPECT_EQ(entered, std::vector<std::string>{"0tap"});
  // Back to idle once the tap clip has played (exit time 1).
  Step(30);
  // At 60 frames a second about half of the one-second clip has played here. The next 40 frames
  // carry it past its end, which lets the exit-time transition fire.
  EXPECT_TRUE(anim->IsInState("tap"));
  Step(40);
  EXPECT_TRUE(anim->IsInState("idle"));
  EXPECT_EQ(entered, (std::vector<std::string>{"0tap", "0idle"}));
}

TEST_F(AnimatorTest, UnusedTriggersWaitAndAnyStateTransitionsDoNotReenterThemselves) {
  auto* anim = SceneObject::Create("dino")->AddComponent<Animator>(HomeController());
  anim->SetTrigger("home_washing");
  Step();
  EXPECT_TRUE(anim->IsInState("bath"));
  // No transition from the bath uses the tap: the trigger waits.
  anim->SetTrigger("home_tap_1");
  Step(5);
  EXPECT_TRUE(anim->IsTriggerSet("home_tap_1"));
  anim->SetTrigger("home_washing");  // already bathing: not taken, stays set
  Step();
  EXPECT_TRUE(anim->IsInState("bath"));
  // Left set, this trigger would match the any-state transition to the bath again as soon as the
  // layer is in idle.
  anim->ResetTrigger("home_washing");
  anim->SetTrigger("home_idle");
  Step();  // idle, and the waiting tap trigger takes the next frame's transition
  EXPECT_TRUE(anim->IsInState("idle"));
  // A layer takes one transition per frame, so going from the bath through idle to tap needs two
  // steps.
  Step();
  EXPECT_TRUE(anim->IsInState("tap"));
}

TEST_F(AnimatorTest, BoolFloatAndIntConditions) {
  auto* anim = SceneObject::Create("dino")->AddComponent<Animator>(HomeController());
  anim->SetBool("run", true);
  // 0.5 is exact in binary floating point, so this tests that Greater is strict and does not
  // depend on rounding.
  anim->SetFloat("speed", 0.5f);
  Step();
  EXPECT_TRUE(anim->IsInState("idle"));  // 0.5 is not above 0.5
  anim->SetFloat("speed", 0.6f);
  Step();
  EXPECT_TRUE(anim->IsInState("run"));
  EXPECT_EQ(anim->GetInteger("emote"), -1);
  // The layer is in run, which has no transition of its own; the any-state transition on emote ==
  // 3 takes it out.
  anim->SetInteger("emote", 3);
  Step();
  EXPECT_TRUE(anim->IsInState("emote_3"));
}

// Transitions are looked up once per controller: what they name that the
// controller lacks never fires, and a new controller is looked up afresh.
TEST_F(AnimatorTest, TransitionsNamingMissingStatesOrParametersNeverFireAndASwapLooksUpAgain) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"go", P::Trigger}};
  AnimatorLayer base;
  base.states = {{"idle", 1.0f, true}, {"walk", 1.0f, true}, {"end", 1.0f, true}};
  base.transitions = {
      {"idle", "nowhere", {{M::If, "go"}}},   // no such state: passed over
      {"idle", "end", {{M::If, "missing"}}},  // no such parameter: never holds
      {"ghost", "end", {{M::If, "go"}}},      // no such source
      {"walk", "end", {{M::If, "go"}}},
  };
  c->layers = {base};
  auto* anim = SceneObject::Create("dino")->AddComponent<Animator>(c);
  // Only a transition that is taken consumes a trigger. After three frames the trigger is still
  // set, which shows that none of the entries with unknown names used it.
  anim->SetTrigger("go");
  Step(3);
  EXPECT_TRUE(anim->IsInState("idle"));
  EXPECT_TRUE(anim->IsTriggerSet("go"));
  // Play moves to walk at once and leaves the trigger set, so the next frame can take the
  // transition from walk to end with it.
  anim->Play("walk");
  Step();
  EXPECT_TRUE(anim->IsInState("end"));
  // Other states at other places, and the parameter under another name.
  auto other = std::make_shared<AnimatorController>();
  other->parameters = {{"jump", P::Bool}, {"leave", P::Trigger}};
  AnimatorLayer l;
  // The same names in reverse order: end was at index 2 and is now at 0. An index kept from the
  // first controller would lead to the wrong state.
  l.states = {{"end", 1.0f, true}, {"walk", 1.0f, true}, {"idle", 1.0f, true}};
  l.defaultState = "walk";
  // The first transition leaves walk on "go", which this controller does not have, so it must be
  // passed over for the second one. The defaultState above puts the layer in walk although end is
  // listed first.
  l.transitions = {{"walk", "idle", {{M::If, "go"}}}, {"walk", "end", {{M::If, "leave"}}}};
  other->layers = {l};
  anim->SetController(other);
  anim->SetTrigger("leave");
  Step();
  EXPECT_TRUE(anim->IsInState("end"));
}

TEST_F(AnimatorTest, AnimationEventsFireOncePerPassInOrderAndScaleWithSpeed) {
  auto* anim = SceneObject::Create("dino")->AddComponent<Animator>(HomeController());
  std::vector<float> times;
  // The handler stores the event's time within the clip, which shows which of the two events
  // fired.
  anim->SetEventHandler("OnStep", [&](const AnimationEvent& e) { times.push_back(e.time); });
  anim->Play("tap");
  anim->speed = 2.0f;  // the clip runs in half the time
  // 15 frames of 1/60 s at double speed give 15 / 60 * 2 = 0.5 s of clip: past the event at 0.25,
  // short of the one at 0.75.
  Step(15, 1.0 / 60);  // 0.5 s of clip
  EXPECT_EQ(times, std::vector<float>{0.25f});
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
  Step(15);
  EXPECT_EQ(times, (std::vector<float>{0.25f, 0.75f}));
  // Starts layer 0 halfway through the clip. The event at 0.25 lies before that point and is not
  // fired, so the next 15 frames add only 0.75.
  anim->Play("tap", 0, 0.5f);
  Step(15);
  EXPECT_EQ(times, (std::vector<float>{0.25f, 0.75f, 0.75f}));
}

TEST_F(AnimatorTest, ScaledTimeZeroFreezesAndDisabledAnimatorDoesNotRun) {
  auto* anim = SceneObject::Create("dino")->AddComponent<Animator>(HomeController());
  Time::SetTimeScale(0.0f);
  anim->SetTrigger("home_tap_1");
  Step();  // the transition is taken, but no clip time passes
  EXPECT_TRUE(anim->IsInState("tap"));
  Step(120);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  // The time scale is back at 1 and home_washing could be taken from any state, so only the
  // disabled component explains why the state stays.
  anim->SetEnabled(false);
  anim->SetTrigger("home_washing");
  Step(5);
  EXPECT_TRUE(anim->IsInState("tap"));
}

TEST_F(AnimatorTest, LayersWeightsPlayAndControllerSwap) {
  auto* anim = SceneObject::Create("dino")->AddComponent<Animator>(HomeController());
  ASSERT_EQ(anim->layerCount(), 2);
  EXPECT_EQ(anim->GetLayerIndex("Face"), 1);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.25f);
  anim->SetLayerWeight(1, 1.0f);
  EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);
  EXPECT_EQ(anim->GetCurrentStateName(1), "blink");

  // An unknown state leaves the current one running, and an unknown parameter is reported in the
  // log by name.
  LogCapture log;
  anim->Play("nope");
  EXPECT_TRUE(anim->IsInState("idle"));
  anim->SetTrigger("not_a_parameter");
  EXPECT_TRUE(log.ContainsSubstring("not_a_parameter"));

  auto battle = std::make_shared<AnimatorController>();
  battle->parameters = {{"battle_attack", P::Trigger}, {"run", P::Bool}};
  AnimatorLayer l;
  // The default is the second state listed, so the entry seen below shows that the name decides
  // and not the position.
  l.defaultState = "battle_idle";
  l.states = {{"battle_attack", 1.0f}, {"battle_idle", 1.0f, true}};
  l.transitions = {{"battle_idle", "battle_attack", {{M::If, "battle_attack"}}}};
  battle->layers = {l};
  // Both controllers have a run parameter. Setting it before the swap shows that a value is not
  // carried over even when the names match.
  anim->SetBool("run", true);
  std::vector<std::string> entered;
  anim->onStateEnter.Add([&](int, const std::string& s) { entered.push_back(s); });
  anim->SetController(battle);
  // No Step comes before this check: SetController enters the default state and calls the callback
  // itself.
  EXPECT_EQ(entered, std::vector<std::string>{"battle_idle"});
  EXPECT_EQ(anim->layerCount(), 1);
  EXPECT_FALSE(anim->GetBool("run"));  // parameters start again from their defaults
  EXPECT_FALSE(anim->HasParameter("home_tap_1"));
  anim->SetTrigger("battle_attack");
  Step();
  EXPECT_TRUE(anim->IsInState("battle_attack"));
}

using ParticleTest = EngineFixture;

TEST_F(ParticleTest, PlaysOnAwakeStopsAfterDurationUnlessLooping) {
  auto* o = SceneObject::Create("fx");
  auto* once = o->AddComponent<ParticleSystem>();
  once->loop = false;
  once->duration = 0.5f;
  auto* child = SceneObject::Create("child", o);
  child->AddComponent<ParticleSystem>()->playOnAwake = false;  // set after its awake: plays anyway
  auto* looping = child->GetComponent<ParticleSystem>();
  EXPECT_TRUE(once->isPlaying());
  // At 60 frames a second 29 frames are 0.483 s, just short of the duration of 0.5 s; two more
  // make 0.517 s.
  Step(29);
  EXPECT_TRUE(once->isPlaying());
  Step(2);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  Step(400);
  EXPECT_TRUE(looping->isPlaying());

  // Stop without an argument reaches the child systems too. It ends playing but keeps the
  // particles already there, which go only with Clear.
  once->Stop();  // with children
  EXPECT_FALSE(looping->isPlaying());
  EXPECT_TRUE(looping->hasParticles());
  looping->Clear();
  EXPECT_FALSE(looping->hasParticles());
  // Passing false leaves the children alone, so the looping child stays stopped.
  once->Play(false);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_FALSE(looping->isPlaying());
  // One start came from awake and one from the Play above.
  EXPECT_EQ(once->playCount(), 2);
  o->SetActive(false);
  EXPECT_FALSE(once->isPlaying());
}

TEST_F(ParticleTest, NotPlayingOnAwakeWaitsForPlay) {
  // The template function sets the flag before the new object wakes, so here it takes effect,
  // unlike a flag set after AddComponent on a live object.
  Engine::Get().RegisterTemplate("Burst", [](SceneObject& root) {
    auto* p = root.AddComponent<ParticleSystem>();
    p->playOnAwake = false;
  });
  auto* p = Instantiate("Burst")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(p->isPlaying());
  Step(10);
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  EXPECT_TRUE(p->isPlaying());
}
