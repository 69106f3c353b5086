#pragma once
// The ELO arithmetic of a finished run, kept apart so its file is built with
// the exact single-precision rules (no contraction into fused operations, no
// fast-math): the league files are tuned against these truncations, and a
// fused multiply-add would move results across an integer boundary (53 of
// 100 must stay a ratio of 52).
#include <vector>

#include "foundation/records/LeagueConfig.h"

namespace LeagueRules {

inline constexpr int kPercent = 100;
inline constexpr int kRatioBothZero = 100;
inline constexpr int kRatioAgainstZero = 2147483647;

// A float truncated toward zero, saturating at the int range instead of an
// undefined conversion.
int TruncateToInt(float value);

// player / opponent x 100 in float, truncated; 100 for 0 against 0 and
// kRatioAgainstZero for any other score against 0.
int ScoreRatio(int playerScore, int opponentScore);

// The first rule whose rank list holds the rank; nullptr without one.
const rank_elo_gain* FindRule(const league_config& config, int rank);

// The increment of the first margin at or above the ratio, else the last one.
// The rule's increments must not be empty (the loaded files are checked).
int IncrementFor(const rank_elo_gain& rule, int ratio);

// increment + truncate(increment x bonus).
int ApplyBonus(int increment, float bonusFraction);

// truncate(cap[min(streak, last)] / 100 x increment); the caps must not be empty.
int ApplyDefeatCap(const std::vector<int>& eloDefeatCap, int loseStreak, int increment);

// max(elo + change, floor) where the floor is the cap once the ELO reached it.
int ApplyFloor(int elo, int change, int rankEloCap);

}  // namespace LeagueRules
