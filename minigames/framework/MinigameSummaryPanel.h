#pragma once
// The close of every finished run. Init applies everything the run is worth
// at once (best score, league result, experience, the winner's chest, pass
// points, the special-offer count, an early save); the ELO bar that counts
// up or down afterwards only displays, so leaving early loses nothing.
#include <string>

#include "foundation/records/LeagueConfig.h"
#include "foundation/tables/GameEnums.h"
#include "home/popups/LeagueRankMedal.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigamePanels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

class RewardBox;

namespace Minigame {

// One drawing of the ELO progress: before B, counted change c, threshold t
// of the current rank and u of the next (none at the top rank).
struct EloProgressLook {
  std::string delta;   // the change with its sign
  bool drawn = false;  // false once B + c is below 0: only the delta changes
  std::string label;
  float base = 0, gain = 0, loss = 0;
  enum class Follow { Base, Gain } marker = Follow::Base;
};
EloProgressLook EloProgressLookFor(int before, int change, int threshold, const int* nextThreshold);

class MinigameSummaryPanel : public engine::Component, public SummaryPanelPort {
 public:
  static inline engine::Ref<MinigameSummaryPanel> Instance;

  engine::Ref<MinigameDinoAvatars> minigameAvatars;
  engine::Ref<engine::SceneObject> summaryBox, winPanel, losePanel, winBG, loseBG;
  engine::Ref<RewardBox> eggRewardBox;
  engine::Ref<LeagueRankMedal> rankMedal;
  engine::Ref<ui::Text> eloProgressLabel;
  engine::Ref<ui::Image> eloProgressBar, winProgressBar, loseProgressBar;
  engine::Ref<ui::Text> deltaEloText;
  engine::Ref<ui::RectTransform> deltaEloObject;
  engine::Ref<engine::SceneObject> statsBonuses;
  engine::Ref<engine::SceneObject> energyRedFill, energyGreenFill, starvationGreenFill, hygieneGreenFill, moodGreenFill;
  engine::Ref<ui::Image> playerAvatar;
  engine::Ref<ui::Text> playerNameLabel, playerScoreLabel, opponentNameLabel, opponentScoreLabel;
  engine::Event<> continueEvent;
  engine::Event<> exitEvent;

  MinigameType _minigameType = MinigameType::NONE;

  void Awake() override { Instance = engine::Ref<MinigameSummaryPanel>(this); }
  void OnEnable() override;

  void Init(MinigameType type, int playerScore) override;
  void InitBattle(MinigameType type, bool playerWin) override;
  void BttnContinueClick();
  void BttnExitClick() { exitEvent.Raise(); }
  void PlayAvatarAnimations_PlayerWin();
  void PlayAvatarAnimations_PlayerLose();

  // What this run was: set by Init.
  bool won() const { return won_; }
  int eloChange() const { return eloChange_; }

 private:
  void Apply(MinigameType type, bool battle, int playerScore, int opponentScore, bool win);
  void ShowWellness();
  void WinPresentation();
  void LosePresentation();
  engine::Routine AnimateElo(int before, int change);
  void DrawProgress(int before, int change, const league_rank* rank, const league_rank* next);

  bool won_ = false;
  int eloChange_ = 0;
};

}  // namespace Minigame
