#include "home/popups/LeagueRankMedal.h"

#include "foundation/GameAssets.h"
#include "home/popups/LeagueEndSource.h"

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
  // No medal rank at or below (-1): the medal is simply not there. Any other
  // unknown type shows the error picture, logged by the lookup.
  const bool none = rankType == kNoMedal;
  medal->SetEnabled(!none);
  medal->sprite = none ? Picture{} : GameAssets::GetRankMedalSprite(rankType);
}

void LeagueRankMedal::SetMedalByRankID(int rankID) { SetMedal(home::LeagueEnd().GetRankType(rankID)); }
