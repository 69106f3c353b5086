/*
 * Turns summed rewards into boxes under a holder object and lays them out as a centred grid.
 * Totals are gathered first, the currency and chest functions then add one box per entry through a
 * shared template, and the arranging step comes last because it counts the boxes present at that
 * moment. Nothing is kept between calls apart from the template registered with the engine.
 */
#include "home/popups/RewardList.h"

#include <algorithm>

#include "economy/RewardBox.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace UI::Popups {

// A linear search keeps first-met order: ids 7, 3, 7 give (7, 2), (3, 1). A map would sort them by
// id.
void RewardTotals::CountChest(int chestID) {
  if (chestID < 0) return;
  auto it = std::find_if(chests.begin(), chests.end(), [chestID](const auto& c) { return c.first == chestID; });
  if (it == chests.end())
    chests.emplace_back(chestID, 1);
  else
    ++it->second;
}

// Registering on each call is cheap, since an existing template is kept. Returns null without a
// holder or when the copy fails, so callers test the result.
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
  // Rounds up, so 6 boxes in 4 columns take (6 + 3) / 4 = 2 rows.
  const int rows = (n + columns - 1) / columns;
  // A long list (a whole season left unclaimed) shrinks to the holder rather
  // than spilling over the close button below it.
  float fit = 1.0f;
  if (const ui::RectTransform* area = ui::GetRectTransform(holder); area && cell.x > 0.0f && cell.y > 0.0f) {
    const glm::vec2 size = area->size();
    // Six default cells need 960 by 600; an area of 840 by 620 gives a fit of 0.875, and the cap
    // of 1 keeps short lists from growing.
    const glm::vec2 need{static_cast<float>(std::min(columns, n)) * cell.x, static_cast<float>(rows) * cell.y};
    if (size.x > 0.0f && size.y > 0.0f) fit = std::min({1.0f, size.x / need.x, size.y / need.y});
  }
  const glm::vec2 step = cell * fit;
  for (int i = 0; i < n; ++i) {
    const int row = i / columns;
    // The last row may be short and is centred by its own count: its 2 boxes out of 6 stand at x
    // of -0.5 and +0.5 steps.
    const int inRow = std::min(columns, n - row * columns);
    const int column = i % columns;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step.y;
    ui::RectTransform* box = ui::GetRectTransform(boxes[static_cast<size_t>(i)]);
    box->SetAnchoredPosition({x, y});
    box->transform().SetLocalScale({fit, fit, 1.0f});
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
