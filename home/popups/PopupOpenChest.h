#pragma once
// Opens every owned chest of one kind at once: the player taps the egg until
// it cracks, then every chest is rolled and granted in that one step and the
// rewards are revealed one per tap before the summary.
#include <string>
#include <vector>

#include "foundation/tables/TSVRows.h"
#include "home/popups/ChestRoll.h"
#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "pet/avatars/EggAvatar.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Graphic.h"

class RewardBox;

namespace UI::Popups {

class PopupOpenChest : public Popup, public PopupOpenChestSetUp {
 public:
  chest_tsv _chestTSV;
  int _chestAmount = 0;
  engine::Ref<EggAvatar> eggAvatar;
  engine::Ref<engine::SceneObject> eggAvatarShadow;
  engine::Ref<engine::SceneObject> tapToOpenPanel;
  engine::Ref<ui::Text> tapsLeftLabel;
  engine::Ref<ui::Text> chestAmountLabel;
  engine::Ref<scene3d::SpriteRenderer> eggTypeIcon;
  engine::Ref<engine::SceneObject> rewardsPanel;
  engine::Ref<ui::Text> rewardsAmountLabel;
  engine::Ref<engine::SceneObject> summaryPanel;
  std::string rewardBoxTemplate;
  engine::Ref<engine::SceneObject> summaryRewardsList;
  engine::Ref<ui::Image> spinnerImage;
  int tapsLeft = 0;
  int rewardsLeft = 0;
  engine::Ref<engine::SceneObject> _tapReward;

  void Init(int chestID, int chestAmount) override;
  void OpenPopup() override;
  void ClosePopup() override;
  void BttnChestTap();
  void BttnRewardTap();

  // The rolled rewards in box order; empty until the chest opens.
  const std::vector<ChestReward>& rewards() const { return rewards_; }
  bool opened() const { return opened_; }
  bool inSummary() const { return inSummary_; }

  void OnDestroy() override;

 private:
  void OpenChest();
  void InitRewards();
  void OpenSummary();
  void DoAnimate();
  void DoStopAnimate();
  // A box of the template under parent, showing one reward; null without
  // the template.
  RewardBox* CreateRewardBox(const ChestReward& reward, engine::SceneObject* parent) const;

  std::vector<ChestReward> rewards_;
  bool opened_ = false;
  bool inSummary_ = false;
  bool valid_ = false;
};

// The popup's template under its factory name; kept when one is registered.
void RegisterPopupOpenChestTemplate();

}  // namespace UI::Popups
