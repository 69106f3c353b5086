// Swipes and double taps on the play page at a 1080x1920 screen, and the
// coin pitch streak of the sound manager.
#include <gtest/gtest.h>

#include "foundation/save/GameData.h"
#include "minigames/subway/PageMainGame.h"
#include "minigames/subway/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Screen.h"
#include "tests/minigames/subway/RunnerFixture.h"

namespace runnertest {
namespace {

// A play page over a running hero. The tests call the page's touch handlers directly with screen
// points, and the page passes what it recognises on to the hero.
class RunnerInput : public RunnerWorld {
 protected:
  PageMainGame* page = nullptr;
  void SetUp() override {
    RunnerWorld::SetUp();
    // The screen size is set before the page exists and before its sensitivity is worked out. The
    // pixel distances in the tests hold for this size.
    ui::Screen::SetSize(1080, 1920);
    Ground();
    page = engine::SceneObject::Create("Page")->AddComponent<PageMainGame>();
    Step();
    page->UpdateValueSensitivity();
    Play();
  }
  // One touch from `from` held at `to` for a frame, then released.
  void Touch(glm::vec2 from, glm::vec2 to) {
    // All three calls fall in one frame, so a swipe has to be recognised from a single held point.
    // Frames are stepped by the caller afterwards.
    page->InputButtonDown(from);
    page->InputButtonStay(to);
    page->InputButtonUp();
  }
};

TEST_F(RunnerInput, ThresholdsAtTenEightyByNineteenTwenty) {
  EXPECT_FLOAT_EQ(page->minSwipeDistX, 48.0f) << "sensitivity 60 takes 2 off 50";
  EXPECT_FLOAT_EQ(page->SwipeThresholdX(), 108.0f);
  EXPECT_FLOAT_EQ(page->SwipeThresholdY(), 115.2f);
  EXPECT_FLOAT_EQ(page->DoubleTapRadius(), 67.5f);
}

struct SwipeCase {
  const char* what;
  // Distance in pixels from the touch's start to the held point. Positive y is up.
  glm::vec2 delta;
  int lane;      // after the move
  bool jumping;  // a jump started
  bool sliding;
};

class RunnerSwipes : public RunnerInput, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(RunnerSwipes, OneMovePerTouch) {
  const SwipeCase& c = GetParam();
  Touch({500, 900}, glm::vec2{500, 900} + c.delta);
  // Long enough for a lane change to finish and update numberLaneOld, yet short enough for a jump
  // or a slide to be still under way.
  StepSeconds(0.3);
  EXPECT_EQ(hero->numberLaneOld, c.lane) << c.what;
  // By now the jump may show in the start flag or in the hero's state, so either one counts.
  EXPECT_EQ(hero->mesStartJump || hero->statusHero == StatusHero::jump, c.jumping) << c.what;
  EXPECT_EQ(hero->isDown, c.sliding) << c.what;
}

// The threshold itself is not enough: 108 across does nothing and 109 moves. Upward, 115 and 116
// lie on either side of 115.2. The diagonal passes both thresholds, and the jump shows that the
// vertical reading wins the tie.
INSTANTIATE_TEST_SUITE_P(Table, RunnerSwipes,
                         ::testing::Values(SwipeCase{"right past 108", {109, 0}, 1, false, false},
                                           SwipeCase{"right at 108", {108, 0}, 0, false, false},
                                           SwipeCase{"left", {-200, 30}, -1, false, false},
                                           SwipeCase{"up past 115.2", {0, 116}, 0, true, false},
                                           SwipeCase{"up at 115", {0, 115}, 0, false, false},
                                           SwipeCase{"down", {20, -200}, 0, false, true},
                                           SwipeCase{"dx = dy counts as vertical", {150, 150}, 0, true, false}),
                         CaseName<SwipeCase>);

TEST_F(RunnerInput, TwoSwipesInOneTouchGiveOneMoveAndASlowDragCountsOnceItPasses) {
  page->InputButtonDown({500, 900});
  page->InputButtonStay({550, 900});
  EXPECT_EQ(hero->numberLaneNew, 0) << "below the threshold";
  page->InputButtonStay({700, 900});
  page->InputButtonStay({300, 900});
  page->InputButtonUp();
  EXPECT_EQ(hero->numberLaneNew, 1) << "the second swipe of the touch is not read";
}

TEST_F(RunnerInput, ADoubleTapUsesTheShieldAndItsSecondTouchCanStillSwipe) {
  GameData::minigameData().subway_shield = 2;
  page->InputButtonDown({500, 900});
  page->InputButtonUp();
  // 0.1 s is well within the 0.25 s after which a tap is forgotten.
  Step(6);
  page->InputButtonDown({530, 930});  // 42 px away, 0.1 s later
  // Checked before the release: the second press alone switches the shield on.
  EXPECT_TRUE(M::shieldActive);
  EXPECT_EQ(GameData::minigameData().subway_shield, 1);
  // 170 px above the second press, more than the 115.2 needed. The distance counts from this
  // touch, not from the first tap.
  page->InputButtonStay({530, 1100});
  page->InputButtonUp();
  EXPECT_TRUE(hero->mesStartJump) << "the second touch swiped up";
}

TEST_F(RunnerInput, EveryTapIsForgottenByItsOwnClockAndNoneIsCancelled) {
  GameData::minigameData().subway_shield = 2;
  page->InputButtonDown({100, 100});  // tap A at 0
  page->InputButtonUp();
  StepSeconds(0.2);
  page->InputButtonDown({900, 1500});  // tap B at 0.2, far from A: remembered
  page->InputButtonUp();
  EXPECT_EQ(page->oldTap, glm::vec2(900, 1500));
  // Four frames bring the clock to about 0.27 s after A but only 0.07 s after B, so it is A's
  // forgetting that has struck.
  StepSeconds(0.07);  // A's forgetting at 0.25 forgets B too
  // This point is off the screen and further from it than the double tap radius, so no later tap
  // can pair with it.
  EXPECT_EQ(page->oldTap, glm::vec2(-1000, -1000));
  page->InputButtonDown({900, 1500});
  EXPECT_FALSE(M::shieldActive) << "not a double tap any more";
}

TEST_F(RunnerInput, ATouchIsReleasedWhileTheTimeScaleIsZero) {
  page->InputButtonDown({500, 900});
  engine::Time::SetTimeScale(0);
  Step();
  EXPECT_FALSE(page->firstSwipe);
  // 300 px would be a clear swipe to the right if the touch were still held.
  page->InputButtonStay({800, 900});
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(hero->numberLaneNew, 0);
}

// --- coin pitch ---

class RunnerCoinPitch : public RunnerWorld {
 protected:
  SoundManager* sound = nullptr;
  std::vector<audio::AudioSource*> sources;
  void SetUp() override {
    RunnerWorld::SetUp();
    engine::SceneObject* o = engine::SceneObject::Create("Sound");
    sound = o->AddComponent<SoundManager>();
    for (int i = 0; i < 2; ++i) {
      auto* s = engine::SceneObject::Create("Src", o)->AddComponent<audio::AudioSource>();
      sources.push_back(s);
      sound->audioSourceList.emplace_back(s);
    }
    sound->audioCoinCollect = "EatCoin";
    Step();
  }
  // Returns the pitch in force after the call. For a dropped coin that is the pitch left by the
  // coin before.
  float Coin() {
    sound->PlayAudioClipFree("EatCoin", true);
    return sound->pitchCoin;
  }
};

TEST_F(RunnerCoinPitch, CoinsInQuickSuccessionClimbAndAPauseStartsAgain) {
  StepSeconds(1.0);  // the streak clock reads 0 as none
  std::vector<float> got;
  for (int i = 0; i < 7; ++i) {
    got.push_back(Coin());
    StepSeconds(0.3);
  }
  // Each coin adds 0.04 to 0.75, and after five steps the pitch stays at 0.95.
  const std::vector<float> want = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << i;
  // The loop has already waited 0.3 s after its last coin, so this makes a gap of 0.6 s, which
  // breaks the streak where 0.3 s did not.
  StepSeconds(0.3);  // 0.6 since the last
  EXPECT_NEAR(Coin(), 0.75f, 1e-4f);
}

TEST_F(RunnerCoinPitch, ASecondCoinWithinATenthIsDroppedAndNotCounted) {
  StepSeconds(1.0);
  Coin();
  Step(3);  // 0.05 s
  sound->PlayAudioClipFree("EatCoin", true);
  EXPECT_NEAR(sound->pitchCoin, 0.75f, 1e-4f);
  // The next coin comes 0.25 s after the one that counted. One step up gives 0.79, whereas
  // counting the dropped coin would give 0.83.
  StepSeconds(0.2);
  EXPECT_NEAR(Coin(), 0.79f, 1e-4f) << "the dropped coin did not move the streak";
}

TEST_F(RunnerCoinPitch, WithEverySourceBusyTheFirstIsCut) {
  for (auto* s : sources) {
    s->clip = "long";
    s->Play();
  }
  // No time passes after the sources start, so both are still playing and one has to give way.
  sound->PlayAudioClipFree("horn", false);
  EXPECT_EQ(sources[0]->clip, "horn");
  EXPECT_FLOAT_EQ(sources[0]->pitch, 1.0f);
}

}  // namespace
}  // namespace runnertest
