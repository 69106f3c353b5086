#pragma once
// The downloaded daily-task definitions ("daily_task_list" of the task file),
// read once at start-up. Anything unreadable leaves the list empty (days
// without tasks); a definition the draw could not use is left out.
#include <string_view>
#include <vector>

#include "foundation/records/DailyTaskConfig.h"

class DailyTasksConfig {
 public:
  std::vector<dailytask_config> daily_task_list;
  bool initialized = false;

  static constexpr const char* TAG = "[DailyTasksConfig] ";

  // Empty, non-JSON text or a text without the list gives no definitions and
  // one log line; a definition without a known type or without a
  // requirement list is skipped with one line.
  void Initialize(std::string_view json);
  const dailytask_config* GetDailyTaskConfig(int taskID) const;
};
