#pragma once
// The score bar of a running game (the player's score against the
// opponent's best in this minigame) and the pause panel that halts the game
// by the time scale.
#include "foundation/tables/GameEnums.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/MinigamePanels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace Minigame {

// The bar's fill for a score against the score to beat, within 0..1. With
// nothing to beat, any positive score fills it.
float ScoreBarFill(int score, int opponentScore);

class MinigameGameplayPanel : public engine::Component, public GameplayPanelPort {
 public:
  static inline engine::Ref<MinigameGameplayPanel> Instance;

  engine::Ref<ui::Image> playerDinoAvatar;
  engine::Ref<ui::Image> opponentDinoAvatar;
  engine::Ref<ui::Text> playerScoreLabel;
  engine::Ref<ui::Text> opponentScoreLabel;
  engine::Ref<ui::Image> playerScoreProgressBar;

  int _opponentScore = 0;

  void Awake() override { Instance = engine::Ref<MinigameGameplayPanel>(this); }
  void Init(const FirestoreDino& opponentDino, int opponentScore) override;
  void UpdatePlayerScore(int score) override;
};

class MinigamePausePanel : public engine::Component {
 public:
  MinigameType minigameType = MinigameType::NONE;
  float _previousTimeScale = 1.0f;
  engine::Event<> pauseMinigameEvent;
  engine::Event<> continueMinigameEvent;
  engine::Event<> exitMinigameEvent;

  void OpenPausePanel();
  void BttnContinueClick();
  void BttnExitClick();
  void BttnMinigameTutorialClick();

 private:
  bool paused_ = false;
};

}  // namespace Minigame
