#pragma once
// What each MinigameType selects, in one table: its scene, display name,
// best-score field, league record and league file. Every per-minigame lookup
// of the framework reads this table; NONE and values outside 0..5 select
// nothing (best score 0, no field written, no league record or file).
#include <array>
#include <span>

#include "foundation/records/LeagueData.h"
#include "foundation/records/MinigameData.h"
#include "foundation/tables/GameEnums.h"

class LeagueConfig;
struct minigame_config;

namespace Minigame {

struct MinigameInfo {
  MinigameType type;
  const char* enumName;          // "SUBWAY": analytics event names
  const char* scene;             // "MinigameSubway"
  const char* displayName;       // Helper.GetMinigameName
  int MinigameData::*bestScore;  // nullptr: the battle keeps no best score
  MinigameLeagueData LeagueData::*league;
  // The league file it reads: the knife throw reads the riser's.
  minigame_config LeagueConfig::*leagueFile;
};

// The six minigames in value order (also the order seasons are started and
// league-end popups queued: runner, match, orb, riser, battle, knife throw).
std::span<const MinigameInfo> AllMinigames();
// The row of a type; nullptr for NONE and values outside 0..5.
const MinigameInfo* Find(MinigameType type);

// The best score of a minigame; 0 for the battle and NONE.
int GetBestScore(const MinigameData& data, MinigameType type);
// Keeps the larger of the stored best score and `score`; nothing for the
// battle and NONE.
void SetBestScore(MinigameData& data, MinigameType type, int score);

}  // namespace Minigame
