/*
 * Runs a chest popup whose rewards are drawn and granted in Init, so the taps that follow only
 * play out the reveal. Init also fills the summary list, and the number of its children decides
 * how many reveal taps there are. Control then moves one way: BttnChestTap counts down to
 * OpenChest, BttnRewardTap shows one reward at a time, and OpenSummary ends the sequence. The
 * flags opened_ and inSummary_ keep late taps from repeating a stage, and closing or destroying
 * the popup stops its tweens.
 */
#include "tutorial/PopupTutorialClothesChest.h"

#include <fmt/format.h>

#include "economy/RewardBox.h"
#include "foundation/Helper.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "home/popups/ChestPopupLayout.h"
#include "home/popups/RewardList.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/TopMenuController.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialToolkit.h"

namespace Tutorial {
namespace {

constexpr float kTweenSeconds = 0.5f;
constexpr float kSummaryStagger = 0.15f;
constexpr float kRevealScale = 1.5f;
constexpr float kRevealY = 300.0f;
constexpr int kShardIcons = 5;

// Tweens are looked up by transform, so this has to run while the object still exists; an empty
// reference is ignored.
void KillTweensOf(const engine::Ref<engine::SceneObject>& object) {
  if (engine::SceneObject* o = object.get()) tween::Kill(o->transform());
}

// A row must match both the set and the slot; the result is empty when none does, which Init
// checks before drawing.
std::vector<int> SetItemsOfSlot(ItemType slot) {
  std::vector<int> ids;
  for (const item_tsv& row : TSV::Data().items.rows())
    if (row.item_set == PopupTutorialClothesChest::kItemSet && row.item_type == slot) ids.push_back(row.item_id);
  return ids;
}

}  // namespace

void PopupTutorialClothesChest::Init() {
  if (EggAvatar* egg = eggAvatar.get()) egg->Init(kChestLook);
  _tapsToOpen = kTaps;
  _tapsLeft = kTaps;
  if (tapToOpenPanel) tapToOpenPanel->SetActive(false);
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(false);

  granted_.clear();
  for (ItemType slot : kSlots) {
    const std::vector<int> ids = SetItemsOfSlot(slot);
    // A downloaded table may lack the slot: nothing for it, rather than the
    // shards of whatever item the empty draw would name.
    if (ids.empty()) {
      TutorialToolkit::Log(fmt::format("no item of set {0} for slot {1}: nothing granted for it", kItemSet,
                                       static_cast<int>(slot)));
      continue;
    }
    // One random item per slot, in kSlots order, so granted_ holds at most three ids and can be
    // shorter when a slot was skipped.
    granted_.push_back(Helper::GetRandomListItem(ids));
  }
  EquipmentManager* equipment = EquipmentManager::Instance();
  engine::SceneObject* list = summaryRewardsList.get();
  for (int itemID : granted_) {
    if (list) CreateRewardBox(itemID, list);
    // Granted now: leaving before the chest is opened keeps the shards.
    if (equipment) equipment->AddItemShards(itemID, kShards);
  }
  if (list) UI::Popups::ArrangeRewardBoxes(list);
  // Counted from the widgets actually in the list, not from granted_. Without a list it is 0, and
  // opening the chest leads straight to the summary.
  _rewardsLeft = list ? static_cast<int>(list->children().size()) : 0;
  TryToOpenPopup();
}

// Returns null also when the instantiated object has no RewardBox, so callers check the result
// before using it.
RewardBox* PopupTutorialClothesChest::CreateRewardBox(int itemID, engine::SceneObject* parent) const {
  engine::SceneObject* object = engine::Instantiate(rewardBoxTemplate, parent);
  RewardBox* box = object ? object->GetComponent<RewardBox>() : nullptr;
  if (box) box->SetItemReward(itemID, kShards);
  return box;
}

void PopupTutorialClothesChest::OpenPopup() {
  Popup::OpenPopup();
  DoAnimate();
  // Hidden while the popup is open; ClosePopup shows it again.
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(false);
  AudioManager::Play("Chest");
  if (tapsLeftLabel) tapsLeftLabel->text = fmt::format("Taps to open {0}", _tapsLeft);
  if (chestAmountLabel) chestAmountLabel->text = fmt::format("{0} <size=60%>x</size>", 1);
  if (tapToOpenPanel) tapToOpenPanel->SetActive(true);
  gameObject().SetActive(true);
}

void PopupTutorialClothesChest::DoAnimate() {
  UI::Popups::chestlayout::SpinIn(spinnerImage.get(), kTweenSeconds);
}

void PopupTutorialClothesChest::BttnChestTap() {
  if (opened_) return;
  // Lowered before TapEgg, which therefore gets the taps still to go: with kTaps at 4 it sees 3,
  // 2, 1 and 0, and the last one opens the chest.
  _tapsLeft -= 1;
  UI::Popups::chestlayout::TapEgg(*this, _tapsLeft, _tapsToOpen);
  if (_tapsLeft <= 0) OpenChest();
}

void PopupTutorialClothesChest::OpenChest() {
  // Set before BttnRewardTap is called, which would otherwise return at once and leave the first
  // reward unshown.
  opened_ = true;
  UI::Popups::chestlayout::OpenEgg(*this);
  BttnRewardTap();
}

void PopupTutorialClothesChest::BttnRewardTap() {
  if (!opened_ || inSummary_) return;
  // The previous copy's tweens are killed before it is destroyed, so none goes on driving a
  // transform that is gone.
  KillTweensOf(_tapReward);
  if (engine::SceneObject* previous = _tapReward.get()) engine::Destroy(previous);
  _tapReward = nullptr;
  if (_rewardsLeft <= 0) {
    OpenSummary();
    return;
  }
  if (rewardsAmountLabel) rewardsAmountLabel->text = fmt::format("{0}", _rewardsLeft);
  // In the order of the summary: a copy of the widget that many from its
  // end (a widget of the same reward, made from the same template).
  engine::SceneObject* list = summaryRewardsList.get();
  const size_t count = list ? list->children().size() : 0;
  // With three widgets, _rewardsLeft of 3, 2 and 1 gives index 0, 1 and 2. Should _rewardsLeft
  // exceed count, the unsigned result wraps to a huge value and the check below rejects it.
  const size_t index = count - static_cast<size_t>(_rewardsLeft);
  if (index < count && index < granted_.size() && rewardsPanel) {
    if (RewardBox* copy = CreateRewardBox(granted_[index], rewardsPanel.get())) {
      _tapReward = &copy->gameObject();
      engine::Transform& t = copy->transform();
      t.SetLocalScale(glm::vec3(0.0f));
      tween::Scale(t, kRevealScale, kTweenSeconds).SetEase(tween::Ease::OutBack);
      if (ui::RectTransform* rect = ui::GetRectTransform(&copy->gameObject()))
        tween::AnchorPosY(*rect, kRevealY, kTweenSeconds).SetEase(tween::Ease::OutBack);
    }
  }
  // Lowered even when no copy could be made, so repeated taps still reach the summary.
  _rewardsLeft -= 1;
}

void PopupTutorialClothesChest::OpenSummary() {
  inSummary_ = true;
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(true);
  UI::Popups::chestlayout::StaggerSummaryIn(summaryRewardsList.get(), kTweenSeconds, kSummaryStagger);
}

void PopupTutorialClothesChest::DoStopAnimate() {
  UI::Popups::chestlayout::StopChestTweens(spinnerImage.get(), _tapReward.get(), summaryRewardsList.get());
}

// Tweens stop first, while their targets still exist, and the object is destroyed last, after the
// base class has closed the popup.
void PopupTutorialClothesChest::ClosePopup() {
  DoStopAnimate();
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(true);
  TopMenuController* top = TopMenuController::Instance();
  if (UI::Animations::CoinsAnimation* coins = top ? top->coinsAnimation.get() : nullptr)
    coins->DoAnimateShards_VtS({0.5f, 0.4f, 0.0f}, kShardIcons);
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// Covers destruction that does not come through ClosePopup; after a normal close the tweens are
// simply stopped a second time.
void PopupTutorialClothesChest::OnDestroy() {
  DoStopAnimate();
  Popup::OnDestroy();
}

void RegisterPopupTutorialClothesChestTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // Makes repeated calls harmless: the template is registered once, and later calls return here.
  if (e.HasTemplate(kTutorialClothesChestTemplate)) return;
  UI::Popups::RegisterRewardBoxTemplate();
  e.RegisterTemplate(kTutorialClothesChestTemplate, [](engine::SceneObject& root) {
    UI::Popups::BuildChestPopupLayout(root, root.AddComponent<PopupTutorialClothesChest>());
  });
}

}  // namespace Tutorial
