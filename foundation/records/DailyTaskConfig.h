/*
 * Plain data for one daily-task definition: its type, what it requires and what it rewards.
 * PET_JSON lists the fields for reading and writing.
 */
#pragma once
// One task of the downloaded daily-task file.
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "platform/json/JsonRecord.h"

struct dailytask_config {
  int task_id = 0;
  DailyTaskType task_type = DailyTaskType::COMPLETE_ALL;
  bool is_dino_task = false;
  // A list here, whereas DailyTaskData holds a single requirement id.
  std::vector<int> requirement_id;
  int requirement_value = 0;
  int reward_soft = 0;
  int reward_hard = 0;
  int reward_chest = 0;
  int reward_account_exp = 0;
  int reward_dazeredi_points = 0;
  PET_JSON(task_id, task_type, is_dino_task, requirement_id, requirement_value, reward_soft, reward_hard, reward_chest,
           reward_account_exp, reward_dazeredi_points)
};
