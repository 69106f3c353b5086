#pragma once
// The scripted chest of the content tutorial: it looks and plays like the
// ordinary chest (taps crack the egg, the rewards are revealed one per tap,
// then the summary), but its rewards are fixed by rule, granted the moment
// it is set up, and no chest leaves the inventory. It always holds clothing
// shards of one item set for the head, the legs and the feet.
#include <array>
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "home/popups/Popup.h"
#include "pet/avatars/EggAvatar.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

class RewardBox;

namespace Tutorial {

class PopupTutorialClothesChest : public UI::Popups::Popup {
 public:
  static constexpr int kTaps = 4;
  static constexpr int kChestLook = 4;
  static constexpr int kShards = 500;
  static constexpr int kItemSet = 2;
  static constexpr std::array<ItemType, 3> kSlots{ItemType::HEAD, ItemType::LEGS, ItemType::FEET};

  engine::Ref<EggAvatar> eggAvatar;
  engine::Ref<engine::SceneObject> eggAvatarShadow;
  engine::Ref<engine::SceneObject> tapToOpenPanel;
  engine::Ref<ui::Text> tapsLeftLabel;
  engine::Ref<ui::Text> chestAmountLabel;
  engine::Ref<engine::SceneObject> rewardsPanel;
  engine::Ref<ui::Text> rewardsAmountLabel;
  engine::Ref<engine::SceneObject> summaryPanel;
  std::string rewardBoxTemplate;
  engine::Ref<engine::SceneObject> summaryRewardsList;
  engine::Ref<ui::Image> spinnerImage;

  int _tapsToOpen = 0;
  int _tapsLeft = 0;
  int _rewardsLeft = 0;
  engine::Ref<engine::SceneObject> _tapReward;

  // Set-up, grant and queueing.
  void Init();
  void OpenPopup() override;
  void ClosePopup() override;
  void BttnChestTap();
  void BttnRewardTap();

  // The items granted, in summary order.
  const std::vector<int>& grantedItems() const { return granted_; }
  bool opened() const { return opened_; }
  bool inSummary() const { return inSummary_; }

  void OnDestroy() override;

 private:
  void OpenChest();
  void OpenSummary();
  void DoAnimate();
  void DoStopAnimate();
  // A reward widget of the template under parent, showing the item's
  // shards; null without the template.
  RewardBox* CreateRewardBox(int itemID, engine::SceneObject* parent) const;

  std::vector<int> granted_;
  bool opened_ = false;
  bool inSummary_ = false;
};

// The popup's template name, as the content tutorial holds it.
constexpr const char* kTutorialClothesChestTemplate = "PopupTutorialClothesChest";
void RegisterPopupTutorialClothesChestTemplate();

}  // namespace Tutorial
