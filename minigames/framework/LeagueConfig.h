#pragma once
// The league configuration in memory: the shared ladder file, one file per
// minigame (the knife throw reads the riser's) and the bot list. Downloaded
// files come from outside, so each is checked for what the league rules
// cannot work with; a file that fails is logged and the copy shipped in the
// content folder stands in for it.
#include <array>
#include <string>
#include <vector>

#include "foundation/records/LeagueConfig.h"
#include "foundation/records/MinigameConfig.h"
#include "foundation/tables/GameEnums.h"
#include "minigames/framework/FirestoreUser.h"

class LeagueConfig {
 public:
  // Object names in download order: shared, battle, match, orb, riser,
  // runner, and the riser file again for the knife throw.
  static constexpr int kFileCount = 7;
  static const std::array<std::string, kFileCount>& FileNames();
  // Where the shipped copies live: this folder and the object name without
  // its ".txt".
  static inline const std::string kShippedFolder = "Content/Leagues/";
  static std::string ShippedPath(const std::string& objectName);

  std::string minigame_bots_filename = "pet_1.0v1_minigame_bots";
  league_config leagueConfig;
  minigame_config subwayConfig;
  minigame_config matchConfig;
  minigame_config orbConfig;
  minigame_config riseConfig;
  minigame_config battleConfig;
  // A second parse of the riser file; never read.
  minigame_config knivesConfig;
  std::vector<FirestoreUser> minigameBots;
  bool IsInitialized = false;

  // The seven texts in download order (an empty text for a failed
  // download); loads the bot list too.
  void Initialize(const std::array<std::string, kFileCount>& texts);

  // The rank_type of the last ladder rank at or below the id that has a
  // medal; -1 when none has.
  int GetRankType(int rankID) const;
  // The name of that same rank; "ERR" when there is none.
  std::string GetRankTypeName(int rankID) const;
  // The name of the rank with exactly that id; "ERR" when there is none.
  std::string GetRankName(int rankID) const;
  // The file a minigame reads (knife throw: the riser's); nullptr for NONE
  // and values outside 0..5.
  const minigame_config* GetMinigameLeagueConfig(MinigameType type) const;

  // Why a parsed file cannot be used ("" when it can).
  static std::string CheckLeagueConfig(const league_config& config);
  static std::string CheckMinigameConfig(const minigame_config& config, const league_config& ladder);
  // Reads a text into `out` and checks it: false with the reason when it
  // does not parse, has a member of the wrong type or out of range, or fails
  // its check.
  static bool ReadLeagueConfig(const std::string& text, league_config& out, std::string& why);
  static bool ReadMinigameConfig(const std::string& text, const league_config& ladder, minigame_config& out,
                                 std::string& why);

 private:
  const league_rank* RankTypeRank(int rankID) const;
};
