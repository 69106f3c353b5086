/*
 * Builds and fills the shop tab that lists the daily tasks. Build creates the panel's parts and
 * registers the row template. When the tab is enabled, UpdateDailyTasks starts a countdown that
 * re-arms itself every second, and RefreshDailyTaskList lays out the rows, reusing those that
 * exist. DailyTaskBox::Init turns a task and its definition into texts, icons and a bar. A claim
 * click hands the row's copy of the task to DailyTasksManager and then refreshes the whole list.
 */
#include "economy/DailytasksShopPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "economy/DailyTasksManager.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/UiBuild.h"
#include "foundation/tables/TSV.h"
#include "libs/Localization/CompositeFormat.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace {

ui::RectTransform* Rect(engine::SceneObject* o) { return ui::GetRectTransform(o); }

using uibuild::Child;

// A localised text with {0} and {1} filled; a broken translation shows its id.
std::string Text(const char* id, const std::vector<std::string>& args = {}) {
  const std::string format = Helper::Text(id);
  std::string error;
  auto text = ZNT::Localization::FormatComposite(format, args, error);
  return text ? *text : std::string(id);
}

// "{0:0.#}": at most one decimal, none for a whole number.
std::string OneDecimal(float value) {
  // Rounding first decides which form is used: 2.96 becomes 3 and prints as 3, while 2.46 prints
  // as 2.5.
  const float rounded = std::round(value * 10.0f) / 10.0f;
  if (rounded == std::floor(rounded)) return fmt::format("{}", static_cast<int64_t>(rounded));
  return fmt::format("{:.1f}", rounded);
}

constexpr glm::vec4 kRowTextColor{0.22f, 0.25f, 0.38f, 1.0f};

}  // namespace

// ---- task row -------------------------------------------------------------------------------

void DailyTaskBox::BuildTemplate(engine::SceneObject& root) {
  Rect(&root)->SetSizeDelta({1000, 200});
  auto* box = root.AddComponent<DailyTaskBox>();
  box->background = Child("Background", &root, {0, 0}, {1000, 200});
  auto* stripe = box->background->AddComponent<ui::Image>();
  stripe->sprite = "panel_stripe";
  stripe->type = ui::Image::Type::Sliced;
  stripe->raycastTarget = false;
  box->avatarIcon = Child("Avatar", &root, {-420, 0}, {120, 120})->AddComponent<ui::Image>();
  box->infoIcon = Child("Target", &root, {-280, 0}, {100, 100})->AddComponent<ui::Image>();
  box->infoLabel = Child("Info", &root, {75, 40}, {475, 80})->AddComponent<ui::Text>();
  // Dark on the light stripes; a long task shrinks instead of running under
  // the reward.
  box->infoLabel->color = kRowTextColor;
  box->infoLabel->enableAutoSizing = true;
  box->infoLabel->fontSizeMin = 28.0f;
  box->infoLabel->fontSizeMax = 40.0f;
  // The fill over an empty track, so an untouched task still shows its bar.
  auto* track = Child("Track", &root, {0, -50}, {400, 30})->AddComponent<ui::Image>();
  track->sprite = "bar_empty";
  track->type = ui::Image::Type::Sliced;
  track->raycastTarget = false;
  engine::SceneObject* bar = Child("Progress", &root, {0, -50}, {400, 30});
  box->progressBar = bar->AddComponent<ui::Image>();
  box->progressBar->sprite = "bar_exp";
  box->progressBar->type = ui::Image::Type::Filled;
  box->progressBar->raycastTarget = false;
  box->progressLabel = Child("ProgressLabel", bar, {0, 0}, {400, 30})->AddComponent<ui::Text>();
  engine::SceneObject* reward = Child("Reward", &root, {380, 20}, {160, 160});
  box->rewardBox = RewardBox::AddWithParts(reward);
  box->completedIcon = Child("Completed", &root, {380, 20}, {100, 100});
  box->completedIcon->AddComponent<ui::Image>()->raycastTarget = false;
  engine::SceneObject* claim = Child("BttnClaim", &root, {380, -70}, {200, 60});
  claim->AddComponent<ui::Image>();
  box->bttnClaimRewards = claim->AddComponent<ui::Button>();
}

