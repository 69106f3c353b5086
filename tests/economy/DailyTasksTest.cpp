/*
 * Follows the daily tasks through a day: the draw from a seeded source, progress through the
 * hooks, completion of the all-done task, and the claim that pays. InitWith parses a small task
 * list and draws into the fixture's account record; most tests then overwrite that record with
 * tasks of their own, so that results do not hang on the draw. The clock is set before InitWith
 * because the next reset is worked out from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "tests/economy/ProgressFixture.h"

namespace {

// Kinds 1 to 4 with definitions, none of kind 5. Food 11 targets any food,
// food 12 only food 3; play time 14 is five minutes of any minigame.
const char* kTasks = R"({"daily_task_list":[
 {"task_id":0,"task_type":0,"requirement_id":[-1],"requirement_value":1,"reward_soft":300,"reward_chest":1},
 {"task_id":11,"task_type":1,"requirement_id":[-1],"requirement_value":3,"reward_soft":100,"reward_chest":-1},
 {"task_id":12,"task_type":1,"requirement_id":[3],"requirement_value":2,"reward_soft":100},
 {"task_id":13,"task_type":2,"requirement_id":[-1],"requirement_value":1,"reward_hard":2},
 {"task_id":14,"task_type":4,"requirement_id":[-1],"requirement_value":5,"reward_soft":50},
 {"task_id":15,"task_type":3,"requirement_id":[-1],"requirement_value":1,"reward_soft":10}]})";

class DailyTasks : public progresstest::ProgressTest {
 protected:
  // In the account record requirement_value holds the progress so far, while in a definition the
  // same name holds the goal. Progress comes before the target in the arguments: Task(12, 0, 3) is
  // task 12 with nothing done, aimed at food 3.
  DailyTaskData Task(int id, float progress = 0, int target = -1) {
    DailyTaskData t;
    t.task_id = id;
    t.requirement_id = target;
    t.requirement_value = progress;
    return t;
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const DailyTaskData& t : account.dailyTasks) ids.push_back(t.task_id);
    return ids;
  }
};

}  // namespace

TEST_F(DailyTasks, ANewDayDrawsDifferentKindsFromTheSeededSourceAndTheAllDoneTask) {
  SetNow(DateTime::FromCivil(2027, 5, 4, 15, 30));
  std::vector<std::vector<int>> days;
  // Seed 1 comes first and last, so days[0] and days[3] must match.
  for (uint32_t seed : {1u, 2u, 3u, 1u}) {
    // The record is emptied in place, since the managers hold its address. Without this the tasks
    // and timer of the previous seed would still be there when InitWith runs.
    account = AccountData{};
    engine::Random::InitState(seed);
    tasks->InitWith(kTasks);
    days.push_back(Ids());
    // The next reset is the coming server-clock midnight.
    EXPECT_EQ(account.dailyTasksTimer.GetEndTime(), DateTime::FromCivil(2027, 5, 5));
    ASSERT_FALSE(days.back().empty());
    EXPECT_EQ(days.back().back(), 0) << "the all-done task comes last";
    std::set<DailyTaskType> kinds;
    for (const DailyTaskData& t : account.dailyTasks) {
      if (t.task_id == 0) continue;
      // The insert fails on a kind already seen, which is how two tasks of one kind in a day show
      // up.
      EXPECT_TRUE(kinds.insert(tasks->GetDailyTaskConfig(t.task_id)->task_type).second);
    }
    // Three draws; the kind without definitions uses up its draw.
    EXPECT_TRUE(days.back().size() == 4 || days.back().size() == 3);
  }
  EXPECT_EQ(days[0], days[3]) << "the same seed draws the same day";

  // Nothing happens before midnight; at midnight open tasks go, done ones stay.
  account.dailyTasks.front().completed = true;
  // A copy, because the reset rewrites the list and a reference into it could dangle.
  const DailyTaskData kept = account.dailyTasks.front();
  SetNow(DateTime::FromCivil(2027, 5, 4, 23, 59, 59));
  tasks->ResetDailyTasks();
  EXPECT_EQ(Ids(), days[3]);
  // The clock stands exactly at the timer's end, and that instant already counts as the new day.
  SetNow(DateTime::FromCivil(2027, 5, 5));
  tasks->ResetDailyTasks();
  EXPECT_EQ(account.dailyTasks.front().task_id, kept.task_id);
  EXPECT_TRUE(account.dailyTasks.front().completed);
  EXPECT_EQ(account.dailyTasksTimer.GetEndTime(), DateTime::FromCivil(2027, 5, 6));
}

TEST_F(DailyTasks, HooksAdvanceTheFirstTaskOfTheirKindAndTheAllDoneTaskFollows) {
  SetNow(DateTime::FromCivil(2027, 5, 4, 12));
  tasks->InitWith(kTasks);
  // The hooks below are checked by position: 0 wants food 3 twice, 1 wants five minutes of play, 2
  // wants one use of the WC, and 3 is the all-done task.
  account.dailyTasks = {Task(12, 0, 3), Task(14), Task(15), Task(0)};
  account.dailyTasksTimer.SetDateTime(DateTime::FromCivil(2027, 5, 5));

  tasks->FoodConsumableUsed(4);
  EXPECT_EQ(account.dailyTasks[0].requirement_value, 0) << "another food than the target";
  tasks->FoodConsumableUsed(3);
  tasks->FoodConsumableUsed(3);
  EXPECT_TRUE(account.dailyTasks[0].completed);
  tasks->FoodConsumableUsed(3);
  EXPECT_EQ(account.dailyTasks[0].requirement_value, 3) << "a done task keeps counting";

  // The hook takes seconds and the record keeps minutes: 90 / 60 = 1.5. The minigame number may
  // differ between calls, as the task's target is -1.
  tasks->AddMinigamePlayTime(2, 90.0f);
  EXPECT_FLOAT_EQ(account.dailyTasks[1].requirement_value, 1.5f);
  // 90 + 209 = 299 seconds, one short of the goal of 300. The 2 seconds added afterwards make 301,
  // so rounding in the many small additions cannot leave the sum just below five minutes.
  for (int frame = 0; frame < 209; ++frame) tasks->AddMinigamePlayTime(0, 1.0f);
  EXPECT_FALSE(account.dailyTasks[1].completed) << "4.98 minutes";
  tasks->AddMinigamePlayTime(0, 2.0f);
  EXPECT_TRUE(account.dailyTasks[1].completed);
  tasks->BathConsumableUsed(1);  // no bath task today
  EXPECT_FALSE(account.dailyTasks[3].completed);

  tasks->WCUsed();
  EXPECT_TRUE(account.dailyTasks[2].completed);
  EXPECT_TRUE(account.dailyTasks[3].completed) << "the last open task completes the all-done one in the same call";
  EXPECT_TRUE(tasks->HasTasksToClaim());
}

TEST_F(DailyTasks, ClaimingPaysOnceAndRemovesTheTask) {
  SetNow(DateTime::FromCivil(2027, 5, 4, 12));
  tasks->InitWith(kTasks);
  account.dailyTasks = {Task(11), Task(0)};
  account.dailyTasksTimer.SetDateTime(DateTime::FromCivil(2027, 5, 5));
  tasks->ClaimTaskReward(account.dailyTasks[0]);
  EXPECT_EQ(account.soft, 0) << "an open task pays nothing";
  for (int i = 0; i < 3; ++i) tasks->FoodConsumableUsed(i);
  ASSERT_TRUE(account.dailyTasks[0].completed);
  // Claiming removes the entry from the list, so a reference to it would not survive the call. The
  // copy also allows a second claim for a task that is no longer listed.
  const DailyTaskData done = account.dailyTasks[0];
  tasks->ClaimTaskReward(done);
  EXPECT_EQ(account.soft, 100);
  EXPECT_EQ(Ids(), std::vector<int>{0});
  tasks->ClaimTaskReward(done);
  EXPECT_EQ(account.soft, 100);

  // Only the all-done task is left in the list now, so no open task holds it back.
  tasks->CheckAllTasksCompleted();
  ASSERT_TRUE(account.dailyTasks[0].completed) << "a claimed task counts as done";
  tasks->ClaimTaskReward(account.dailyTasks[0]);
  // 100 from the food task plus 300 from the all-done task; its reward_chest of 1 puts chest 1 in
  // the list.
  EXPECT_EQ(account.soft, 400);
  EXPECT_EQ(equipment.chestList, std::vector<int>{1});
  EXPECT_FALSE(tasks->HasTasksToClaim());
}

TEST_F(DailyTasks, AnUnreadableFileMeansNoTasksAndABadDefinitionIsSkipped) {
  SetNow(DateTime::FromCivil(2027, 5, 4, 12));
  // In turn: empty text, text that is not JSON, an object without the list, and a list that is an
  // object instead of an array.
  for (const char* text : {"", "<html>", "{}", R"({"daily_task_list":{}})"}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    account = AccountData{};
    tasks->InitWith(text);
    EXPECT_TRUE(account.dailyTasks.empty());
    EXPECT_EQ(log.Count("[DailyTasksConfig] no task list in the task file: no tasks"), 1u);
    // Hooks may be called on a day without tasks and must cope with the empty list.
    tasks->FoodConsumableUsed(1);
    tasks->WCUsed();
  }

  // Five draws: every kind is drawn, so the one good definition is.
  auto five = std::make_shared<DataTSV>(TSV::Data());
  // The change goes into a copy of the tables, which then replaces them; TearDown puts empty
  // tables back.
  five->constants.dailytasks_count = 5;
  TSV::SetData(five);
  engine::LogCapture log;
  account = AccountData{};
  tasks->InitWith(R"({"daily_task_list":[
    {"task_id":1,"requirement_id":[-1],"requirement_value":1},
    {"task_id":2,"task_type":9,"requirement_id":[-1]},
    {"task_id":3,"task_type":1,"requirement_value":1},
    {"task_id":4,"task_type":1,"requirement_id":[],"requirement_value":1},
    {"task_id":5,"task_type":3,"requirement_id":[-1]}]})");
  // The first four entries fail for a missing type, type 9, a missing requirement list and an
  // empty one. The log names them by position from 0, not by task_id, so the entry with task_id 1
  // is reported as task 0.
  ASSERT_EQ(tasks->dailyTasksConfig->daily_task_list.size(), 1u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(log.Count("[DailyTasksConfig] task " + std::to_string(i) +
                        " of the file skipped: no type or no requirement list"),
              1u);
  // Without an all-done definition the day holds only what could be drawn.
  ASSERT_EQ(Ids(), std::vector<int>{5});
  // Even with a goal of 0 the task is completed by a hook call, here its first.
  tasks->WCUsed();
  EXPECT_TRUE(account.dailyTasks[0].completed) << "a missing requirement value reads as 0";
}
