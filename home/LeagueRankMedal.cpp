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
  ui::Image* medal = rankMedalIcon.get();
  if (!medal) return;
  // A player below the first rank (-1) has earned no medal yet: none shows,
  // rather than an empty picture and an error for an ordinary state.
  medal->SetEnabled(rankType != -1);
  if (rankType == -1) return;
  // An unknown rank type shows the error picture, logged by the lookup.
  medal->sprite = GameAssets::GetRankMedalSprite(rankType);
}

void LeagueRankMedal::SetMedalByRankID(int rankID) { SetMedal(home::LeagueEnd().GetRankType(rankID)); }