void DailyTaskBox::Init(const DailyTaskData& task) {
  // Kept as a copy, as claims change the live list; the click hands it back and the manager finds
  // the matching entry.
  _dailyTask = task;
  // Rows are reused on each refresh, so the handler is added just once; a second one would run the
  // claim twice per click.
  if (bttnClaimRewards && clickHandler_ == 0) {
    engine::Ref<DailyTaskBox> self(this);
    clickHandler_ = bttnClaimRewards->onClick.Add([self] {
      if (DailyTaskBox* b = self.get()) b->BttnClaimClick();
    });
  }
  // Every second row gets the stripe: sibling 0 has none, 1 shows it, 2 has none.
  if (background) background->SetActive(gameObject().GetSiblingIndex() % 2 == 1);
  // Clears what the row's previous task left; the code below turns on only the icons this task
  // needs.
  if (infoLabel) infoLabel->text.clear();
  if (avatarIcon) avatarIcon->gameObject().SetActive(false);
  if (infoIcon) infoIcon->gameObject().SetActive(false);

  const DailyTasksManager* manager = DailyTasksManager::Instance();
  const dailytask_config* d = manager ? manager->GetDailyTaskConfig(task.task_id) : nullptr;
  std::string info, progress;
  float fill = 0.0f;
  if (d) {
    const std::string need = std::to_string(d->requirement_value);
    // Rounded down as in the manager's completion test, so label and completion agree.
    const std::string done = std::to_string(static_cast<int64_t>(std::floor(task.requirement_value)));
    const std::string minigame = Helper::GetMinigameName(static_cast<MinigameType>(task.requirement_id));
    switch (d->task_type) {
      case DailyTaskType::COMPLETE_ALL: {
        const int count = TSV::Data().constants.dailytasks_count;
        // Counts the open tasks apart from the overall one (id 0): with 3 tasks a day and 1 of
        // them open the label shows 2 / 3.
        int open = 0;
        for (const DailyTaskData& t : manager->dailyTasks())
          if (!t.completed && t.task_id != 0) ++open;
        info = Text("daily_tasks_complete_all");
        progress = fmt::format(" {} / {}", count - open, count);
        break;
      }
      case DailyTaskType::USE_FOOD_CONSUMABLE:
        info = Text("daily_tasks_food", {need});
        // A negative requirement means that any item will do, so there is no icon to show.
        if (task.requirement_id >= 0 && infoIcon) {
          infoIcon->sprite = GameAssets::GetFoodSprite(task.requirement_id);
          infoIcon->gameObject().SetActive(true);
        }
        progress = done + " / " + need;
        break;
      case DailyTaskType::USE_BATH_CONSUMABLE:
        info = Text("daily_tasks_soap", {need});
        if (task.requirement_id >= 0 && infoIcon) {
          infoIcon->sprite = GameAssets::GetBathSprite(task.requirement_id);
          infoIcon->gameObject().SetActive(true);
        }
        progress = done + " / " + need;
        break;
      case DailyTaskType::USE_WC:
        info = Text("daily_tasks_toilet", {need});
        progress = done + " / " + need;
        break;
      case DailyTaskType::MINIGAME_PLAY_TIME:
        info = Text("daily_tasks_playtime", {minigame, need});
        // Minutes are shown with a decimal, so that progress is visible before a full minute is
        // over.
        progress = OneDecimal(task.requirement_value) + " / " + need;
        break;
      case DailyTaskType::MINIGAME_MOVE_COUNT:
        info = Text("daily_tasks_moves", {minigame, need});
        progress = done + " / " + need;
        break;
    }
    // Guards the division: with a requirement of 0 the bar stays empty.
    if (d->requirement_value > 0) fill = task.requirement_value / static_cast<float>(d->requirement_value);
  }
  if (task.completed) progress = kCompleted;
  if (infoLabel) infoLabel->text = info;
  if (progressLabel) progressLabel->text = progress;
  // Counting can run past the goal: 7 of 5 gives 1.4, which is cut to a full bar.
  if (progressBar) progressBar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));

  if (d && d->is_dino_task && avatarIcon) {
    avatarIcon->sprite = GameAssets::GetDinoAvatarSprite(task.dino_id);
    avatarIcon->gameObject().SetActive(true);
  }
  // Read after the icons are settled above, as the label's place and width depend on which of them
  // show.
  const bool dino = avatarIcon && avatarIcon->gameObject().activeSelf();
  const bool target = infoIcon && infoIcon->gameObject().activeSelf();
  if (infoLabel) {
    ui::RectTransform* r = Rect(&infoLabel->gameObject());
    const float x = dino ? 125.0f : 75.0f;
    const float width = dino && target ? 300.0f : dino ? 400.0f : target ? 325.0f : 420.0f;
    r->SetAnchoredPositionX(x);
    r->SetSizeDelta({width, r->sizeDelta().y});
  }
  if (completedIcon) completedIcon->SetActive(task.completed);
  if (bttnClaimRewards) bttnClaimRewards->gameObject().SetActive(task.completed);
  if (rewardBox && d) {
    // The row shows one reward, hard currency before soft before chest, though a claim can pay
    // several: with 5 hard and 100 soft only the 5 appears.
    if (d->reward_hard > 0)
      rewardBox->SetCurrencyReward(d->reward_hard, CurrencyType::HARD);
    else if (d->reward_soft > 0)
      rewardBox->SetCurrencyReward(d->reward_soft, CurrencyType::SOFT);
    else if (d->reward_chest >= 0)
      rewardBox->SetChestReward(d->reward_chest, 1);
  }
}

