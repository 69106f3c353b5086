/*
 * Drives the season-end popup through a set of optional callbacks obtained from home::SeasonEnd().
 * Init decides once whether there are rewards, stores that in rewardsToClaim_ and grows the panel
 * before asking for a place in the popup queue. OpenPopup relies on that flag to fill the list,
 * and ClosePopup runs the claim and then the season's end.
 */
#include "home/popups/PopupDazerediEnd.h"

#include <vector>

#include "economy/RewardBox.h"
#include "foundation/records/DazerediConfig.h"
#include "foundation/save/GameData.h"
#include "home/popups/RewardList.h"
#include "home/popups/SeasonEndSource.h"
#include "libs/Localization/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {

void PopupDazerediEnd::Init() {
  const auto& source = home::SeasonEnd();
  // An unset callback counts as nothing to claim, so the popup still opens, just without its list.
  rewardsToClaim_ = source.hasRewardsToClaim && source.hasRewardsToClaim();
  if (rewardsToClaim_) {
    if (engine::SceneObject* list = rewardList.get()) list->SetActive(true);
    if (ui::RectTransform* bg = background.get()) bg->SetSizeDelta({bg->sizeDelta().x, kRewardsHeight});
    if (ui::Text* info = infoLabel.get())
      info->text += "\n" + ZNT::Localization::LocalizationManager::GetText("get_unclaimed");
  }
  // Comes last because PopupManager opens a popup at once when its queue is empty, and OpenPopup
  // reads rewardsToClaim_.
  TryToOpenPopup();
}

void PopupDazerediEnd::OpenPopup() {
  Popup::OpenPopup();
  if (rewardsToClaim_) InitDazerediRewards();
  engine::Transform& t = gameObject().transform();
  tween::Scale(t, 0.0f, 0.5f).SetEase(tween::Ease::OutBack).From();
  gameObject().SetActive(true);
}

// Display only: the claim happens at closing.
void PopupDazerediEnd::InitDazerediRewards() {
  const auto& source = home::SeasonEnd();
  AccountData* account = GameData::TryAccountData();
  if (!account || !source.getDazeRediTier) return;
  const std::vector<int> freeTiers = account->dazerediFreeRewardsToClaim;
  const std::vector<int> premiumTiers = account->dazerediPremiumRewardsToClaim;
  // Gives nullptr for an unknown tier or for a track without rewards; both passes below skip such
  // ids.
  auto rewardsOf = [&source](int tierID, bool premium) -> const dazeredi_rewards* {
    const dazeredi_tier* tier = source.getDazeRediTier(tierID);
    if (!tier) return nullptr;
    const auto& track = premium ? tier->rewards_premium : tier->rewards_free;
    return track ? &*track : nullptr;
  };

  // Currency and chests are summed over both tracks first: a free tier with 100 soft and a premium
  // tier with 50 leave totals.soft at 150.
  RewardTotals totals;
  for (bool premium : {false, true})
    for (int id : premium ? premiumTiers : freeTiers)
      if (const dazeredi_rewards* r = rewardsOf(id, premium)) {
        totals.soft += r->reward_soft;
        totals.hard += r->reward_hard;
        totals.CountChest(r->reward_chest);
      }

  engine::SceneObject* holder = rewardListHolder.get();
  AddCurrencyBoxes(holder, totals);
  // The second pass keeps tiers apart, so one item rewarded by two tiers gets two boxes. It runs
  // between the currency and chest calls to keep that order in the holder.
  for (bool premium : {false, true})
    for (int id : premium ? premiumTiers : freeTiers) {
      const dazeredi_rewards* r = rewardsOf(id, premium);
      if (!r) continue;
      // Id 0 is a real id and a negative one means no reward. Items and emotes also need a
      // positive shard amount; a room skin has no amount to check.
      if (r->reward_item_id >= 0 && r->reward_item_shard_amount > 0)
        if (RewardBox* box = AddRewardBox(holder)) box->SetItemReward(r->reward_item_id, r->reward_item_shard_amount);
      if (r->reward_emote_id >= 0 && r->reward_emote_shard_amount > 0)
        if (RewardBox* box = AddRewardBox(holder))
          box->SetEmoteReward(r->reward_emote_id, r->reward_emote_shard_amount);
      if (r->reward_room_skin_id >= 0)
        if (RewardBox* box = AddRewardBox(holder)) box->SetRoomSkinReward(r->reward_room_skin_id);
    }
  AddChestBoxes(holder, totals);
  ArrangeRewardBoxes(holder, 3);
}

void PopupDazerediEnd::ClosePopup() {
  const auto& source = home::SeasonEnd();
  if (source.claimUnclaimedRewards) source.claimUnclaimedRewards();
  if (source.endDazeredi) source.endDazeredi();
  // The opening scale tween targets this transform, so it is stopped before the object is
  // destroyed.
  tween::Kill(gameObject().transform());
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

void RegisterPopupDazerediEndTemplate() {
  engine::Engine& e = engine::Engine::Get();
  if (e.HasTemplate(kPopupDazerediEnd)) return;
  RegisterRewardBoxTemplate();
  e.RegisterTemplate(kPopupDazerediEnd, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    auto* popup = root.AddComponent<PopupDazerediEnd>();
    engine::SceneObject* bg = BuildRewardPopupFrame(root, popup);
    popup->infoLabel = uibuild::Label("Info", bg, {0.5f, 1.0f}, {0.0f, -340.0f}, {800.0f, 300.0f});
    BuildRewardPopupList(bg, popup);
  });
}

}  // namespace UI::Popups
