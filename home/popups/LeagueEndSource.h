#pragma once
// The league values the league-end popup reads, by the league service's own
// operations. The leagues fill these slots when they are installed; until
// then every answer is "no league result": no rank rewards queued, rank type
// 0, and ending a season changes nothing.
#include <functional>
#include <optional>
#include <vector>

#include "foundation/records/MinigameConfig.h"
#include "foundation/tables/GameEnums.h"

namespace home {

struct LeagueEndSource {
  std::function<bool(MinigameType)> hasRewardsToClaim;
  std::function<std::vector<int>(MinigameType)> getRewardsToClaim;
  // Credits the rank's currencies, adds its chests and unqueues it.
  std::function<void(MinigameType, int rankID)> claimRankRewards;
  std::function<std::optional<rank_rewards>(MinigameType, int rankID)> getRankRewards;
  std::function<void(MinigameType)> endLeague;
  std::function<int(MinigameType)> currentRankType;
  // The medal type the ladder gives a rank id (ranks without a medal of
  // their own take the one below).
  std::function<int(int rankID)> getRankType;

  bool HasRewardsToClaim(MinigameType t) const { return hasRewardsToClaim && hasRewardsToClaim(t); }
  std::vector<int> GetRewardsToClaim(MinigameType t) const {
    return getRewardsToClaim ? getRewardsToClaim(t) : std::vector<int>{};
  }
  void ClaimRankRewards(MinigameType t, int rankID) const {
    if (claimRankRewards) claimRankRewards(t, rankID);
  }
  std::optional<rank_rewards> GetRankRewards(MinigameType t, int rankID) const {
    return getRankRewards ? getRankRewards(t, rankID) : std::nullopt;
  }
  void EndLeague(MinigameType t) const {
    if (endLeague) endLeague(t);
  }
  int CurrentRankType(MinigameType t) const { return currentRankType ? currentRankType(t) : 0; }
  int GetRankType(int rankID) const { return getRankType ? getRankType(rankID) : 0; }
};

inline LeagueEndSource& LeagueEnd() {
  static LeagueEndSource slots;
  return slots;
}

}  // namespace home
