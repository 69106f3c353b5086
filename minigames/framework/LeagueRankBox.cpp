/*
 * Fills one row of the league ladder and hands out its rewards when the claim button is clicked.
 * Init keeps a copy of the rank and calls Refresh, which reads the rewards and their claim state
 * from LeagueManager and redraws the labels, medal and reward boxes. The minigame is not stored
 * here but asked of the arcade panel at each use, so a row follows whatever that panel currently
 * shows. Slots fixes the order of the rewards, and both the drawing and the coin flight depend on
 * that order.
 */
#include "minigames/framework/LeagueRankBox.h"

#include "foundation/Helper.h"
#include "home/popups/MenuPopupController.h"
#include "home/shell/TopMenuController.h"
#include "minigames/framework/ArcadeLeaguePanel.h"
#include "minigames/framework/LeagueManager.h"
#include "platform/ui/RectTransform.h"

namespace UI::Arcade {

namespace {

MinigameType PanelMinigame() {
  ArcadeLeaguePanel* panel = ArcadeLeaguePanel::Instance();
  return panel ? panel->minigameType : MinigameType::NONE;
}

}  // namespace

// Soft 50, hard 0 and chests {3, -1, 4} give soft 50, chest 3, chest 4: the empty hard amount and
// the negative id take no slot, so later rewards move up.
std::vector<LeagueRankBox::Slot> LeagueRankBox::Slots(const rank_rewards& rewards) {
  std::vector<Slot> slots;
  if (rewards.rank_reward_soft > 0) slots.push_back({Slot::Kind::Soft, rewards.rank_reward_soft});
  if (rewards.rank_reward_hard > 0) slots.push_back({Slot::Kind::Hard, rewards.rank_reward_hard});
  for (int chest : rewards.rank_reward_chest) {
    if (slots.size() >= static_cast<size_t>(kSlots)) break;
    if (chest >= 0) slots.push_back({Slot::Kind::Chest, chest});
  }
  return slots;
}

void LeagueRankBox::Init(const league_rank& rank) {
  _leagueRank = rank;
  // Only odd rank ids show the background, which stripes the ladder as long as neighbouring rows
  // have consecutive ids.
  if (engine::SceneObject* b = background.get()) b->SetActive(rank.rank_id % 2 == 1);
  Refresh();
}

void LeagueRankBox::MarkClaimed(bool claimed) {
  for (auto& slot : rewardBoxes)
    if (RewardBox* box = slot.get()) box->RewardClaimed(claimed);
}

void LeagueRankBox::Refresh() {
  const MinigameType type = PanelMinigame();
  const LeagueManager* leagues = LeagueManager::Instance();
  const rank_rewards* found = leagues ? leagues->GetRankRewards(type, rankID()) : nullptr;
  // The copy stays for the claim click. Without an entry it holds zero amounts and no chests, so
  // Slots returns nothing and the reward boxes are hidden.
  _rankRewards = found ? *found : rank_rewards{rankID(), 0, 0, {}};
  if (engine::SceneObject* claim = bttnClaimRewards.get())
    claim->SetActive(leagues && leagues->IsRewardToClaim(type, rankID()));
  // Clears a mark left by an earlier refresh before the current state is applied.
  MarkClaimed(false);
  if (leagues && leagues->IsRewardClaimed(type, rankID())) MarkClaimed(true);
  if (ui::Text* t = eloThreshold.get()) t->text = std::to_string(rankELO());
  if (ui::Text* t = rankLabel.get()) t->text = Helper::GetLeagueRankName(_leagueRank.rank_name);
  if (LeagueRankMedal* medal = rankMedal.get())
    medal->Set(type, leagues ? leagues->_leagueConfig.GetRankType(rankID()) : -1);

  const std::vector<Slot> slots = Slots(_rankRewards);
  // The boxes set the bound, so with fewer boxes than slots the last rewards are not drawn.
  for (size_t i = 0; i < rewardBoxes.size(); ++i) {
    RewardBox* box = rewardBoxes[i].get();
    if (!box) continue;
    box->gameObject().SetActive(i < slots.size());
    if (i >= slots.size()) continue;
    switch (slots[i].kind) {
      case Slot::Kind::Soft: box->SetCurrencyReward(slots[i].value, CurrencyType::SOFT); break;
      case Slot::Kind::Hard: box->SetCurrencyReward(slots[i].value, CurrencyType::HARD); break;
      case Slot::Kind::Chest: box->SetChestReward(slots[i].value, 1); break;
    }
  }
}

void LeagueRankBox::BttnClaimRewards() {
  if (LeagueManager* leagues = LeagueManager::Instance()) leagues->ClaimRankRewards(PanelMinigame(), rankID());
  if (engine::SceneObject* claim = bttnClaimRewards.get()) claim->SetActive(false);
  MarkClaimed(true);
  // The fly-in starts where the amount is shown: soft always takes the
  // first slot, hard the first or the second.
  TopMenuController* top = TopMenuController::Instance();
  Animations::CoinsAnimation* coins = top ? top->coinsAnimation.get() : nullptr;
  // A missing box or transform yields the world origin, so the coins still fly.
  auto from = [this](size_t slot) -> glm::vec3 {
    RewardBox* box = slot < rewardBoxes.size() ? rewardBoxes[slot].get() : nullptr;
    ui::RectTransform* r = box ? ui::GetRectTransform(&box->gameObject()) : nullptr;
    return r ? r->position() : glm::vec3(0.0f);
  };
  if (coins && _rankRewards.rank_reward_soft > 0) coins->DoAnimateCurrency_WtS(from(0), CurrencyType::SOFT);
  if (coins && _rankRewards.rank_reward_hard > 0)
    coins->DoAnimateCurrency_WtS(from(_rankRewards.rank_reward_soft > 0 ? 1 : 0), CurrencyType::HARD);
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowChestPopups();
}

}  // namespace UI::Arcade
