// The quick-time challenges on the real engine: their timers in scaled game
// time, their scores, the block's swipe classifier through pointer input, the
// attack button and the bonus collectables.
#include <gmock/gmock.h>

#include <optional>
#include <set>

#include "minigames/battle/BattleChallengeContent.h"
#include "minigames/battle/MinigameAttackButton.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "platform/ui/Input.h"
#include "platform/ui/Selectable.h"
#include "tests/minigames/battle/BattleFixture.h"

namespace battletest {
namespace {

// Builds a component on its own object and hides it, so a test can tell that Init or Show is what
// makes the panel visible.
template <class T>
T* Panel(const char* name) {
  engine::SceneObject* o = engine::SceneObject::Create(name);
  T* c = o->AddComponent<T>();
  o->SetActive(false);
  return c;
}

class Challenges : public BattleTest {};

TEST_F(Challenges, SwipeScoresTheShareOfPointsAtTimeUpOrAtOnceWhenAllAreHit) {
  auto* swipe = Panel<MinigameAttackSwipe>("Swipe");
  BuildSwipePatterns(*swipe);
  std::vector<float> scores;
  swipe->Init([&](float s) { scores.push_back(s); });
  ASSERT_EQ(swipe->totalPoints(), 5);
  EXPECT_TRUE(swipe->gameObject().activeSelf());
  engine::SceneObject* pattern = swipe->selectedPattern.get();
  // Three of the five points give 3 / 5 = 0.6. The repeated Collect on point 0 would make it 0.8
  // if points could count twice.
  for (int i = 0; i < 3; ++i) pattern->GetChild(static_cast<size_t>(i))->GetComponent<SwipePoint>()->Collect();
  pattern->GetChild(0)->GetComponent<SwipePoint>()->Collect();  // a point counts once
  // The swipe lasts 1.5 s in the fixture's tables: 1.4 s is still inside it, and the 0.2 s that
  // follow pass the end.
  StepSeconds(1.4);
  EXPECT_TRUE(scores.empty());
  StepSeconds(0.2);
  EXPECT_THAT(scores, ::testing::ElementsAre(0.6f));
  EXPECT_FALSE(swipe->gameObject().activeSelf());

  // The same panel is started again, so Init has to clear the points hit in the first run. With
  // all of them collected the score arrives without a single step.
  swipe->Init([&](float s) { scores.push_back(s); });
  pattern = swipe->selectedPattern.get();
  for (engine::SceneObject* point : pattern->children()) point->GetComponent<SwipePoint>()->Collect();
  EXPECT_THAT(scores, ::testing::ElementsAre(0.6f, 1.0f));
  StepSeconds(2);
  EXPECT_EQ(scores.size(), 2u);  // the timer went with the early finish
}

TEST_F(Challenges, ShrinkScoresPeakWhereTheRingMeetsTheTarget) {
  // The score rises linearly as the ring shrinks from 3 to 0.52 and falls again down to 0.2. At
  // 1.76 it is (3 - 1.76) / 2.48 = 0.5, at 0.36 it is (0.36 - 0.2) / 0.32 = 0.5, and below 0.2 it
  // stays at 0.
  const std::pair<float, float> cases[] = {{1.76f, 0.5f}, {0.36f, 0.5f}, {0.52f, 1}, {3, 0}, {0.2f, 0}, {0.1f, 0}};
  for (auto [scale, score] : cases) EXPECT_NEAR(MinigameAttackShrink::ScoreForScale(scale), score, 1e-5) << scale;
}

TEST_F(Challenges, ShrinkTappedAtTheBestMomentScoresHighAndATimeoutScoresZero) {
  auto* shrink = Panel<MinigameAttackShrink>("Shrink");
  BuildShrinkPatterns(*shrink);
  std::vector<float> scores;
  shrink->Init([&](float s) { scores.push_back(s); });
  ASSERT_NE(shrink->ring(), nullptr);
  EXPECT_FLOAT_EQ(shrink->ring()->transform().localScale().x, 3);
  // The ring reaches 0.52 at 2.48 / 2.8 of the 0.7 s: 0.62 s.
  StepSeconds(0.62);
  // 0.62 s rounds to 37 frames, about 0.617 s, which leaves the ring near 0.53. The score is then
  // just below 1, so the check asks for more than 0.9 and not for an exact value.
  shrink->patterns[0]->Find("Tap")->GetComponent<ui::Button>()->Press();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_GT(scores[0], 0.9f);

  shrink->Init([&](float s) { scores.push_back(s); });
  StepSeconds(0.8);
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[1], 0);
}

TEST_F(Challenges, AShrinkPatternWithoutTheRingStillReports) {
  auto* shrink = Panel<MinigameAttackShrink>("Shrink");
  BuildShrinkPatterns(*shrink);
  // A second pattern with no children, so there is no ring to find when it is selected.
  shrink->patterns.emplace_back(engine::SceneObject::Create("PatternPlain", &shrink->gameObject()));
  std::vector<float> scores;
  // Init chooses the pattern itself, so it is repeated until index 1 comes up, with 50 tries as a
  // limit. The scores are cleared afterwards, and the single 0 expected below also shows that
  // timers of the earlier Init calls don't report.
  for (int i = 0; i < 50 && shrink->selectedPatternID != 1; ++i) shrink->Init([&](float s) { scores.push_back(s); });
  ASSERT_EQ(shrink->selectedPatternID, 1);
  scores.clear();
  StepSeconds(0.8);
  EXPECT_THAT(scores, ::testing::ElementsAre(0.0f));
}

TEST_F(Challenges, TheSwipeClassifierCountsOnlyClearDirections) {
  using D = SwipeDirection;
  // Inputs are direction vectors. The cases place the limit between 0.8, which is refused, and
  // 0.9, which counts: {0.9, 0.44} is RIGHT, while {0.6, 0.8} is no direction at all.
  const std::pair<glm::vec2, std::optional<D>> cases[] = {
      {{0.3f, 0.95f}, D::UP},       {{0.2f, -0.98f}, D::DOWN},    {{-0.95f, 0.3f}, D::LEFT},
      {{0.9f, 0.44f}, D::RIGHT},    {{0.6f, 0.8f}, std::nullopt}, {{-0.707f, -0.707f}, std::nullopt},
      {{0.0f, 0.0f}, std::nullopt},
  };
  for (const auto& [v, d] : cases) EXPECT_EQ(MinigameBlock::Classify(v), d) << v.x << "," << v.y;
  // A press and release at one place is no direction, not NaN.
  glm::vec2 still = MinigameBlock::SwipeBetween({40, 40}, {40, 40});
  EXPECT_EQ(still, glm::vec2(0.0f));
  // The result has length 1, so a swipe's distance on screen has no influence on its direction.
  EXPECT_EQ(MinigameBlock::SwipeBetween({0, 0}, {0, 30}), glm::vec2(0, 1));
}

class Block : public Challenges {
 protected:
  MinigameBlock* block = nullptr;
  std::vector<bool> results;
  // The base SetUp comes first because Panel needs the engine. The direction is set after Init,
  // which would otherwise decide it, so that the swipes below have a known answer.
  void SetUp() override {
    Challenges::SetUp();
    block = Panel<MinigameBlock>("Block");
    BuildBlockArrows(*block);
    block->SetCallback([this](bool ok) { results.push_back(ok); });
    block->Init();
    block->blockDirection = SwipeDirection::UP;
  }
  // The step between press and release lets the press be handled in a frame of its own; the last
  // step handles the release.
  void SwipeOnScreen(glm::vec2 from, glm::vec2 to) {
    ui::Input::PointerDown(from);
    Step();
    ui::Input::PointerMove(to);
    ui::Input::PointerUp(to);
    Step();
  }
};

TEST_F(Block, ASwipeTheShownWaySucceedsAndTheOtherWayFails) {
  EXPECT_TRUE(block->arrows[static_cast<size_t>(block->blockDirection)]);
  // The move is {30, 100}, about {0.29, 0.96} at length 1, and so a clear UP.
  SwipeOnScreen({500, 300}, {530, 400});
  EXPECT_THAT(results, ::testing::ElementsAre(true));
  EXPECT_FALSE(block->IsShown());
  StepSeconds(2);
  EXPECT_EQ(results.size(), 1u);  // the pending failure went with the success

  block->Init();
  block->blockDirection = SwipeDirection::UP;
  // {90, 44} comes to about {0.90, 0.44}, a clear RIGHT. Against UP it fails at once, without
  // waiting for the timeout.
  SwipeOnScreen({500, 300}, {590, 344});
  EXPECT_THAT(results, ::testing::ElementsAre(true, false));
}

TEST_F(Block, ATapAndADiagonalDoNotCountAndTheTimeoutFails) {
  // Three inputs without a direction: a tap, a press held for three frames, and a move of {60,
  // 80}, which is {0.6, 0.8}. None of them ends the block, so its 1.2 s timer keeps running and
  // brings the one failure.
  ui::Input::Tap({400, 400});
  Step();
  ui::Input::PointerDown({400, 400});
  Step(3);
  ui::Input::PointerUp({400, 400});
  Step();
  SwipeOnScreen({500, 300}, {560, 380});
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(block->IsShown());
  StepSeconds(1.2);
  EXPECT_THAT(results, ::testing::ElementsAre(false));
}

TEST_F(Block, InSlowMotionTheBlockLastsTenTimesAsLongInRealTime) {
  // At a time scale of 0.1 the block's 1.2 s take 12 s of stepped time, so 11.5 s is too early and
  // 12.5 s is past the end. SetUp had already started a block; the single failure shows that the
  // second Init replaced its timer.
  controller->ToogleBulletTime();
  block->Init();
  StepSeconds(11.5);
  EXPECT_TRUE(results.empty());
  StepSeconds(1);
  EXPECT_THAT(results, ::testing::ElementsAre(false));
}

TEST_F(Block, ABlockWithdrawnFromOutsideReportsNothing) {
  // Hiding the object must also drop the pending timeout, or a failure would arrive for a block
  // that is no longer shown.
  block->gameObject().SetActive(false);
  StepSeconds(2);
  EXPECT_TRUE(results.empty());
}

TEST_F(Challenges, TheAttackButtonEndsTheSlowMotionOnce) {
  auto* button = Panel<MinigameAttackButton>("AttackBulletTime");
  int successes = 0;
  button->onSuccess = [&] { ++successes; };
  button->BulletTimeClick();  // hidden: nothing
  EXPECT_EQ(successes, 0);
  controller->ToogleBulletTime();
  button->Show();
  // The first click hides the button and restores the time scale, so the second one meets a hidden
  // button and is ignored.
  button->BulletTimeClick();
  button->BulletTimeClick();
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(button->success);
  EXPECT_FALSE(controller->IsBulletTime);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(button->IsShown());
}

TEST_F(Challenges, TheBonusCountRunsFromTheFirstValueUpToButNotTheSecond) {
  std::set<int> seen;
  // The fixture seeds the random generator with a fixed value, so these 400 draws are the same on
  // each run.
  for (int i = 0; i < 400; ++i) seen.insert(MinigameBonus::DrawAmount());
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(Challenges, HealthCollectablesHealTheDefenderOnceEachThenTheyGo) {
  auto* bonus = Panel<MinigameBonus>("Bonus");
  BuildBonusContent(*bonus);
  int sounds = 0;
  Hooks().playCollectPowerup = [&] { ++sounds; };
  // A collectable heals 15 percent of the maximum health: 200 * 0.15 = 30, which takes the unit
  // from 100 to 130. Starting at half health keeps the heal clear of the maximum.
  BattlePlayerDino* unit = Unit(0, 0, 200);
  unit->_health = 100;
  bonus->Init(unit, MinigameBonusType::HEALTH);
  EXPECT_TRUE(bonus->IsShown());
  StepSeconds(0.5);
  size_t n = bonus->collectables.size();
  ASSERT_GE(n, 2u);
  ASSERT_LE(n, 4u);
  ui::Button* first = bonus->collectables[0]->GetComponent<ui::Button>();
  first->Press();
  first->Press();  // gone after the first touch
  EXPECT_FLOAT_EQ(unit->health(), 130);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(Label(*unit), "+30HP");
  // With three collectables the panel closes at 2.3 s. This step ends at 2.25 s and the next one
  // at 2.45 s, on either side of it.
  StepSeconds(2.0 + 0.1 * static_cast<double>(n) - 0.5 - 0.05);  // 2 s and 0.1 s per collectable from Init
  EXPECT_TRUE(bonus->IsShown());
  StepSeconds(0.2);
  EXPECT_FALSE(bonus->IsShown());
  for (auto& c : bonus->collectables) EXPECT_FALSE(c);
}

TEST_F(Challenges, DamageCollectablesAddToTheAttackersNextAttack) {
  auto* bonus = Panel<MinigameBonus>("Bonus");
  BuildBonusContent(*bonus);
  BattlePlayerDino* unit = Unit(0, 0, 100, 40);
  bonus->Init(unit, MinigameBonusType::DAMAGE);
  StepSeconds(0.5);
  ASSERT_GE(bonus->collectables.size(), 2u);
  bonus->collectables[0]->GetComponent<ui::Button>()->Press();
  bonus->collectables[1]->GetComponent<ui::Button>()->Press();
  // Each collectable adds 20 percent of the unit's strength: 40 * 0.2 = 8, twice.
  EXPECT_FLOAT_EQ(unit->bonus_strength, 16);
}

}  // namespace
}  // namespace battletest
