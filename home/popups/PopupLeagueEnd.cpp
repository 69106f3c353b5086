/*
 * Presents the result of one minigame's league season through the home::LeagueEnd() source. Init
 * captures what belongs to the finished season, the rank and whether rewards wait, and then queues
 * the popup. OpenPopup claims the rewards while listing them and only then ends the league, so
 * that order matters. ClosePopup starts the chest popups and removes this one.
 */
#include "home/popups/PopupLeagueEnd.h"

#include "economy/RewardBox.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "home/popups/LeagueEndSource.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/RewardList.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {

void PopupLeagueEnd::Init(MinigameType minigameType) {
  _minigameType = minigameType;
  const auto& league = home::LeagueEnd();
  if (ui::Text* title = titleLabel.get()) title->text = Helper::GetMinigameName(minigameType);
  // Read here because OpenPopup calls EndLeague; the medal should show the rank of the season that
  // just finished.
  if (LeagueRankMedal* medal = leagueRank.get()) medal->Set(minigameType, league.CurrentRankType(minigameType));
  rewardsToClaim_ = league.HasRewardsToClaim(minigameType);
  if (rewardsToClaim_) {
    if (engine::SceneObject* list = rewardList.get()) list->SetActive(true);
    if (ui::RectTransform* bg = background.get()) bg->SetSizeDelta({bg->sizeDelta().x, kRewardsHeight});
    if (ui::Text* info = infoLabel2.get()) info->gameObject().SetActive(true);
  }
  // Queued last, since an empty queue opens a popup at once and OpenPopup needs _minigameType and
  // rewardsToClaim_.
  TryToOpenPopup();
}

void PopupLeagueEnd::OpenPopup() {
  Popup::OpenPopup();
  if (rewardsToClaim_) InitLeagueRewards();
  // Runs with or without rewards, and after the claim, which works on the season's queued ranks.
  home::LeagueEnd().EndLeague(_minigameType);
  tween::Scale(gameObject().transform(), 0.0f, 0.5f).SetEase(tween::Ease::OutBack).From();
  gameObject().SetActive(true);
}

void PopupLeagueEnd::InitLeagueRewards() {
  const auto& league = home::LeagueEnd();
  RewardTotals totals;
  // A copy: claiming removes the ids from the live queue.
  for (int rankID : league.GetRewardsToClaim(_minigameType)) {
    // The claim comes before the lookup, so a rank without reward data is still claimed and merely
    // adds nothing to the list.
    league.ClaimRankRewards(_minigameType, rankID);
    const auto rewards = league.GetRankRewards(_minigameType, rankID);
    if (!rewards) continue;
    totals.soft += rewards->rank_reward_soft;
    totals.hard += rewards->rank_reward_hard;
    // One rank can bring several chests, each counted singly, while currency adds up: ranks giving
    // 5 and 10 hard leave totals.hard at 15.
    for (int chestID : rewards->rank_reward_chest) totals.CountChest(chestID);
  }
  engine::SceneObject* holder = rewardListHolder.get();
  AddCurrencyBoxes(holder, totals);
  AddChestBoxes(holder, totals);
  ArrangeRewardBoxes(holder, 3);
}

void PopupLeagueEnd::ClosePopup() {
  tween::Kill(gameObject().transform());
  // This popup still heads the queue here, so any popup queued by the call waits until it has
  // closed.
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowChestPopups();
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

void RegisterPopupLeagueEndTemplate() {
  engine::Engine& e = engine::Engine::Get();
  if (e.HasTemplate(kPopupLeagueEnd)) return;
  RegisterRewardBoxTemplate();
  e.RegisterTemplate(kPopupLeagueEnd, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    auto* popup = root.AddComponent<PopupLeagueEnd>();
    engine::SceneObject* bg = BuildRewardPopupFrame(root, popup);
    engine::SceneObject* medal = uibuild::Child("LeagueRank", bg, {0.5f, 1.0f}, {0.0f, -330.0f}, {240.0f, 240.0f});
    auto* icon = medal->AddComponent<LeagueRankMedal>();
    icon->rankBadgeIcon = medal->AddComponent<ui::Image>();
    // The medal image is a child stretched over the badge image, so it draws on top of it.
    icon->rankMedalIcon = uibuild::Stretched("Medal", medal)->AddComponent<ui::Image>();
    popup->leagueRank = icon;
    popup->infoLabel2 = uibuild::Label("Info2", bg, {0.5f, 1.0f}, {0.0f, -530.0f}, {800.0f, 120.0f});
    // Hidden by default; Init shows it only when there are rewards to claim.
    popup->infoLabel2->gameObject().SetActive(false);
    BuildRewardPopupList(bg, popup);
  });
}

}  // namespace UI::Popups
