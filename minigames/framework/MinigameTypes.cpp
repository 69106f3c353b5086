/*
 * Ties each minigame type to one row of a constant table and, through the member pointers in that
 * row, to a field of whatever record the caller passes in. Both score functions go through Find,
 * so a type without a row or without a score field reads as 0 and writes nothing. Scores change in
 * the caller's record only; saving it is left to the caller.
 */
#include "minigames/framework/MinigameTypes.h"

#include <algorithm>

#include "minigames/framework/LeagueConfig.h"

namespace Minigame {

namespace {
// A row's position must equal the numeric value of its type, because Find indexes the table and
// never compares the type field.
const std::array<MinigameInfo, 6> kMinigames = {{
    {MinigameType::SUBWAY, "SUBWAY", "MinigameSubway", "Zevi Zavu", &MinigameData::subway_highscore,
     &LeagueData::subwayLeague, &LeagueConfig::subwayConfig},
    {MinigameType::MATCH, "MATCH", "MinigameMatch", "Vaze Diduz", &MinigameData::match_highscore,
     &LeagueData::matchLeague, &LeagueConfig::matchConfig},
    {MinigameType::ORB, "ORB", "MinigameOrb", "Roro Dozora", &MinigameData::orb_highscore, &LeagueData::orbLeague,
     &LeagueConfig::orbConfig},
    {MinigameType::RISE, "RISE", "MinigameRise", "Rira Ravuve", &MinigameData::rise_highscore, &LeagueData::riseLeague,
     &LeagueConfig::riseConfig},
    {MinigameType::BATTLE, "BATTLE", "MinigameBattle", "Vezo Viruv", nullptr, &LeagueData::battleLeague,
     &LeagueConfig::battleConfig},
    {MinigameType::KNIVES, "KNIVES", "MinigameKnives", "Zeza Did", &MinigameData::knives_highscore,
     &LeagueData::knivesLeague, &LeagueConfig::riseConfig},
}};
}  // namespace

std::span<const MinigameInfo> AllMinigames() { return kMinigames; }

const MinigameInfo* Find(MinigameType type) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(kMinigames.size())) return nullptr;
  return &kMinigames[static_cast<size_t>(i)];
}

int GetBestScore(const MinigameData& data, MinigameType type) {
  const MinigameInfo* info = Find(type);
  return info && info->bestScore ? data.*(info->bestScore) : 0;
}

void SetBestScore(MinigameData& data, MinigameType type, int score) {
  const MinigameInfo* info = Find(type);
  if (!info || !info->bestScore) return;
  // A reference into the caller's record: with 40 stored, a score of 25 leaves 40 and a score of
  // 55 replaces it.
  int& field = data.*(info->bestScore);
  field = std::max(field, score);
}

}  // namespace Minigame
