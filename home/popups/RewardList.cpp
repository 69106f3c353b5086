#include "home/popups/RewardList.h"

#include <algorithm>

#include "economy/RewardBox.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace UI::Popups {

void RewardTotals::CountChest(int chestID) {
  if (chestID < 0) return;
  auto it = std::find_if(chests.begin(), chests.end(), [chestID](const auto& c) { return c.first == chestID; });
  if (it == chests.end())
    chests.emplace_back(chestID, 1);
  else
    ++it->second;
}

RewardBox* AddRewardBox(engine::SceneObject* holder) {
  if (!holder) return nullptr;
  RegisterRewardBoxTemplate();
  engine::SceneObject* copy = engine::Instantiate(kRewardBoxTemplate, holder);
  return copy ? copy->GetComponent<RewardBox>() : nullptr;
}

void AddCurrencyBoxes(engine::SceneObject* holder, const RewardTotals& totals) {
  if (totals.hard > 0)
    if (RewardBox* box = AddRewardBox(holder)) box->SetCurrencyReward(totals.hard, CurrencyType::HARD);
  if (totals.soft > 0)
    if (RewardBox* box = AddRewardBox(holder)) box->SetCurrencyReward(totals.soft, CurrencyType::SOFT);
}

void AddChestBoxes(engine::SceneObject* holder, const RewardTotals& totals) {
  for (const auto& [chestID, count] : totals.chests)
    if (RewardBox* box = AddRewardBox(holder)) box->SetChestReward(chestID, count);
}

void ArrangeRewardBoxes(engine::SceneObject* holder, int columns, glm::vec2 cell) {
  if (!holder || columns < 1) return;
  std::vector<engine::SceneObject*> boxes;
  for (engine::SceneObject* child : holder->children())
    if (child->activeSelf()) boxes.push_back(child);
  if (boxes.empty()) return;
  const int n = static_cast<int>(boxes.size());
  const int rows = (n + columns - 1) / columns;
  const glm::vec2 step = cell;
  for (int i = 0; i < n; ++i) {
    const int row = i / columns;
    const int inRow = std::min(columns, n - row * columns);
    const int column = i % columns;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step.y;
    ui::RectTransform* box = ui::GetRectTransform(boxes[static_cast<size_t>(i)]);
    box->SetAnchoredPosition({x, y});
  }
}

void RegisterRewardBoxTemplate() {
  engine::Engine& e = engine::Engine::Get();
  if (e.HasTemplate(kRewardBoxTemplate)) return;
  e.RegisterTemplate(kRewardBoxTemplate, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root)->SetSizeDelta({220.0f, 260.0f});
    RewardBox::AddWithParts(&root);
  });
}

}  // namespace UI::Popups