void DailyTaskBox::BttnClaimClick() {
  if (DailyTasksManager* manager = DailyTasksManager::Instance()) manager->ClaimTaskReward(_dailyTask);
  // Has to follow the claim: the refresh runs Init on the rows again, so _dailyTask may hold
  // another task afterwards.
  if (DailytasksShopPanel* tab = DailytasksShopPanel::Instance()) tab->RefreshDailyTaskList();
}

// ---- the tab ---------------------------------------------------------------------------------

DailytasksShopPanel* DailytasksShopPanel::Build(engine::SceneObject& panel) {
  engine::Engine::Get().RegisterTemplate(DailyTaskBox::kTemplate, DailyTaskBox::BuildTemplate);
  const bool wasActive = panel.activeSelf();
  // Held inactive while it is built, so that OnEnable does not run before the holder and the timer
  // text exist; restoring an active state at the end lets it run.
  panel.SetActive(false);
  auto* tab = panel.AddComponent<DailytasksShopPanel>();
  tab->dailytasksRefreshTimer = Child("RefreshTimer", &panel, {0, 700}, {600, 80})->AddComponent<ui::Text>();
  // The rows hang from the holder's top edge, just under the countdown.
  tab->dailyTaskHolder = Child("Tasks", &panel, {0, 600}, {1000, 1200});
  Rect(tab->dailyTaskHolder.get())->SetPivot({0.5f, 1.0f});
  tab->alertIcon = Child("Alert", &panel, {450, 700}, {60, 60});
  tab->alertIcon->AddComponent<ui::Image>()->raycastTarget = false;
  panel.SetActive(wasActive);
  return tab;
}

void DailytasksShopPanel::OnDestroy() {
  // A panel destroyed after another took its place must leave that one registered.
  if (instance_.get() == this) instance_.reset();
}

void DailytasksShopPanel::OnEnable() {
  // Comes before the list, because the reset inside can draw a new day's tasks, which the rows
  // then show.
  UpdateDailyTasks();
  RefreshDailyTaskList();
}

// Ends the countdown; the pending call captures this and would otherwise go on re-arming itself
// for a closed tab.
void DailytasksShopPanel::OnDisable() { CancelInvoke(kUpdate); }

void DailytasksShopPanel::UpdateDailyTasks() {
  DailyTasksManager* manager = DailyTasksManager::Instance();
  if (!manager) return;
  manager->ResetDailyTasks();
  const TimeSpan left = manager->dailyTasksTimer().GetTimeLeft();
  // Keeps a timer that has just run out from showing a negative number.
  const int64_t seconds = std::max<int64_t>(static_cast<int64_t>(left.TotalSeconds()), 0);
  std::string text;
  // Only the largest unit is shown, rounded down: 7300 s reads as 2 hours, 150 s as 2 minutes and
  // 45 s as 45 seconds.
  if (seconds / 3600 > 0)
    text = fmt::format("{0} {1}", seconds / 3600, Helper::Text("timer_hours_short"));
  else if (seconds / 60 % 60 > 0)
    text = fmt::format("{0} {1}", seconds / 60 % 60, Helper::Text("timer_minutes_short"));
  else
    text = fmt::format("{0} {1}", seconds % 60, Helper::Text("timer_seconds_short"));
  if (dailytasksRefreshTimer) dailytasksRefreshTimer->text = text;
  Invoke(kUpdate, 1.0f, [this] { UpdateDailyTasks(); });
}

void DailytasksShopPanel::RefreshDailyTaskList() {
  DailyTasksManager* manager = DailyTasksManager::Instance();
  engine::SceneObject* holder = dailyTaskHolder.get();
  if (!manager || !holder) return;
  dailyTaskBoxList.clear();
  const auto& tasks = manager->dailyTasks();
  // Adds the rows that are lacking and removes none; when one cannot be made, the refresh stops
  // here with dailyTaskBoxList empty.
  while (holder->children().size() < tasks.size())
    if (!engine::Instantiate(dailyTaskBoxTemplate, holder)) return;
  // Hides all rows first, so those beyond the current number of tasks stay hidden: when a claim
  // takes 4 tasks to 3, the fourth row is left off.
  for (engine::SceneObject* child : holder->children()) child->SetActive(false);
  // A copy: a row's set-up reads the live list, and claiming changes it.
  const std::vector<DailyTaskData> shown = tasks;
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::SceneObject* child = holder->children()[i];
    auto* box = child->GetComponent<DailyTaskBox>();
    if (!box) continue;
    ui::RectTransform* row = Rect(child);
    row->SetAnchorMin({0.5f, 1.0f});
    row->SetAnchorMax({0.5f, 1.0f});
    // The extra half row puts row 0 at 0.5 row heights below the holder's top edge and row 1 at
    // 1.5, measured from the top anchors set above.
    row->SetAnchoredPosition({0.0f, -rowHeight * (static_cast<float>(i) + 0.5f)});
    box->Init(shown[i]);
    dailyTaskBoxList.emplace_back(box);
    child->SetActive(true);
  }
  if (alertIcon) alertIcon->SetActive(manager->HasTasksToClaim());
}
