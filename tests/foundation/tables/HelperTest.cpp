/*
 * Exercises the static Helper functions in groups: number and time formatting, display names,
 * language codes, weighted random choice and scene tree walks. Tests that need localized text use
 * a fixture whose stub source echoes the requested key. The random tests seed the shared generator
 * first, and the scene test creates and shuts down its own engine.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/Helper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

class HelperTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stub wraps the key in angle brackets, so an expectation shows which part of a text was
    // looked up and which part is literal.
    Helper::SetTextSource([](std::string_view id) { return "<" + std::string(id) + ">"; });
  }
  // The text source is static, so it is removed before other tests run.
  void TearDown() override { Helper::SetTextSource(nullptr); }
};

// Grouping puts a space between blocks of three digits, counted from the right. The signed form is
// never grouped and gives zero a plus.
TEST(HelperNumbers, SpaceGroupedAndSigned) {
  struct Case {
    int value;
    const char* grouped;
    const char* signedText;
  } cases[] = {
      {0, "0", "+0"},
      {5, "5", "+5"},
      {-3, "-3", "-3"},
      {999, "999", "+999"},
      {-1000, "-1 000", "-1000"},
      {-1200, "-1 200", "-1200"},
      {1234567, "1 234 567", "+1234567"},
      {INT_MAX, "2 147 483 647", "+2147483647"},
      {INT_MIN, "-2 147 483 648", "-2147483648"},  // the magnitude does not fit an int
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Helper::SpaceFormatInt(c.value), c.grouped) << c.value;
    EXPECT_EQ(Helper::ToSignedInt(c.value), c.signedText) << c.value;
  }
}

// The largest unit that is not zero is shown and the rest is cut off, so 1 day 5 hours reads as 1
// day. The long form has separate keys for one and many, the short form a single key per unit.
// Negative spans are shown in minutes, where the forms part: for minus 2 h 5 min the long one
// prints the minutes component, -5, and the short one the total, -125.
TEST_F(HelperTexts, TimeLeft) {
  auto m = [](int n) { return TimeSpan::FromMinutes(n); };
  auto h = [](int n) { return TimeSpan::FromHours(n); };
  auto d = [](int n) { return TimeSpan::FromDays(n); };
  struct Case {
    TimeSpan span;
    const char* text;
    const char* shortText;
  } cases[] = {
      {d(1) + h(5), "1 <timer_day>", "1 <timer_days_short>"},
      {d(3), "3 <timer_days>", "3 <timer_days_short>"},
      {h(1), "1 <timer_hour>", "1 <timer_hours_short>"},
      {h(23) + m(59), "23 <timer_hours>", "23 <timer_hours_short>"},
      {m(30), "30 <timer_minutes_short>", "30 <timer_minutes_short>"},
      {m(59) + TimeSpan::FromSeconds(59), "59 <timer_minutes_short>", "59 <timer_minutes_short>"},
      {TimeSpan::Zero(), "0 <timer_minutes_short>", "0 <timer_minutes_short>"},
      {-m(5), "-5 <timer_minutes_short>", "-5 <timer_minutes_short>"},
      {-(h(2) + m(5)), "-5 <timer_minutes_short>", "-125 <timer_minutes_short>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Helper::TimeSpanLeftToString(c.span), c.text) << c.span.ticks;
    EXPECT_EQ(Helper::TimeSpanLeftToStringShort(c.span), c.shortText) << c.span.ticks;
  }
}

TEST_F(HelperTexts, Names) {
  EXPECT_EQ(Helper::GetMinigameName(MinigameType::SUBWAY), "Zevi Zavu");
  EXPECT_EQ(Helper::GetMinigameName(MinigameType::KNIVES), "Zeza Did");
  // Value 6 names no minigame and gets the same generic word as NONE, whereas an unknown room
  // gives an empty text.
  EXPECT_EQ(Helper::GetMinigameName(static_cast<MinigameType>(6)), "minigame");
  EXPECT_EQ(Helper::GetMinigameName(MinigameType::NONE), "minigame");
  EXPECT_EQ(Helper::GetRoomName(RoomType::BATHROOM), "<room_bathroom>");
  EXPECT_EQ(Helper::GetRoomName(static_cast<RoomType>(4)), "");
  struct Case {
    const char* name;
    const char* shown;
  } ranks[] = {
      {"rank_gold II", "<rank_gold> II"},
      {"rank_bronze rank_bronze", "<rank_bronze> <rank_bronze>"},
      {"rank_unranked", "<rank_unranked>"},
      {"golden rank_silver", "golden <rank_silver>"},  // "silver" is looked for before "gold"
      {"Master", "Master"},
  };
  // Only the rank key inside the name is swapped for its text, at every occurrence, and the
  // surrounding words stay as they are.
  for (const Case& c : ranks) EXPECT_EQ(Helper::GetLeagueRankName(c.name), c.shown) << c.name;
  // A word without its key: nothing to replace.
  EXPECT_EQ(Helper::GetLeagueRankName("gold cup"), "gold cup");
}

TEST(HelperLanguages, CodesAndFallback) {
  struct Case {
    const char* name;
    const char* code;
  } cases[] = {{"English", "en"}, {"Japanese", "jap"}, {"Korean", "kor"}, {"Polish", "pl"},
               {"Thai", "en"},    {"english", "en"},   {"", "en"}};
  // Names must match exactly, including case. Anything unknown, even the empty string, falls back
  // to "en".
  for (const Case& c : cases) EXPECT_EQ(Helper::GetLanguageShort(c.name), c.code) << c.name;
  EXPECT_EQ(Helper::Languages().size(), 15u);
}

TEST(HelperRandom, WeightedChoiceFollowsTheWeights) {
  // A fixed seed makes the frequency check repeatable.
  engine::Random::InitState(1234);
  int counts[3] = {0, 0, 0};
  const int draws = 8000;
  // The weights add up to 4, so the expected shares are 1/4 and 3/4, and index 1 with weight 0
  // must never come up. Over 8000 draws the standard deviation is about 0.005, well inside the
  // 0.03 tolerance.
  for (int i = 0; i < draws; ++i) ++counts[Helper::GetRandomWeightedID({1, 0, 3})];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.03);
  EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.03);
  EXPECT_EQ(Helper::GetRandomWeightedID({0, 0, 0}), 0);  // all zero: the first
  EXPECT_EQ(Helper::GetRandomWeightedID({}), 0);         // empty: the default

  // The same seed gives the same choices.
  engine::Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Helper::GetRandomReward(std::vector<int>{10, 20, 30}, {5, 1, 1}));
  // Seeding again rewinds the generator, so the second run must repeat the recorded list item by
  // item.
  engine::Random::InitState(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Helper::GetRandomReward(std::vector<int>{10, 20, 30}, {5, 1, 1}), first[i]);
}

TEST(HelperRandom, BadRewardArgumentsAreErrors) {
  engine::LogCapture log;
  // Refused arguments give index -1: first too few weights for the items, then a list with
  // duplicate items.
  EXPECT_EQ(Helper::GetRandomRewardID(std::vector<int>{1, 2, 3}, {1, 1}), -1);
  EXPECT_EQ(Helper::GetRandomRewardID(std::vector<int>{4, 4}, {1, 1}), -1);
  EXPECT_EQ(Helper::GetRandomListItem(std::vector<int>{}), 0);
  EXPECT_EQ(log.Lines().size(), 3u);
  // Only the first two weights count, and as the first is 0 the result is certain to be index 1.
  EXPECT_EQ(Helper::GetRandomRewardID(std::vector<int>{8, 9}, {0, 5, 99}), 1);  // extra weights are ignored
  EXPECT_EQ(Helper::GetRandomListItem(std::vector<int>{42}), 42);
}

TEST(HelperSceneTree, FindChildAndLayers) {
  engine::Engine::Create();
  auto* root = engine::SceneObject::Create("root");
  auto* a = engine::SceneObject::Create("Button_Back", root);
  auto* b = engine::SceneObject::Create("backdrop", root);
  auto* deep = engine::SceneObject::Create("BACK_inner", a);
  // Both direct children contain "back" when case is ignored, so child order decides.
  EXPECT_EQ(Helper::FindChildWithString(root, "BACK"), a);  // first in child order, any case
  EXPECT_EQ(Helper::FindChildWithString(root, "drop"), b);
  EXPECT_EQ(Helper::FindChildWithString(root, "inner"), nullptr);  // direct children only
  EXPECT_EQ(Helper::FindChildWithString(nullptr, "x"), nullptr);
  Helper::SetLayerRecursively(root, 5);
  // The grandchild proves that the walk goes below the direct children.
  EXPECT_EQ(deep->layer, 5);
  EXPECT_EQ(b->layer, 5);
  // A null root must simply be accepted; there is no result to check.
  Helper::SetLayerRecursively(nullptr, 1);
  engine::Engine::Shutdown();
}

}  // namespace
