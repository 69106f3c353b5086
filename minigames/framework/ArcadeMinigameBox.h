#pragma once
// One minigame tile of the playroom's arcade: the player's ELO against the
// next rank, the rank medal, the reward badge, and the buttons that open
// the league ladder, the power-up shop or the run itself.
#include "foundation/tables/GameEnums.h"
#include "home/popups/LeagueRankMedal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Arcade {

class ArcadeMinigameBox : public engine::Component {
 public:
  MinigameType minigameType = MinigameType::SUBWAY;
  engine::Ref<ui::Text> minigameELOLabel;
  engine::Ref<ui::Image> minigameELOProgressBar;
  engine::Ref<LeagueRankMedal> rankMedal;
  engine::Ref<engine::SceneObject> bttns_var1, bttns_var2;
  engine::Ref<engine::SceneObject> alertIcon_var1, alertIcon_var2;
  engine::Ref<engine::SceneObject> minigameLocked;
  engine::Ref<ui::RectTransform> lockInfo;

  // The ELO label's text and the bar's fill for an ELO between the current
  // rank's threshold and the next one's; no next rank (the top): the ELO
  // alone and a full bar.
  struct EloProgress {
    std::string label;
    float fill = 1.0f;
  };
  static EloProgress Progress(int elo, int currentThreshold, const int* nextThreshold);

  void Refresh();
  void BttnStartClick();
  void BttnLeagueClick();
  void BttnPowerupsClick();
  void LockBattleClick();
  bool hintRunning() const { return _tween.IsActive(); }

  void OnEnable() override { Refresh(); }
  void Start() override;
  void OnDisable() override;

 private:
  tween::Tween _tween;
};

}  // namespace UI::Arcade
