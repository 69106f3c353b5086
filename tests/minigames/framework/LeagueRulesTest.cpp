// The ELO change of a finished run over one fixture ladder, as a table:
// ratio, rule, increment, streak, bonus, defeat cap and floor together.
#include <gtest/gtest.h>

#include <climits>

#include "minigames/framework/LeagueRules.h"
#include "tests/minigames/framework/LeagueFixture.h"

using leaguetest::LeagueTest;

namespace {

// One row of the table, filled by position, so the field order matters. The change is what the
// call returns and can differ from eloAfter - elo when the floor cuts in.
struct EloCase {
  const char* what;
  int elo, rank, streak;
  int player, opponent;
  float bonus;
  int change;  // returned
  int eloAfter;
  int streakAfter;
};

}  // namespace

TEST_F(LeagueTest, CalculateELOGainFollowsTheRulesInSinglePrecision) {
  const EloCase cases[] = {
      {"0 against 0 is a ratio of 100", 0, 0, 2, 0, 0, 0.0f, 10, 10, 0},
      {"5 against 0 takes the last increment", 0, 0, 0, 5, 0, 0.0f, 40, 40, 0},
      {"999 of 1000 is 99: a loss", 150, 1, 0, 999, 1000, 0.0f, -50, 100, 1},
      {"1001 of 1000 is 100: the streak resets", 150, 1, 3, 1001, 1000, 0.0f, 10, 160, 0},
      {"53 of 100 is 52 in float", 150, 1, 0, 53, 100, 0.0f, -7, 143, 1},
      {"30,000,000 against 1 saturates", 0, 0, 0, 30000000, 1, 0.0f, 40, 40, 0},
      {"-30,000,000 against 1 saturates below", 150, 1, 0, -30000000, 1, 0.0f, -7, 143, 1},
      {"bonus on a negative increment: -7 x 0.15 is -1", 150, 1, 0, 53, 100, 0.15f, -8, 142, 1},
      {"bonus on a positive increment: 10 x 0.15 is 1", 150, 1, 0, 100, 100, 0.15f, 11, 161, 0},
      {"a negative bonus fraction", 150, 1, 0, 100, 100, -0.05f, 10, 160, 0},
      {"second loss in a row at 50 percent", 150, 1, 1, 0, 10, 0.0f, -3, 147, 2},
      {"third loss at 25 percent", 150, 1, 2, 0, 10, 0.0f, -1, 149, 3},
      {"longer streaks keep the last cap", 150, 1, 9, 999, 1000, 0.0f, -12, 138, 10},
      {"the floor at 0 returns the whole change", 30, 0, 0, 999, 1000, 0.0f, -50, 0, 1},
      {"at the rank cap a loss stops at the cap", 310, 3, 0, 0, 10, 0.0f, -30, 300, 1},
      {"below the rank cap the floor is 0", 299, 2, 0, 999, 1000, 0.0f, -50, 249, 1},
      {"rank 2 sits in two rules: the first one holds", 250, 2, 0, 0, 0, 0.0f, 10, 260, 0},
      {"rank 3 uses the second rule", 350, 3, 0, 0, 0, 0.0f, 5, 355, 0},
  };
  for (const EloCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row writes its full starting state, so rows don't depend on their order.
    Set(MinigameType::ORB, c.elo, c.rank, c.streak);
    EXPECT_EQ(manager->CalculateELOGain(MinigameType::ORB, c.player, c.opponent, c.bonus), c.change);
    EXPECT_EQ(Data(MinigameType::ORB).ELO, c.eloAfter);
    EXPECT_EQ(Data(MinigameType::ORB).lose_streak, c.streakAfter);
  }
}

// The streak after the loss indexes the caps: 1, 2 and 3 give 100, 50 and 25 percent, and the
// fourth loss keeps 25. So -7 becomes -3.5, -1.75 and -1.75, cut to -3, -1 and -1. The ELO stays
// between 100 and 200 throughout, so the first rule applies to the win as well.
TEST_F(LeagueTest, DefeatCapsOverThreeLossesThenAWin) {
  Set(MinigameType::MATCH, 150, 1);
  int changes[5];
  for (int i = 0; i < 4; ++i) changes[i] = manager->CalculateELOGain(MinigameType::MATCH, 0, 10, 0.0f);
  changes[4] = manager->CalculateELOGain(MinigameType::MATCH, 15, 10, 0.0f);  // 150 percent
  EXPECT_EQ(changes[0], -7);
  EXPECT_EQ(changes[1], -3);
  EXPECT_EQ(changes[2], -1);
  EXPECT_EQ(changes[3], -1);
  EXPECT_EQ(changes[4], 20);
  EXPECT_EQ(Data(MinigameType::MATCH).lose_streak, 0);
  EXPECT_EQ(Data(MinigameType::MATCH).ELO, 150 - 7 - 3 - 1 - 1 + 20);
}

// Results outside int are clamped, because converting such a float to int is undefined in C++. A
// zero opponent score is handled apart: equal scores give 100, anything else INT_MAX.
TEST(LeagueRules, RatioAndTruncationAtTheEdges) {
  EXPECT_EQ(LeagueRules::ScoreRatio(53, 100), 52);
  EXPECT_EQ(LeagueRules::ScoreRatio(999, 1000), 99);
  EXPECT_EQ(LeagueRules::ScoreRatio(1001, 1000), 100);
  EXPECT_EQ(LeagueRules::ScoreRatio(0, 0), 100);
  EXPECT_EQ(LeagueRules::ScoreRatio(-1, 0), INT_MAX);
  EXPECT_EQ(LeagueRules::ScoreRatio(30000000, 1), INT_MAX);
  EXPECT_EQ(LeagueRules::ScoreRatio(-30000000, 1), INT_MIN);
  // The quotient is positive and too large for int, so it clamps upward although the player's
  // score is negative.
  EXPECT_EQ(LeagueRules::ScoreRatio(INT_MIN, -1), INT_MAX);
  EXPECT_EQ(LeagueRules::TruncateToInt(-1.99f), -1);
  // 2147483520 is the largest float below 2^31; the next float is 2^31 itself and has to clamp.
  EXPECT_EQ(LeagueRules::TruncateToInt(2147483520.0f), 2147483520);
  EXPECT_EQ(LeagueRules::TruncateToInt(2147483648.0f), INT_MAX);
  EXPECT_EQ(LeagueRules::ApplyBonus(INT_MAX, 1.0f), INT_MAX);
  // The sum of ELO and change would overflow int, so it saturates as well.
  EXPECT_EQ(LeagueRules::ApplyFloor(INT_MAX, INT_MAX, 300), INT_MAX);
}
