#pragma once
// What the season-end popup reads and asks of the season pass. The pass
// fills these slots when it is installed; until then (empty slots) there is
// no tier to show and nothing to claim or end. The queued tier ids are the
// account record's own lists.
#include <functional>

struct dazeredi_tier;

namespace home {

struct SeasonEndSource {
  // Free tiers queued, or premium bought and premium tiers queued.
  std::function<bool()> hasRewardsToClaim;
  // The tier of the current pass with that id; none when it has no such tier.
  std::function<const dazeredi_tier*(int tierID)> getDazeRediTier;
  std::function<void()> claimUnclaimedRewards;
  // The saved pass id becomes -1 and the current pass is selected again.
  std::function<void()> endDazeredi;
};

inline SeasonEndSource& SeasonEnd() {
  static SeasonEndSource slots;
  return slots;
}

}  // namespace home
