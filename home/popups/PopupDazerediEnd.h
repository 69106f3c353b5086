#pragma once
// The season pass ended: the popup lists the rewards still queued on both
// tracks and claims them when it closes; closing also ends the pass.
#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

class RewardBox;

namespace UI::Popups {

class PopupDazerediEnd : public Popup, public PopupDazerediEndSetUp {
 public:
  engine::Ref<ui::Text> titleLabel, infoLabel;
  engine::Ref<ui::RectTransform> background;
  engine::Ref<engine::SceneObject> rewardList;
  engine::Ref<engine::SceneObject> rewardListHolder;
  engine::Ref<engine::SceneObject> titleObj, leftLeafObj, rightLeafObj;

  static constexpr float kRewardsHeight = 1500.0f;

  void Init() override;
  void OpenPopup() override;
  void ClosePopup() override;

 private:
  void InitDazerediRewards();
  bool rewardsToClaim_ = false;
};

constexpr const char* kPopupDazerediEnd = "PopupDazerediEnd";
void RegisterPopupDazerediEndTemplate();

}  // namespace UI::Popups
