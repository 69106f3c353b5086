#pragma once
// Daily tasks: a fresh set drawn at every server-clock midnight, advanced by
// the care actions and the minigames, claimed in the shop for currency, a
// chest and season-pass points.
#include <memory>
#include <string>
#include <vector>

#include "economy/DailyTasksConfig.h"
#include "foundation/Manager.h"
#include "foundation/records/AccountData.h"

class DailyTasksManager : public Manager<DailyTasksManager> {
 public:
  // The account part of the loaded save record; bound by InitAsync. Before
  // that the operations act on the save owner's record directly.
  static AccountData* accountData;
  std::shared_ptr<DailyTasksConfig> dailyTasksConfig = std::make_shared<DailyTasksConfig>();

  // Start-up step: downloads the task file and runs the daily reset.
  engine::Routine InitAsync();
  // The same steps on a text already at hand (the download's answer).
  void InitWith(std::string_view json);

  void ResetDailyTasks();
  void CreateNewDailyTasks();
  void CheckAllTasksCompleted();
  bool HasTasksToClaim() const;
  void ClaimTaskReward(const DailyTaskData& task);
  // Sends the finished-task event the first time, then marks it completed.
  static void Complete(DailyTaskData& task);

  std::vector<DailyTaskData>& dailyTasks() const;
  const TimerData& dailyTasksTimer() const;
  const dailytask_config* GetDailyTaskConfig(int taskID) const { return dailyTasksConfig->GetDailyTaskConfig(taskID); }

  // Hooks of the care actions and the minigames.
  void FoodConsumableUsed(int foodID);
  void BathConsumableUsed(int bathID);
  void WCUsed();
  // Called every frame while a minigame runs: no allocation.
  void AddMinigamePlayTime(int minigameType, float seconds);
  void AddMinigameMoveCount(int minigameType);

  std::string LogTag() const override { return "[DailyTasksManager] "; }
  void OnDestroy() override;

 private:
  static AccountData& account();
  DailyTaskData NewTask(const dailytask_config& definition) const;
  // The common steps of a hook: the first task of the kind, counted when it
  // is the right dino and target.
  void Progress(DailyTaskType kind, bool targeted, int target, float amount);
};
