#pragma once
// A minigame's league season ended: the popup shows the rank reached,
// claims and lists the queued rank rewards and restarts the season when it
// opens; closing hands the claimed chests to the chest routine.
#include "foundation/tables/GameEnums.h"
#include "home/popups/LeagueRankMedal.h"
#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Popups {

class PopupLeagueEnd : public Popup, public PopupLeagueEndSetUp {
 public:
  engine::Ref<ui::Text> titleLabel;
  engine::Ref<LeagueRankMedal> leagueRank;
  engine::Ref<ui::Text> infoLabel2;
  engine::Ref<ui::RectTransform> background;
  engine::Ref<engine::SceneObject> rewardList;
  engine::Ref<engine::SceneObject> rewardListHolder;
  MinigameType _minigameType = MinigameType::NONE;
  engine::Ref<engine::SceneObject> titleObj, leftLeafObj, rightLeafObj;

  static constexpr float kRewardsHeight = 1500.0f;

  void Init(MinigameType minigameType) override;
  void OpenPopup() override;
  void ClosePopup() override;

 private:
  void InitLeagueRewards();
  bool rewardsToClaim_ = false;
};

constexpr const char* kPopupLeagueEnd = "PopupLeagueEnd";
void RegisterPopupLeagueEndTemplate();

}  // namespace UI::Popups
