#pragma once
// The league ladder of one minigame in the playroom's arcade: a row per
// rank (built once, highest on top), the season's time left and a vertical
// ELO bar reaching into the ladder. One panel serves every minigame.
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "home/popups/LeagueRankMedal.h"
#include "minigames/framework/LeagueRankBox.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace UI::Arcade {

class ArcadeLeaguePanel : public engine::Component {
 public:
  static constexpr const char* kTimer = "RefreshLeagueTimer";
  // The top rank's bar fills the holder over this many ELO above its threshold.
  static constexpr int kTopRankSpan = 250;

  static ArcadeLeaguePanel* Instance() { return instance_.get(); }

  std::string rankBoxTemplate = "ArcadeRankBox";
  std::string rewardBoxTemplate = "ArcadeRewardBox";
  engine::Ref<engine::SceneObject> rankBoxHolder;
  engine::Ref<LeagueRankMedal> leagueRankMedal;
  engine::Ref<ui::Image> minigameIcon;
  engine::Ref<ui::Text> minigameNameLabel, leagueTimerLabel, eloProgressLabel;
  engine::Ref<ui::RectTransform> eloProgressBar;
  engine::Ref<ui::ScrollRect> ladderScroll;
  std::vector<engine::Ref<LeagueRankBox>> rankBoxes;
  MinigameType minigameType = MinigameType::NONE;
  float rowHeight = 220.0f;

  // The bar's height over a holder of height H whose rows (index = rank id
  // - 1) stand at local heights y with thresholds T, for ELO e in rank k.
  static float BarHeight(float H, const std::vector<float>& y, const std::vector<int>& T, int e, int k);

  void Init(MinigameType type);
  void RefreshTimer();
  void RefreshEloBar();

  void Awake() override;
  void OnDisable() override { CancelInvoke(kTimer); }
  void OnDestroy() override;

 private:
  void BuildLadder();
  void LayoutRows();

  static inline engine::Ref<ArcadeLeaguePanel> instance_;
};

}  // namespace UI::Arcade
