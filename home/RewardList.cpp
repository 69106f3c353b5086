/*
 * Counts chests into reward totals and turns totals into reward boxes under a holder object.
 * CountChest gathers the chest entries first, then the two Add functions create a box per entry
 * through AddRewardBox, which makes sure the template is registered before copying it.
 */
#include "home/RewardList.h"

#include <algorithm>

#include "economy/RewardBox.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace UI::Popups {

// Searches linearly to keep the order of first appearance. Counting ids 7, 3, 7 leaves (7, 2), (3,
// 1).
void RewardTotals::CountChest(int chestID) {
  if (chestID < 0) return;
  auto it = std::find_if(chests.begin(), chests.end(), [chestID](const auto& c) { return c.first == chestID; });
  if (it == chests.end())
    chests.emplace_back(chestID, 1);
  else
    ++it->second;
}

// Gives null for a null holder or a failed copy, so callers test the result before filling the
// box.
RewardBox* AddRewardBox(engine::SceneObject* holder) {
  if (!holder) return nullptr;
  RegisterRewardBoxTemplate();
  engine::SceneObject* copy = engine::Instantiate(kRewardBoxTemplate, holder);
  return copy ? copy->GetComponent<RewardBox>() : nullptr;
}

// A zero or negative total adds no box.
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

void RegisterRewardBoxTemplate() {
  engine::Engine& e = engine::Engine::Get();
  if (e.HasTemplate(kRewardBoxTemplate)) return;
  e.RegisterTemplate(kRewardBoxTemplate, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root)->SetSizeDelta({220.0f, 260.0f});
    auto* box = root.AddComponent<RewardBox>();
    box->itemImage = ui::CreateUiObject("Item", &root)->AddComponent<ui::Image>();
    box->amountBox = ui::CreateUiObject("AmountBox", &root);
    box->amountLabel = ui::CreateUiObject("Amount", box->amountBox.get())->AddComponent<ui::Text>();
    engine::SceneObject* claimed = ui::CreateUiObject("Claimed", &root);
    // A new box starts unclaimed; the mark stays hidden until it is switched on.
    claimed->SetActive(false);
    box->claimedBox = claimed;
    box->rarityIcon = ui::CreateUiObject("Rarity", &root)->AddComponent<ui::Image>();
    box->eggTypeSprite = ui::CreateUiObject("EggType", &root)->AddComponent<ui::Image>();
  });
}

}  // namespace UI::Popups
