// The show check: one refusal per reason, the order between reasons, the
// condition operators, and targets a document got wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "services/rater/Condition.h"
#include "tests/services/rater/RaterFixture.h"

using namespace ratertest;
using ZNT::Rater::RaterShowResultName;
using ZNT::Rater::Controller::Condition;

using RaterConditions = RaterFixture;

namespace {
// One case: the state to arrange, the trigger to check and the answer expected. Each arrangement
// breaks one thing, or two where the case is about which reason wins.
struct Row {
  const char* name;
  std::function<void(RaterFixture&)> arrange;  // after the everything-holds set-up
  const char* trigger;
  RaterShowResult expected;
};

// Takes the values by copy, so the caller's document stays as it was. An existing key is
// overwritten and a new one added.
Values With(Values v, const std::string& key, const std::string& value) {
  v[key] = value;
  return v;
}

// A download under way: sent to a port nothing answers on, checked before
// any frame ran.
void StartDownload(RaterFixture&) {
  AppRaterController::SetConfigUrlOverride("http://127.0.0.1:1/rater.json");
  AppRaterController::DownloadConfig();
}
}  // namespace

TEST_F(RaterConditions, EachRefusalWhenEverythingElseHoldsAndTheOrderBetweenThem) {
  // The first group changes one thing at a time, so the answer can have only one cause. The last
  // three cases break two things at once and name the reason that must win: a running download
  // before an inactive trigger, an earlier showing before a disabled rater, and a missing
  // connection before a failing condition.
  const std::vector<Row> rows = {
      {"everything holds", [](RaterFixture&) {}, "show_apprater_1", RaterShowResult::Ok},
      {"download under way", StartDownload, "show_apprater_1", RaterShowResult::ConfigBeingDownloaded},
      {"shown in this run", [](RaterFixture&) { AppRaterController::ShowAppRater("show_apprater_1"); },
       "show_apprater_1", RaterShowResult::AlreadyShown},
      {"disabled", [](RaterFixture& f) { f.Arrange(With(FullDocument(), "apprater_enabled", "false")); },
       "show_apprater_1", RaterShowResult::IsNotEnabled},
      {"other trigger", [](RaterFixture&) {}, "show_apprater_2", RaterShowResult::InactiveTrigger},
      {"rated", [](RaterFixture& f) { f.rated = true; }, "show_apprater_1", RaterShowResult::AlreadyRated},
      {"skipped too often", [](RaterFixture& f) { f.skippedTooOften = true; }, "show_apprater_1",
       RaterShowResult::SkippedTooManyTimes},
      {"window not ready", [](RaterFixture& f) { f.ready = false; }, "show_apprater_1",
       RaterShowResult::WindowNotReady},
      {"offline", [](RaterFixture&) { net::Connectivity::SetOnline(false); }, "show_apprater_1",
       RaterShowResult::NoConnection},
      {"too few games", [](RaterFixture& f) { f.games = 1; }, "show_apprater_1",
       RaterShowResult::ConditionsNotSatisfied},
      // Precedence.
      {"download under way, inactive trigger", StartDownload, "show_apprater_2",
       RaterShowResult::ConfigBeingDownloaded},
      {"shown, then disabled by a document",
       [](RaterFixture&) {
         AppRaterController::ShowAppRater("show_apprater_1");
         AppRaterController::SetConfig(Json(With(FullDocument(), "apprater_enabled", "false")), "test");
       },
       "show_apprater_1", RaterShowResult::AlreadyShown},
      {"offline with a failing condition",
       [](RaterFixture& f) {
         net::Connectivity::SetOnline(false);
         f.sessions = 1;
       },
       "show_apprater_1", RaterShowResult::NoConnection},
  };
  for (const Row& row : rows) {
    // A case leaves things behind, such as a showing in this run or a network that is switched
    // off, and these would decide the answer of the next case.
    Fresh();
    Arrange();
    row.arrange(*this);
    // The second Check runs only when the expectation fails, because gtest evaluates the streamed
    // text just for a failure message.
    EXPECT_EQ(Check(row.trigger), row.expected) << row.name << ": got " << RaterShowResultName(Check(row.trigger));
  }
}

