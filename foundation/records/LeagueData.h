/*
 * Keeps one league record for each of six minigames and picks the right one by minigame type. The
 * records are held by value, so they are saved and reset together with LeagueData.
 */
#pragma once
// Saved league state per minigame.
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "foundation/time/TimerData.h"
#include "platform/json/JsonRecord.h"

struct MinigameLeagueData {
  int rank = 0;
  int highest_rank = 0;
  int ELO = 0;
  int lose_streak = 0;
  TimerData league_timer;
  std::vector<int> rankRewardsToClaim;

  PET_JSON(rank, highest_rank, ELO, lose_streak, league_timer, rankRewardsToClaim)
};

struct LeagueData {
  MinigameLeagueData subwayLeague;
  MinigameLeagueData matchLeague;
  MinigameLeagueData orbLeague;
  MinigameLeagueData riseLeague;
  MinigameLeagueData battleLeague;
  MinigameLeagueData knivesLeague;

  // Six fresh records.
  void Init() { *this = LeagueData{}; }

  // That minigame's record; nullptr for NONE and values outside the list.
  MinigameLeagueData* GetMinigameLeagueData(MinigameType type) {
    // The pointer refers to a member of this object and must not outlive it. Callers test it for
    // null before use. Another minigame needs its own field, a case here and an entry in PET_JSON.
    switch (type) {
      case MinigameType::SUBWAY: return &subwayLeague;
      case MinigameType::MATCH: return &matchLeague;
      case MinigameType::ORB: return &orbLeague;
      case MinigameType::RISE: return &riseLeague;
      case MinigameType::BATTLE: return &battleLeague;
      case MinigameType::KNIVES: return &knivesLeague;
      default: return nullptr;
    }
  }

  PET_JSON(subwayLeague, matchLeague, orbLeague, riseLeague, battleLeague, knivesLeague)
};
