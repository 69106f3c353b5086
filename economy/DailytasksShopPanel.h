#pragma once
// The daily-task tab of the shop: one row per task of the list, the time
// left to the next reset and the tab's badge. Build lays the tab out on a
// panel the shop screen gives it.
#include <string>
#include <vector>

#include "economy/RewardBox.h"
#include "foundation/records/DailyTaskData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class DailyTaskBox : public engine::Component {
 public:
  engine::Ref<ui::Text> infoLabel;
  engine::Ref<ui::Image> avatarIcon, infoIcon, progressBar;
  engine::Ref<ui::Text> progressLabel;
  engine::Ref<RewardBox> rewardBox;
  engine::Ref<engine::SceneObject> completedIcon, background;
  engine::Ref<ui::Button> bttnClaimRewards;
  // A copy of the task shown; claiming finds the live one by it.
  DailyTaskData _dailyTask;

  static constexpr const char* kTemplate = "DailyTaskBox";
  static constexpr const char* kCompleted = "Completed";
  static void BuildTemplate(engine::SceneObject& root);

  void Init(const DailyTaskData& task);
  void BttnClaimClick();

 private:
  int clickHandler_ = 0;
};

class DailytasksShopPanel : public engine::Component {
 public:
  static DailytasksShopPanel* Instance() { return instance_.get(); }

  engine::Ref<ui::Text> dailytasksRefreshTimer;
  std::string dailyTaskBoxTemplate = DailyTaskBox::kTemplate;
  engine::Ref<engine::SceneObject> dailyTaskHolder;
  std::vector<engine::Ref<DailyTaskBox>> dailyTaskBoxList;
  engine::Ref<engine::SceneObject> alertIcon;
  float rowHeight = 220.0f;

  static constexpr const char* kUpdate = "UpdateDailyTasks";

  // Lays the tab out on `panel` and returns it.
  static DailytasksShopPanel* Build(engine::SceneObject& panel);

  void UpdateDailyTasks();
  void RefreshDailyTaskList();

  void Awake() override { instance_ = this; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<DailytasksShopPanel> instance_;
};
