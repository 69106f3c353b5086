#pragma once
// The badge-and-medal icon of a league rank: the minigame's badge behind the
// medal of the rank type. Used by the arcade tiles, the ladder rows, the run
// summary and the league-end popup.
#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

class LeagueRankMedal : public engine::Component {
 public:
  engine::Ref<ui::Image> rankBadgeIcon;
  engine::Ref<ui::Image> rankMedalIcon;

  // The rank type of a rank with no medal rank at or below it.
  static constexpr int kNoMedal = -1;

  void Set(MinigameType type, int rankType);
  void SetBadge(MinigameType type);
  void SetMedal(int rankType);
  // The medal of the rank type that the league ladder gives this rank id.
  void SetMedalByRankID(int rankID);
};
