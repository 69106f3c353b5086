/*
 * Stateless steps of the ELO calculation: a score ratio picks an increment from a rank's rule, the
 * bonus and the defeat cap scale it, and the floor turns it into a new ELO.
 */
#include "minigames/framework/LeagueRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace LeagueRules {

int TruncateToInt(float value) {
  // 2^31 is the first float past the range; NaN never comes from int inputs
  // but reads as 0 rather than anything undefined.
  if (value != value) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  // The comparison is strict because -2^31 is itself a valid int and an exact float.
  if (value < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int ScoreRatio(int playerScore, int opponentScore) {
  if (opponentScore == 0) return playerScore == 0 ? kRatioBothZero : kRatioAgainstZero;
  float ratio = static_cast<float>(playerScore) / static_cast<float>(opponentScore);
  ratio = ratio * static_cast<float>(kPercent);
  return TruncateToInt(ratio);
}

const rank_elo_gain* FindRule(const league_config& config, int rank) {
  for (const rank_elo_gain& rule : config.rank_elo_gain)
    if (std::find(rule.rank_id.begin(), rule.rank_id.end(), rank) != rule.rank_id.end()) return &rule;
  return nullptr;
}

// Margins {50, 100} with increments {5, 10, 20}: ratio 52 passes 50 and stops at 100 for 10, while
// 120 passes both and takes the last, 20.
int IncrementFor(const rank_elo_gain& rule, int ratio) {
  for (size_t i = 0; i < rule.score_margin.size() && i < rule.elo_increment.size(); ++i)
    if (rule.score_margin[i] >= ratio) return rule.elo_increment[i];
  return rule.elo_increment.empty() ? 0 : rule.elo_increment.back();
}

int ApplyBonus(int increment, float bonusFraction) {
  float bonus = static_cast<float>(increment) * bonusFraction;
  // Summed in 64 bits, so the clamp sees the true total.
  int64_t sum = int64_t{increment} + TruncateToInt(bonus);
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ApplyDefeatCap(const std::vector<int>& eloDefeatCap, int loseStreak, int increment) {
  if (eloDefeatCap.empty()) return increment;
  size_t last = eloDefeatCap.size() - 1;
  // With caps {100, 50}, a streak of 1 or more turns -15 into -7.
  size_t i = loseStreak < 0 ? 0 : std::min(static_cast<size_t>(loseStreak), last);
  float factor = static_cast<float>(eloDefeatCap[i]) / static_cast<float>(kPercent);
  float change = factor * static_cast<float>(increment);
  return TruncateToInt(change);
}

int ApplyFloor(int elo, int change, int rankEloCap) {
  // With a cap of 1000, 1010 - 30 stops at 1000, but 990 - 30 gives 960.
  int floor = elo >= rankEloCap ? rankEloCap : 0;
  int64_t next = std::max<int64_t>(int64_t{elo} + change, floor);
  return static_cast<int>(std::min<int64_t>(next, std::numeric_limits<int>::max()));
}

}  // namespace LeagueRules
