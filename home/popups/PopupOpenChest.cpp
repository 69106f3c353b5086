/*
 * Runs the opening of a stack of chests as a small state machine driven by taps. Init copies the
 * chest's table row and sets the tap count, BttnChestTap counts down to OpenChest, and from then
 * on BttnRewardTap walks through rewards_ until it switches to the summary. The flags valid_,
 * opened_ and inSummary_ decide which taps count, so they must be set in that order. Rewards are
 * settled in InitRewards; the later taps only display them. ClosePopup and OnDestroy both stop the
 * running tweens.
 */
#include "home/popups/PopupOpenChest.h"

#include <fmt/format.h>

#include "economy/RewardBox.h"
#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "home/popups/ChestPopupLayout.h"
#include "home/popups/RewardList.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/TopMenuController.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {
namespace {

constexpr float kTweenSeconds = 0.5f;
constexpr float kSummaryStagger = 0.15f;
// Final scale and anchored height of a revealed reward box; BttnRewardTap tweens both together
// over kTweenSeconds.
constexpr float kRevealScale = 1.5f;
constexpr float kRevealY = 300.0f;
constexpr int kShardIcons = 5;

void KillTweensOf(const engine::Ref<engine::SceneObject>& object) {
  if (engine::SceneObject* o = object.get()) tween::Kill(o->transform());
}

}  // namespace

void PopupOpenChest::Init(int chestID, int chestAmount) {
  const chest_tsv* row = TSV::Data().chests.Find(chestID);
  if (!row) {
    engine::Log::Warning(fmt::format("[PopupOpenChest] Unknown chest {0}: nothing is opened", chestID));
    engine::Destroy(&gameObject());
    return;
  }
  // Set only once the row is found, so BttnChestTap ignores taps on a popup whose chest is
  // unknown.
  valid_ = true;
  // A copy of the row, which the tap count, the roll and ClosePopup use later.
  _chestTSV = *row;
  _chestAmount = chestAmount;
  if (EggAvatar* egg = eggAvatar.get()) egg->Init(chestID);
  if (scene3d::SpriteRenderer* badge = eggTypeIcon.get()) badge->sprite = GameAssets::GetChestTypeSprite(chestID);
  if (tapToOpenPanel) tapToOpenPanel->SetActive(false);
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(false);
  // BttnChestTap subtracts before it tests, so a value of 3 opens on the third tap, and 0 would
  // still need one tap.
  tapsLeft = _chestTSV.chest_taps;
  TryToOpenPopup();
}

void PopupOpenChest::OpenPopup() {
  Popup::OpenPopup();
  DoAnimate();
  // ClosePopup shows the avatar again, so the two calls must stay paired.
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(false);
  AudioManager::Play("Chest");
  if (tapsLeftLabel) tapsLeftLabel->text = fmt::format("Taps to open {0}", tapsLeft);
  // The tag shrinks only the "x": three chests read "3 x" with the x at 60% size.
  if (chestAmountLabel) chestAmountLabel->text = fmt::format("{0} <size=60%>x</size>", _chestAmount);
  if (tapToOpenPanel) tapToOpenPanel->SetActive(true);
  gameObject().SetActive(true);
}

void PopupOpenChest::DoAnimate() {
  chestlayout::SpinIn(spinnerImage.get(), kTweenSeconds);
}

void PopupOpenChest::BttnChestTap() {
  if (!valid_ || opened_) return;
  tapsLeft -= 1;
  // Runs before the opening test, so the last tap is passed on too, with tapsLeft already at 0.
  chestlayout::TapEgg(*this, tapsLeft, _chestTSV.chest_taps);
  if (tapsLeft <= 0) OpenChest();
}

void PopupOpenChest::OpenChest() {
  // Must come before BttnRewardTap, which returns at once while opened_ is false. It also stops
  // further egg taps from rolling the chests again.
  opened_ = true;
  chestlayout::OpenEgg(*this);
  InitRewards();
  // Depends on InitRewards having filled rewards_. The call after it reveals the first reward
  // without waiting for a tap; with an empty list it goes straight to the summary.
  rewardsLeft = static_cast<int>(rewards_.size());
  BttnRewardTap();
}

// Rolled, granted and the chests removed in one step, so leaving the popup
// (or the game) later loses nothing.
void PopupOpenChest::InitRewards() {
  EquipmentManager* equipment = EquipmentManager::Instance();
  if (!equipment) {
    engine::Log::Warning("[PopupOpenChest] No inventory: the chest stays closed");
    return;
  }
  // The roll is given the inventory as it stands before these rewards are granted, so the two
  // calls must keep this order.
  rewards_ = RollChestRewards(_chestTSV, _chestAmount, LiveChestInventory(*equipment));
  GrantChestRewards(rewards_, *equipment, ShopManager::Instance());
  // One call removes one chest: an amount of 3 makes three calls with the same id.
  for (int i = 0; i < _chestAmount; ++i) EquipmentManager::RemoveChest(_chestTSV.chest_id);
  // The summary boxes are built now, ahead of time; OpenSummary only shows the panel and animates
  // them.
  if (engine::SceneObject* list = summaryRewardsList.get()) {
    for (const ChestReward& r : rewards_) CreateRewardBox(r, list);
    ArrangeRewardBoxes(list);
  }
}

