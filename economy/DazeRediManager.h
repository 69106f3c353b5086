#pragma once
// The season pass: the running season chosen on the server clock, its points,
// the free and premium claim queues in the save record, the premium unlock
// and the close of an ended season.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/DazeRediConfig.h"
#include "foundation/Manager.h"
#include "foundation/records/AccountData.h"
#include "foundation/time/DateTime.h"

class DazeRediManager : public Manager<DazeRediManager> {
 public:
  // The account part of the loaded save record; bound by InitAsync. Before
  // that the operations act on the save owner's record directly.
  static AccountData* accountData;
  std::shared_ptr<DazeRediConfig> dazeRediConfig = std::make_shared<DazeRediConfig>();
  // The selected season, or null.
  const dazeredi_config* currentDazeRedi = nullptr;

  // Start-up step: downloads the season file and selects the season.
  engine::Routine InitAsync();
  // The same steps on a text already at hand (the download's answer).
  void InitWith(std::string_view json);
  void RefreshDazeRedi();

  bool HasDazeRediStarted() const;
  bool IsDazeRediActive() const;
  bool HasDazeRediEnded() const;

  void AddPoints(int value);
  int GetPoints() const;
  const dazeredi_tier* CurrentTier() const;
  int CurrentTierID() const;
  const dazeredi_tier* GetDazeRediTier(int tierID) const;
  const std::vector<dazeredi_tier>& GetDazeRediTierList() const;
  // End of the current season minus now; zero without a season.
  TimeSpan GetTimeLeftToEnd() const;

  const std::vector<int>& freeRewardsToClaim() const;
  const std::vector<int>& premiumRewardsToClaim() const;
  bool HasRewardsToClaim() const;
  bool IsFreeRewardUnlocked(int tierID) const;
  bool IsPremiumRewardUnlocked(int tierID) const;
  bool IsRewardToClaim(int tierID) const;
  bool IsFreeRewardClaimed(int tierID) const;
  bool IsPremiumRewardClaimed(int tierID) const;
  bool IsPremiumUnlocked() const;
  // Only while the season runs: a finished season cannot be paid for.
  bool CanBuyPremium() const;
  int GetPremiumCost() const;
  void UnlockPremium();

  void ClaimTierRewards(int tierID);
  static void ClaimRewards(const dazeredi_rewards& reward);
  void ClaimUnclaimedRewards();
  void EndDazeredi();

  std::string LogTag() const override { return "[DazeRediManager] "; }
  void OnDestroy() override;

 private:
  static AccountData& account();
  // Queues the tiers from `fromID` + 1 to `toID` on the free track and, when
  // `premium`, on the premium track.
  void QueueTiers(int fromID, int toID, bool free, bool premium);
};
