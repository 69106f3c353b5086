/*
 * Runs the life of a daily task on the save record: drawing, counting, completing, claiming.
 * InitWith reads the definitions and then calls ResetDailyTasks, which, once the timer has run
 * out, drops the open tasks and has CreateNewDailyTasks append new ones. The hooks at the end feed
 * Progress, which completes a task and lets CheckAllTasksCompleted close the overall one.
 * ClaimTaskReward removes a finished entry and pays for it. A task stores ids and its count, so
 * goals and rewards are looked up in the definitions.
 */
#include "economy/DailyTasksManager.h"

#include <algorithm>
#include <cmath>

#include "economy/DazeRediManager.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/StorageCloud.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Random.h"
#include "platform/net/WebRequest.h"

AccountData* DailyTasksManager::accountData = nullptr;

namespace {
constexpr int64_t kTicksPerDay = int64_t{86400} * TimeSpan::kTicksPerSecond;
}

AccountData& DailyTasksManager::account() { return accountData ? *accountData : GameData::accountData(); }

std::vector<DailyTaskData>& DailyTasksManager::dailyTasks() const { return account().dailyTasks; }
const TimerData& DailyTasksManager::dailyTasksTimer() const { return account().dailyTasksTimer; }

void DailyTasksManager::OnDestroy() {
  // Another instance being destroyed must not unbind the record the current one uses.
  if (Instance() == this) accountData = nullptr;
}

engine::Routine DailyTasksManager::InitAsync() {
  accountData = &GameData::accountData();
  auto request = StorageCloud::Fetch(StorageCloud::dailytasksURL());
  co_await request->Wait();
  // A failed download reads as an empty file: the reader logs it once.
  InitWith(request->result() == net::WebResult::Success ? request->text() : std::string());
}

void DailyTasksManager::InitWith(std::string_view json) {
  if (!accountData) accountData = &GameData::accountData();
  // The definitions have to be in place before the reset, because the draw reads them. With an
  // empty list a reset that is due still sets the timer, and the day gets no new tasks.
  dailyTasksConfig->Initialize(json);
  ResetDailyTasks();
  IsInitialized = true;
}

// Can be called as often as wanted: while a set timer is still running it changes nothing.
// Completed but unclaimed tasks survive the change of day, so their reward can still be collected.
void DailyTasksManager::ResetDailyTasks() {
  AccountData& a = account();
  if (a.dailyTasksTimer.IsInitialized() && !a.dailyTasksTimer.IsCompleted()) return;
  auto& tasks = a.dailyTasks;
  tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const DailyTaskData& t) { return !t.completed; }),
              tasks.end());
  const int64_t now = ServerTime::Now().ticks;
  // Rounds down to the start of the day and adds one day: at 1.75 days the remainder 0.75 is cut
  // off and the timer is set to 2. At exactly midnight the remainder is 0 and the timer gets the
  // next midnight, not the current one.
  a.dailyTasksTimer.SetDateTime(DateTime{now - now % kTicksPerDay} + TimeSpan{kTicksPerDay});
  CreateNewDailyTasks();
}

void DailyTasksManager::CreateNewDailyTasks() {
  std::vector<DailyTaskType> kinds = {DailyTaskType::USE_FOOD_CONSUMABLE, DailyTaskType::USE_BATH_CONSUMABLE,
                                      DailyTaskType::USE_WC, DailyTaskType::MINIGAME_PLAY_TIME,
                                      DailyTaskType::MINIGAME_MOVE_COUNT};
  auto& tasks = account().dailyTasks;
  const auto& definitions = dailyTasksConfig->daily_task_list;
  // More draws than kinds would need a kind twice: the day ends with the kinds.
  const int draws = std::min<int>(TSV::Data().constants.dailytasks_count, static_cast<int>(kinds.size()));
  for (int i = 0; i < draws; ++i) {
    const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())));
    const DailyTaskType kind = kinds[k];
    // A drawn kind is taken out, so one draw adds at most one task of each kind.
    kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(k));
    std::vector<const dailytask_config*> ofKind;
    for (const dailytask_config& d : definitions)
      if (d.task_type == kind) ofKind.push_back(&d);
    // The draw is spent even when the file has no definition of this kind, so the day can end up
    // with fewer tasks than draws.
    if (ofKind.empty()) continue;
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ofKind.size())));
    tasks.push_back(NewTask(*ofKind[pick]));
  }
  // The overall task comes on top of the draws, from the first definition of its type.
  for (const dailytask_config& d : definitions)
    if (d.task_type == DailyTaskType::COMPLETE_ALL) {
      tasks.push_back(NewTask(d));
      break;
    }
  Log("New daily tasks: " + std::to_string(tasks.size()));
}