// Each reward kind maps to one setter. Currencies need only the amount, while the other kinds also
// pass the id of the food, item, emote or powerup. Callers must handle null, which is also
// returned when the copy has no RewardBox.
RewardBox* PopupOpenChest::CreateRewardBox(const ChestReward& r, engine::SceneObject* parent) const {
  engine::SceneObject* object = engine::Instantiate(rewardBoxTemplate, parent);
  RewardBox* box = object ? object->GetComponent<RewardBox>() : nullptr;
  if (!box) return nullptr;
  switch (r.kind) {
    case ChestRewardKind::Soft: box->SetCurrencyReward(r.amount, CurrencyType::SOFT); break;
    case ChestRewardKind::Hard: box->SetCurrencyReward(r.amount, CurrencyType::HARD); break;
    case ChestRewardKind::Food: box->SetConsumableFoodReward(r.id, r.amount); break;
    case ChestRewardKind::Bath: box->SetConsumableBathReward(r.id, r.amount); break;
    case ChestRewardKind::ItemShards: box->SetItemReward(r.id, r.amount); break;
    case ChestRewardKind::EmoteShards: box->SetEmoteReward(r.id, r.amount); break;
    case ChestRewardKind::Powerup: box->SetPowerupReward(r.id, r.amount); break;
  }
  return box;
}

void PopupOpenChest::BttnRewardTap() {
  if (!opened_ || inSummary_) return;
  // The previous box may still be growing, so its tweens are stopped before it is destroyed.
  KillTweensOf(_tapReward);
  if (engine::SceneObject* previous = _tapReward.get()) engine::Destroy(previous);
  _tapReward = nullptr;
  if (rewardsLeft <= 0) {
    OpenSummary();
    return;
  }
  if (rewardsAmountLabel) rewardsAmountLabel->text = fmt::format("{0}", rewardsLeft);
  // Boxes are revealed in the order they were rolled.
  const size_t index = rewards_.size() - static_cast<size_t>(rewardsLeft);
  if (index < rewards_.size() && rewardsPanel) {
    if (RewardBox* copy = CreateRewardBox(rewards_[index], rewardsPanel.get())) {
      _tapReward = &copy->gameObject();
      engine::Transform& t = copy->transform();
      t.SetLocalScale(glm::vec3(0.0f));
      tween::Scale(t, kRevealScale, kTweenSeconds).SetEase(tween::Ease::OutBack);
      tween::AnchorPosY(*ui::GetRectTransform(&copy->gameObject()), kRevealY, kTweenSeconds)
          .SetEase(tween::Ease::OutBack);
    }
  }
  // Lowered even if no box could be made, so the sequence still reaches the summary.
  rewardsLeft -= 1;
}

void PopupOpenChest::OpenSummary() {
  // From here BttnRewardTap returns early, so extra taps cannot restart the summary animation.
  inSummary_ = true;
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(true);
  chestlayout::StaggerSummaryIn(summaryRewardsList.get(), kTweenSeconds, kSummaryStagger);
}

void PopupOpenChest::DoStopAnimate() {
  chestlayout::StopChestTweens(spinnerImage.get(), _tapReward.get(), summaryRewardsList.get());
}

void PopupOpenChest::ClosePopup() {
  DoStopAnimate();
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(true);
  TopMenuController* top = TopMenuController::Instance();
  if (UI::Animations::CoinsAnimation* coins = top ? top->coinsAnimation.get() : nullptr) {
    // These effects follow what the chest's row can drop, not the contents of rewards_. Item and
    // emote shards share one effect.
    if (_chestTSV.CanDropSoft()) coins->DoAnimateCurrency_VtS({0.5f, 0.6f, 0.0f}, CurrencyType::SOFT);
    if (_chestTSV.CanDropHard()) coins->DoAnimateCurrency_VtS({0.5f, 0.6f, 0.0f}, CurrencyType::HARD);
    if (_chestTSV.CanDropItemShards() || _chestTSV.CanDropEmoteShards())
      coins->DoAnimateShards_VtS({0.5f, 0.4f, 0.0f}, kShardIcons);
  }
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// Covers an object destroyed without ClosePopup. After a normal close the tweens are stopped a
// second time here.
void PopupOpenChest::OnDestroy() {
  DoStopAnimate();
  Popup::OnDestroy();
}

void RegisterPopupOpenChestTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupOpenChest).
  const std::string name = "PopupOpenChest";
  if (e.HasTemplate(name)) return;
  // Reward boxes are instantiated from a template of their own, so it is registered along with the
  // popup.
  RegisterRewardBoxTemplate();
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    BuildChestPopupLayout(root, root.AddComponent<PopupOpenChest>());
  });
}

}  // namespace UI::Popups
