/*
 * Plain saved state of one task, tied by task_id, with its requirement and completion flag.
 */
#pragma once
// One of today's daily tasks.
#include "platform/json/JsonRecord.h"

struct DailyTaskData {
  int task_id = 0;
  int dino_id = -1;
  int requirement_id = -1;
  float requirement_value = 0;
  bool completed = false;

  PET_JSON(task_id, dino_id, requirement_id, requirement_value, completed)
};