TEST_F(RaterConditions, SixOperatorsAgainstLessEqualAndGreaterAndFalseBelowTrue) {
  struct OpRow {
    ConditionOperator op;
    bool less, equal, greater;  // game value below, at and above the target
  };
  const std::vector<OpRow> rows = {
      {ConditionOperator::Equal, false, true, false},       {ConditionOperator::NotEqual, true, false, true},
      {ConditionOperator::LessThan, true, false, false},    {ConditionOperator::LEqualThan, true, true, false},
      {ConditionOperator::GreaterThan, false, false, true}, {ConditionOperator::GEqualThan, false, true, true},
  };
  for (const OpRow& row : rows) {
    // The getter reads the local variable by reference each time it is called, so one condition
    // serves all three game values.
    Condition<int> c;
    int game = 0;
    c.gameValueGetter = [&game] { return game; };
    // The target is optional, so a getter can also report that there is no usable value.
    c.targetValueGetter = [] { return std::optional<int>(5); };
    c.SetComparisonOperator(row.op);
    const bool expected[] = {row.less, row.equal, row.greater};
    const int values[] = {4, 5, 6};
    for (int i = 0; i < 3; ++i) {
      game = values[i];
      EXPECT_EQ(c.IsSatisfied(), expected[i]) << ZNT::Rater::Controller::ConditionOperatorName(row.op) << " " << game;
    }

    Condition<bool> b;
    b.gameValueGetter = [] { return false; };
    b.targetValueGetter = [] { return std::optional<bool>(true); };
    b.SetComparisonOperator(row.op);
    // False orders below true, so the answer must match the column for a smaller game value:
    // LessThan, LEqualThan and NotEqual hold, and the other three do not.
    EXPECT_EQ(b.IsSatisfied(), row.less) << "false against true, "
                                         << ZNT::Rater::Controller::ConditionOperatorName(row.op);
  }

  Condition<int> debug;
  debug.SetComparisonOperator(ConditionOperator::GEqualThan);
  // With no getters set, both sides print as null and the condition counts as not satisfied
  // instead of failing with an error.
  EXPECT_EQ(debug.GetDebugString(), "null [GEqualThan] null = false");
  debug.gameValueGetter = [] { return 3; };
  debug.targetValueGetter = [] { return std::optional<int>(2); };
  EXPECT_EQ(debug.GetDebugString(), "3 [GEqualThan] 2 = true");
}

TEST_F(RaterConditions, TheShippedTargetsAskForThreeStartUpsAndTwoGamesInThisRun) {
  // The root must point at the shipped content before the parameters are loaded. The reset then
  // drops the state of the fixture's set-up, and the game's conditions are registered last.
  storage::Resources::SetRoot(PET_SOURCE_DIR "/content");
  ZNT::ProjectPluginParameters::ParameterManager::Instance().LoadConfig();
  AppRaterController::Reset();
  AppRaterController::SetConfigOverride("not a document", "test");  // keeps the base values, downloads nothing
  RegisterGameConditions();
  // Nine combinations run against one configuration. The conditions read the counters at each
  // check, so changing the two fields is enough. Only three sessions with two games pass; three
  // sessions with one game, or two sessions with two games, are refused.
  for (int s = 1; s <= 3; ++s)
    for (int g = 0; g <= 2; ++g) {
      sessions = s;
      games = g;
      const bool show = s >= 3 && g >= 2;
      EXPECT_EQ(Check(), show ? RaterShowResult::Ok : RaterShowResult::ConditionsNotSatisfied)
          << "sessions " << s << ", games " << g;
    }
}

TEST_F(RaterConditions, ATargetOfTheWrongTypeOrMissingHoldsTheRaterBackAndIsLoggedOnce) {
  struct TargetRow {
    const char* value;  // of "apprater_cond_game_counter"; nullptr: a condition with no target
    const char* logLine;
  };
  // Neither "true" nor "two" can be read as a whole number, so the game counter has no target to
  // compare with. The last case registers a condition whose key is in no document.
  const std::vector<TargetRow> rows = {
      {"true", "[AppRaterController] No int target for condition apprater_cond_game_counter: not satisfied"},
      {"two", "[AppRaterController] No int target for condition apprater_cond_game_counter: not satisfied"},
      {nullptr, "Key not found: apprater_cond_extra"},
  };
  for (const TargetRow& row : rows) {
    Fresh();
    engine::LogCapture log;
    if (row.value) {
      Arrange(With(FullDocument(), "apprater_cond_game_counter", row.value));
    } else {
      Arrange();
      // The getter returns 10 so that the refusal comes from the missing target and not from a low
      // game value.
      AppRaterController::SetCondition("apprater_cond_extra", std::function<int()>([] { return 10; }),
                                       ConditionOperator::GEqualThan);
    }
    EXPECT_EQ(Check(), RaterShowResult::ConditionsNotSatisfied) << (row.value ? row.value : "missing");
    // The second check gives the count below its meaning: a line written at each check would be
    // found twice.
    EXPECT_EQ(Check(), RaterShowResult::ConditionsNotSatisfied);
    EXPECT_EQ(log.Count(row.logLine), 1u) << row.logLine;
  }
  // A bool target for a bool condition is fine.
  Fresh();
  // The same text "true" that failed as a whole number above is a valid target here, because the
  // condition's own type decides how the target is read.
  Arrange(With(FullDocument(), "apprater_cond_likes_dinos", "true"));
  AppRaterController::SetCondition("apprater_cond_likes_dinos", std::function<bool()>([] { return true; }),
                                   ConditionOperator::Equal);
  EXPECT_EQ(Check(), RaterShowResult::Ok);
}
