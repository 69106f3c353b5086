#pragma once
// One row of the league ladder: a rank's ELO threshold, name and medal, up
// to three reward slots and the claim button while its rewards wait.
#include <vector>

#include "economy/RewardBox.h"
#include "foundation/records/LeagueConfig.h"
#include "foundation/records/MinigameConfig.h"
#include "home/popups/LeagueRankMedal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace UI::Arcade {

class LeagueRankBox : public engine::Component {
 public:
  static constexpr int kSlots = 3;

  engine::Ref<ui::Text> rankLabel;
  engine::Ref<ui::Text> eloThreshold;
  engine::Ref<engine::SceneObject> bttnClaimRewards;
  engine::Ref<LeagueRankMedal> rankMedal;
  engine::Ref<engine::SceneObject> background;
  std::vector<engine::Ref<RewardBox>> rewardBoxes;

  int rankID() const { return _leagueRank.rank_id; }
  int rankELO() const { return _leagueRank.rank_elo_threshold; }

  // What each reward slot shows: soft, then hard, then chests with amount 1
  // (negative ids skipped) while slots are left.
  struct Slot {
    enum class Kind { Soft, Hard, Chest } kind;
    int value;  // the amount, or the chest id
  };
  static std::vector<Slot> Slots(const rank_rewards& rewards);

  void Init(const league_rank& rank);
  void Refresh();
  void BttnClaimRewards();

 private:
  void MarkClaimed(bool claimed);

  league_rank _leagueRank;
  rank_rewards _rankRewards;
};

}  // namespace UI::Arcade
