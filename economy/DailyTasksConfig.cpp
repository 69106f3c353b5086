/*
 * Turns the task file's text into the list of definitions the daily draw picks from, checking each
 * record so that the draw can index its requirement list without testing for an empty one.
 */
#include "economy/DailyTasksConfig.h"

#include <fmt/format.h>

#include "economy/ConfigList.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

void DailyTasksConfig::Initialize(std::string_view json) {
  daily_task_list.clear();
  initialized = true;
  auto parsed = jsonrec::ParseOrderedValue(json);
  const nlohmann::ordered_json* list =
      economy::ConfigList(parsed, "daily_task_list", std::string(TAG) + "no task list in the task file: no tasks");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::ordered_json& entry = (*list)[i];
    dailytask_config task;
    const bool read = jsonrec::FromValue(entry, task);
    // Looked up in the raw record, because the filled struct cannot show whether the type was
    // written in the file.
    const auto type = entry.is_object() ? entry.find("task_type") : entry.end();
    const bool typed = read && type != entry.end() && type->is_number_integer() && type->get<int64_t>() >= 0 &&
                       type->get<int64_t>() <= static_cast<int>(DailyTaskType::MINIGAME_MOVE_COUNT);
    // A new task draws its target from the list, so it must hold one.
    if (!typed || task.requirement_id.empty()) {
      engine::Log::Warning(fmt::format("{}task {} of the file skipped: no type or no requirement list", TAG, i));
      continue;
    }
    daily_task_list.push_back(std::move(task));
  }
}

// The pointer leads into daily_task_list and must not be kept across another Initialize; with a
// repeated id the first definition wins.
const dailytask_config* DailyTasksConfig::GetDailyTaskConfig(int taskID) const {
  for (const dailytask_config& c : daily_task_list)
    if (c.task_id == taskID) return &c;
  return nullptr;
}
