// Daily tasks as a player meets them on the server clock: a day's tasks are
// drawn at midnight while the tab is open, feeding, bathing, the toilet and
// the minigame hooks advance them, the all-done task follows the others,
// claiming pays once, and the next midnight replaces what is left open.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "economy/DailyTasksManager.h"
#include "economy/DailytasksShopPanel.h"
#include "economy/ShopManager.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "home/shell/MenuController.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"

namespace {

using namespace std::chrono;

// Ten minutes before midnight of 10 May 2027 (UTC).
system_clock::time_point BeforeMidnight() { return sys_days{year{2027} / 5 / 11} - minutes{10}; }

bool HomeReady() {
  return engine::Engine::Get().activeScene().name == "MainMenu" && MenuController::Instance() &&
         DinoManager::Instance() && DailyTasksManager::Instance() && DailyTasksManager::Instance()->IsInitialized;
}

// The first definition of a kind in the shipped file that is not tied to a dino.
const dailytask_config* DefinitionOf(DailyTaskType kind) {
  for (const dailytask_config& d : DailyTasksManager::Instance()->dailyTasksConfig->daily_task_list)
    if (d.task_type == kind && !d.is_dino_task) return &d;
  return nullptr;
}

DailyTaskData TaskFor(const dailytask_config& d, int target) {
  DailyTaskData t;
  t.task_id = d.task_id;
  t.requirement_id = target;
  return t;
}

}  // namespace

TEST(DailyTasksScenario, MidnightDrawsTasksTheCareAndMinigamesFinishThemAndClaimsPayOnce) {
  harness::GameHarness::Options o;
  o.deviceStart = BeforeMidnight();
  harness::GameHarness h(o);
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
  DailyTasksManager* manager = DailyTasksManager::Instance();
  ASSERT_LT(ServerTime::Now(), DateTime::FromCivil(2027, 5, 11));
  EXPECT_EQ(manager->dailyTasksTimer().GetEndTime(), DateTime::FromCivil(2027, 5, 11));
  const int count = TSV::Data().constants.dailytasks_count;
  EXPECT_EQ(static_cast<int>(manager->dailyTasks().size()), count + 1) << "the shipped file has every kind";
  Dedu* dino = ActiveDino::dino();
  ASSERT_NE(dino, nullptr);
  if (dino->dinoAge() == DinoAge::EGG) dino->CompleteHatch();

  // The tab open across midnight: the reset finds the new day.
  engine::SceneObject* canvas = ui::FindByPath("HomeCanvas");
  ASSERT_NE(canvas, nullptr);
  engine::SceneObject* panel = ui::CreateUiObject("TaskTab", canvas);
  DailytasksShopPanel* tab = DailytasksShopPanel::Build(*panel);
  h.Step(2);
  EXPECT_EQ(tab->dailyTaskBoxList.size(), manager->dailyTasks().size());
  EXPECT_EQ(manager->dailyTasksTimer().GetEndTime(), DateTime::FromCivil(2027, 5, 11));
  h.AdvanceClocks((DateTime::FromCivil(2027, 5, 11) - ServerTime::Now()).TotalSeconds() - 3);
  h.StepSeconds(6);
  EXPECT_EQ(manager->dailyTasksTimer().GetEndTime(), DateTime::FromCivil(2027, 5, 12));
  EXPECT_EQ(static_cast<int>(manager->dailyTasks().size()), count + 1);
  EXPECT_EQ(manager->dailyTasks().back().task_id, 0);

  // One task of each kind, targets where the kind has one.
  const dailytask_config* food = DefinitionOf(DailyTaskType::USE_FOOD_CONSUMABLE);
  const dailytask_config* bath = DefinitionOf(DailyTaskType::USE_BATH_CONSUMABLE);
  const dailytask_config* wc = DefinitionOf(DailyTaskType::USE_WC);
  const dailytask_config* play = DefinitionOf(DailyTaskType::MINIGAME_PLAY_TIME);
  const dailytask_config* moves = DefinitionOf(DailyTaskType::MINIGAME_MOVE_COUNT);
  const dailytask_config* all = manager->GetDailyTaskConfig(0);
  ASSERT_TRUE(food && bath && wc && play && moves && all);
  const auto& foods = TSV::Data().consumables_food;
  const auto& baths = TSV::Data().consumables_bath;
  ASSERT_FALSE(foods.empty());
  ASSERT_FALSE(baths.empty());
  const int foodID = foods.front().food_id;
  const int minigame = moves->requirement_id.front();
  manager->dailyTasks() = {TaskFor(*food, foodID), TaskFor(*bath, -1),        TaskFor(*wc, -1),
                           TaskFor(*play, -1),     TaskFor(*moves, minigame), TaskFor(*all, -1)};

  for (int i = 0; i < food->requirement_value; ++i) ActiveDino::UseFoodConsumable(foods.front());
  for (int i = 0; i < bath->requirement_value; ++i) ActiveDino::UseBathConsumable(baths.front());
  for (int i = 0; i < wc->requirement_value; ++i) {
    dino->data().wcTimer.Clear();
    ActiveDino::UseWC();
  }
  // A minigame reports its play time every frame and its moves one by one.
  const int frames = play->requirement_value * 60 * 60 + 60;
  for (int f = 0; f < frames; ++f) manager->AddMinigamePlayTime(static_cast<int>(MinigameType::SUBWAY), 1.0f / 60);
  for (int i = 0; i < moves->requirement_value - 1; ++i) manager->AddMinigameMoveCount(minigame);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(manager->dailyTasks()[i].completed || i == 4) << i;
  EXPECT_FALSE(manager->dailyTasks()[5].completed);
  manager->AddMinigameMoveCount(minigame);
  EXPECT_TRUE(manager->dailyTasks()[4].completed);
  EXPECT_TRUE(manager->dailyTasks()[5].completed) << "the last task finishes the all-done one";

  // Claiming in the tab: each row pays once and leaves the list.
  tab->RefreshDailyTaskList();
  ASSERT_EQ(tab->dailyTaskBoxList.size(), 6u);
  DailyTaskBox* first = tab->dailyTaskBoxList.front().get();
  EXPECT_EQ(first->progressLabel->text, DailyTaskBox::kCompleted);
  ASSERT_TRUE(first->bttnClaimRewards->gameObject().activeSelf());
  const int soft = ShopManager::Instance()->GetBalance(CurrencyType::SOFT);
  ASSERT_TRUE(h.Tap(&first->bttnClaimRewards->gameObject()));
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::SOFT), soft + food->reward_soft);
  EXPECT_EQ(manager->dailyTasks().size(), 5u);
  EXPECT_EQ(tab->dailyTaskBoxList.size(), 5u);
  ASSERT_TRUE(h.Tap(&first->bttnClaimRewards->gameObject()));  // the row now shows the next task: that one is paid
  EXPECT_EQ(manager->dailyTasks().size(), 4u);

  // The next midnight: the claimed ones are gone, the done ones stay, a new day joins.
  const size_t left = manager->dailyTasks().size();
  manager->dailyTasks().push_back(TaskFor(*food, -1));  // still open at midnight
  h.AdvanceClocks(24 * 3600);
  h.StepSeconds(2);
  EXPECT_EQ(manager->dailyTasksTimer().GetEndTime(), DateTime::FromCivil(2027, 5, 13));
  EXPECT_EQ(manager->dailyTasks().size(), left + static_cast<size_t>(count) + 1);
  for (size_t i = 0; i < left; ++i) EXPECT_TRUE(manager->dailyTasks()[i].completed) << i;
}
