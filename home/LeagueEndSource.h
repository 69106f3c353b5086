#pragma once
// The league values the league-end popup reads, by the league service's own
// operations. The leagues fill these slots when they are installed; until
// then every answer is "no league result": no rank rewards queued, rank type
// 0, and ending a season changes nothing.
#include <functional>
#include <optional>
#include <vector>

#include "foundation/tables/GameEnums.h"

namespace home {

// One rank's rewards in a minigame's league file.
struct RankRewards {
  int rank_id = 0;
  int rank_reward_soft = 0;
  int rank_reward_hard = 0;
  std::vector<int> rank_reward_chest;
};

struct LeagueEndSource {
  std::function<bool(MinigameType)> hasRewardsToClaim;
  std::function<std::vector<int>(MinigameType)> getRewardsToClaim;
  // Credits the rank's currencies, adds its chests and unqueues it.
  std::function<void(MinigameType, int rankID)> claimRankRewards;
  std::function<std::optional<RankRewards>(MinigameType, int rankID)> getRankRewards;
  std::function<void(MinigameType)> endLeague;
  std::function<int(MinigameType)> currentRankType;

  bool HasRewardsToClaim(MinigameType t) const { return hasRewardsToClaim && hasRewardsToClaim(t); }
  std::vector<int> GetRewardsToClaim(MinigameType t) const {
    return getRewardsToClaim ? getRewardsToClaim(t) : std::vector<int>{};
  }
  void ClaimRankRewards(MinigameType t, int rankID) const {
    if (claimRankRewards) claimRankRewards(t, rankID);
  }
  std::optional<RankRewards> GetRankRewards(MinigameType t, int rankID) const {
    return getRankRewards ? getRankRewards(t, rankID) : std::nullopt;
  }
  void EndLeague(MinigameType t) const {
    if (endLeague) endLeague(t);
  }
  int CurrentRankType(MinigameType t) const { return currentRankType ? currentRankType(t) : 0; }
};

inline LeagueEndSource& LeagueEnd() {
  static LeagueEndSource slots;
  return slots;
}

}  // namespace home