DailyTaskData DailyTasksManager::NewTask(const dailytask_config& definition) const {
  DailyTaskData task;
  task.task_id = definition.task_id;
  // The dino is fixed when the task is drawn; Progress later counts only while this one is the
  // active dino.
  if (definition.is_dino_task) {
    std::vector<int> hatched;
    DinoManager* dinos = DinoManager::Instance();
    if (dinos)
      for (Dedu* d : dinos->dinoList())
        if (d && d->dinoAge() != DinoAge::EGG) hatched.push_back(d->ID());
    // On a first launch no dino is selected yet when the day is drawn: the
    // dino the start will choose stands in, or the task could never count.
    const int stored = PlayerSettings::GetSelectedDino();
    task.dino_id = !hatched.empty()
                       ? hatched[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(hatched.size())))]
                   : dinos ? dinos->StartDinoID(stored)
                           : stored;
  }
  const auto& ids = definition.requirement_id;
  task.requirement_id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
  return task;
}

void DailyTasksManager::Complete(DailyTaskData& task) {
  if (!task.completed) AnalyticsManager::complete_daily_task_x(task.task_id);
  task.completed = true;
}

// Task id 0 marks the overall task. An open entry with another id stops the check; otherwise the
// first open entry with id 0 is completed.
void DailyTasksManager::CheckAllTasksCompleted() {
  auto& tasks = account().dailyTasks;
  for (const DailyTaskData& t : tasks)
    if (t.task_id != 0 && !t.completed) return;
  for (DailyTaskData& t : tasks)
    if (t.task_id == 0 && !t.completed) {
      Complete(t);
      return;
    }
}

bool DailyTasksManager::HasTasksToClaim() const {
  for (const DailyTaskData& t : account().dailyTasks)
    if (t.completed) return true;
  return false;
}

void DailyTasksManager::ClaimTaskReward(const DailyTaskData& claimed) {
  auto& tasks = account().dailyTasks;
  // The caller may hold a copy or the live entry: find the live one.
  auto it = std::find_if(tasks.begin(), tasks.end(), [&](const DailyTaskData& t) { return &t == &claimed; });
  if (it == tasks.end())
    it = std::find_if(tasks.begin(), tasks.end(), [&](const DailyTaskData& t) {
      return t.task_id == claimed.task_id && t.dino_id == claimed.dino_id &&
             t.requirement_id == claimed.requirement_id && t.completed == claimed.completed;
    });
  if (it == tasks.end() || !it->completed) return;
  // Copied before the erase, since claimed may refer to the very entry that is removed. Removing
  // the entry before paying keeps it from being paid again.
  const DailyTaskData task = *it;
  tasks.erase(it);
  if (const dailytask_config* d = GetDailyTaskConfig(task.task_id)) {
    if (ShopManager* shop = ShopManager::Instance()) {
      shop->CreditBalance(d->reward_soft, CurrencyType::SOFT);
      shop->CreditBalance(d->reward_hard, CurrencyType::HARD);
    }
    EquipmentManager::AddChestWithPopup(d->reward_chest, 1);
    if (DazeRediManager* pass = DazeRediManager::Instance()) pass->AddPoints(d->reward_dazeredi_points);
  }
  Log("Claimed daily task " + std::to_string(task.task_id));
}

void DailyTasksManager::Progress(DailyTaskType kind, bool targeted, int target, float amount) {
  auto& tasks = account().dailyTasks;
  DailyTaskData* task = nullptr;
  const dailytask_config* definition = nullptr;
  for (DailyTaskData& t : tasks) {
    const dailytask_config* d = GetDailyTaskConfig(t.task_id);
    if (d && d->task_type == kind) {
      task = &t;
      definition = d;
      break;
    }
  }
  if (!task) return;
  const bool dinoMatches = !definition->is_dino_task || task->dino_id == ActiveDino::ID();
  // A drawn requirement of -1 accepts any target; a hook without a target skips the comparison.
  const bool targetMatches = !targeted || task->requirement_id == -1 || task->requirement_id == target;
  if (dinoMatches && targetMatches) task->requirement_value += amount;
  // Play time arrives in fractions: with 3 minutes required, 2.9 floors to 2 and stays open, while
  // 3.0 completes. Later calls on a finished task pass here again, but Complete sends its event
  // only once.
  if (std::floor(task->requirement_value) >= static_cast<float>(definition->requirement_value)) {
    Complete(*task);
    CheckAllTasksCompleted();
  }
}

void DailyTasksManager::FoodConsumableUsed(int foodID) {
  Progress(DailyTaskType::USE_FOOD_CONSUMABLE, true, foodID, 1.0f);
}
void DailyTasksManager::BathConsumableUsed(int bathID) {
  Progress(DailyTaskType::USE_BATH_CONSUMABLE, true, bathID, 1.0f);
}
void DailyTasksManager::WCUsed() { Progress(DailyTaskType::USE_WC, false, -1, 1.0f); }
// Requirements of this kind are counted in minutes: 90 seconds of play add 1.5.
void DailyTasksManager::AddMinigamePlayTime(int minigameType, float seconds) {
  Progress(DailyTaskType::MINIGAME_PLAY_TIME, true, minigameType, seconds / 60.0f);
}
void DailyTasksManager::AddMinigameMoveCount(int minigameType) {
  Progress(DailyTaskType::MINIGAME_MOVE_COUNT, true, minigameType, 1.0f);
}
