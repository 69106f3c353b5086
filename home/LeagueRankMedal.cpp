#include "home/LeagueRankMedal.h"

#include "foundation/GameAssets.h"
#include "home/LeagueEndSource.h"

void LeagueRankMedal::Set(MinigameType type, int rankType) {
  SetBadge(type);
  SetMedal(rankType);
}

void LeagueRankMedal::SetBadge(MinigameType type) {
  // An unknown minigame takes the first badge (the asset lookup does that).
  if (ui::Image* badge = rankBadgeIcon.get()) badge->sprite = GameAssets::GetRankBadgeSprite(type);
}

void LeagueRankMedal::SetMedal(int rankType) {
  // An unknown rank type shows the error picture, logged by the lookup.
  if (ui::Image* medal = rankMedalIcon.get()) medal->sprite = GameAssets::GetRankMedalSprite(rankType);
}

void LeagueRankMedal::SetMedalByRankID(int rankID) { SetMedal(home::LeagueEnd().GetRankType(rankID)); }
