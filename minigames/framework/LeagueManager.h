#pragma once
// The league rules of all six minigames: the configuration downloaded at
// start-up, the opponent of a run, the ELO change of a finished run and the
// rank moves it makes, the seasons, the rank rewards, best scores, and the
// bot dinos lent to the battle.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Manager.h"
#include "foundation/records/LeagueData.h"
#include "foundation/tables/GameEnums.h"
#include "foundation/time/DateTime.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/LeagueConfig.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class MenuPopupController;

class LeagueManager : public Manager<LeagueManager> {
 public:
  // The battle lends a bot within this many ELO of the player's own.
  static constexpr int kBorrowEloWindow = 150;

  // The league achievements; filled by the achievements service (an empty
  // slot unlocks nothing).
  struct Achievements {
    std::function<void()> Bronze;
    std::function<void()> Silver;
    std::function<void()> Gold;
    std::function<void()> Platinum;
  };
  static Achievements& achievements();

  std::string LogTag() const override { return "[LeagueManager] "; }

  LeagueConfig _leagueConfig;
  // The loaded save record's league part (the save owner's, changed in place).
  LeagueData* _leagueData = nullptr;
  std::shared_ptr<FirestoreUser> opponent;
  std::function<void(bool)> opponentFoundCallback;

  // Per-minigame state.
  int CurrentELO(MinigameType type) const;
  int CurrentRankID(MinigameType type) const;
  int CurrentRankType(MinigameType type) const;
  const league_rank* CurrentRank(MinigameType type) const;
  bool HasRewardsToClaim(MinigameType type) const;
  // The live queue (claiming removes from it); an empty list for NONE.
  std::vector<int>& GetRewardsToClaim(MinigameType type);
  bool IsRewardToClaim(MinigameType type, int rankID) const;
  bool IsRewardClaimed(MinigameType type, int rankID) const;
  bool HasLeagueEnded(MinigameType type) const;
  TimeSpan LeagueTimeLeft(MinigameType type) const;
  // None while the minigame's season is unset.
  std::optional<DateTime> LeagueEndDate(MinigameType type, bool utc) const;
  int GetPlayerBestScore(MinigameType type) const;
  void SetBestScore(MinigameType type, int score);

  // Ladder lookups.
  const league_rank* GetLeagueRank(int rankID) const;
  const league_rank* GetLeagueRankByELO(int elo) const;
  const rank_rewards* GetRankRewards(MinigameType type, int rankID) const;

  // Start-up: takes the save record's league part, downloads the seven
  // files one after another, parses them and starts the unset seasons.
  engine::Routine InitAsync();
  void FindOpponent(MinigameType type, std::function<void(bool)> callback);
  int CalculateELOGain(MinigameType type, int playerScore, int opponentScore, float eloBonus);
  void RefreshRank(MinigameType type);
  void StartLeague(MinigameType type);
  void EndLeague(MinigameType type);
  void ShowLeagueEndPopups();
  void ClaimRankRewards(MinigameType type, int rankID);
  // The dinos of one bot; none when there are no bots at all.
  std::vector<FirestoreDino> GetDinosToBorrow() const;

  void OnDestroy() override { *alive_ = false; }

 private:
  MinigameLeagueData* Data(MinigameType type);
  const MinigameLeagueData* Data(MinigameType type) const;
  int HighestReachableRank(MinigameType type) const;
  void UnlockAchievements(int rank) const;

  // The factory that took a league-end popup still waiting to open, per
  // minigame; empty once that scene is gone.
  std::array<engine::Ref<MenuPopupController>, 6> pendingLeagueEnd_;
  std::array<bool, 6> loggedNoSeason_{};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace minigames {
// Adds the manager to the boot objects, fills the start-up's league step and
// the home's league slots.
void InstallLeagues();
}  // namespace minigames
