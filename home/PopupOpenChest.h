#pragma once
// Opens every owned chest of one kind at once: the player taps the egg until
// it cracks, then every chest is rolled and granted in that one step and the
// rewards are revealed one per tap before the summary.
#include <vector>

#include "foundation/tables/TSVRows.h"
#include "home/ChestRoll.h"
#include "home/Popup.h"
#include "home/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace UI::Popups {

class PopupOpenChest : public Popup, public PopupOpenChestSetUp {
 public:
  chest_tsv _chestTSV;
  int _chestAmount = 0;
  engine::Ref<engine::SceneObject> tapToOpenPanel;
  engine::Ref<ui::Text> tapsLeftLabel;
  engine::Ref<ui::Text> chestAmountLabel;
  engine::Ref<engine::SceneObject> rewardsPanel;
  engine::Ref<ui::Text> rewardsAmountLabel;
  engine::Ref<engine::SceneObject> summaryPanel;
  engine::Ref<engine::SceneObject> summaryRewardsList;
  int tapsLeft = 0;
  int rewardsLeft = 0;

  void Init(int chestID, int chestAmount) override;
  void OpenPopup() override;
  void ClosePopup() override;
  void BttnChestTap();
  void BttnRewardTap();

  // The rolled rewards in box order; empty until the chest opens.
  const std::vector<ChestReward>& rewards() const { return rewards_; }
  bool opened() const { return opened_; }
  bool inSummary() const { return inSummary_; }

 private:
  void OpenChest();
  void OpenSummary();
  void CreateRewardBoxes();

  std::vector<ChestReward> rewards_;
  bool opened_ = false;
  bool inSummary_ = false;
  bool valid_ = false;
};

// The popup's template under its factory name; kept when one is registered.
void RegisterPopupOpenChestTemplate();

}  // namespace UI::Popups
