#include "home/popups/PopupOpenChest.h"

#include <fmt/format.h>

#include "economy/RewardBox.h"
#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "home/popups/PopupBuild.h"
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

// Big enough for its longest text at this size; taps pass it.
ui::Text* TextLabel(const char* name, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size, float fontSize) {
  ui::Text* text = home::build::Label(name, parent, at, size);
  text->fontSize = fontSize;
  text->wordWrapping = false;
  return text;
}

// The egg model's template (registered by the pet library).
constexpr const char* kEggTemplate = "EggAvatar";
// The egg's stage: popup units per world unit, and its height over the centre.
constexpr float kEggStageUnit = 420.0f;
constexpr float kEggStageY = 320.0f;
constexpr float kTweenSeconds = 0.5f;
constexpr float kSummaryStagger = 0.15f;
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
  valid_ = true;
  _chestTSV = *row;
  _chestAmount = chestAmount;
  if (EggAvatar* egg = eggAvatar.get()) egg->Init(chestID);
  if (scene3d::SpriteRenderer* badge = eggTypeIcon.get()) badge->sprite = GameAssets::GetChestTypeSprite(chestID);
  if (tapToOpenPanel) tapToOpenPanel->SetActive(false);
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(false);
  tapsLeft = _chestTSV.chest_taps;
  TryToOpenPopup();
}

void PopupOpenChest::OpenPopup() {
  Popup::OpenPopup();
  DoAnimate();
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(false);
  AudioManager::Play("Chest");
  if (tapsLeftLabel) tapsLeftLabel->text = fmt::format("Taps to open {0}", tapsLeft);
  if (chestAmountLabel) chestAmountLabel->text = fmt::format("{0} <size=60%>x</size>", _chestAmount);
  if (tapToOpenPanel) tapToOpenPanel->SetActive(true);
  gameObject().SetActive(true);
}

// The light behind the egg grows in once and then turns for as long as the
// popup shows.
void PopupOpenChest::DoAnimate() {
  ui::Image* spinner = spinnerImage.get();
  if (!spinner) return;
  engine::Transform& t = spinner->transform();
  tween::Kill(t);
  t.SetLocalScale(glm::vec3(0.0f));
  tween::Scale(t, 1.0f, kTweenSeconds).SetEase(tween::Ease::OutBack);
  tween::Rotate(t, {0.0f, 0.0f, -360.0f}, 15.0f, tween::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1);
}

void PopupOpenChest::BttnChestTap() {
  if (!valid_ || opened_) return;
  EggAvatar* egg = eggAvatar.get();
  if (egg) egg->PlayWiggleAnim();
  tapsLeft -= 1;
  if (egg) egg->SetTap(tapsLeft, _chestTSV.chest_taps);
  if (tapsLeftLabel) tapsLeftLabel->text = fmt::format("Taps to open {0}", tapsLeft);
  if (tapsLeft <= 0) OpenChest();
}

void PopupOpenChest::OpenChest() {
  opened_ = true;
  if (EggAvatar* egg = eggAvatar.get()) {
    egg->transform().SetLocalPosition({0.0f, -1.2f, 4.0f});
    egg->Open();
  }
  if (engine::SceneObject* shadow = eggAvatarShadow.get()) {
    shadow->transform().SetLocalPosition({-0.04f, -1.1f, 3.8f});
    shadow->transform().SetLocalScale({1.5f, 1.0f, 1.0f});
  }
  AudioManager::Play("OpenChest");
  if (tapToOpenPanel) tapToOpenPanel->SetActive(false);
  if (rewardsPanel) rewardsPanel->SetActive(true);
  InitRewards();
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
  rewards_ = RollChestRewards(_chestTSV, _chestAmount, LiveChestInventory(*equipment));
  GrantChestRewards(rewards_, *equipment, ShopManager::Instance());
  for (int i = 0; i < _chestAmount; ++i) EquipmentManager::RemoveChest(_chestTSV.chest_id);
  if (engine::SceneObject* list = summaryRewardsList.get()) {
    for (const ChestReward& r : rewards_) CreateRewardBox(r, list);
    ArrangeRewardBoxes(list);
  }
}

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
  rewardsLeft -= 1;
}

void PopupOpenChest::OpenSummary() {
  inSummary_ = true;
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(true);
  engine::SceneObject* list = summaryRewardsList.get();
  if (!list) return;
  float delay = 0.0f;
  for (engine::SceneObject* box : list->children()) {
    engine::Transform& t = box->transform();
    t.SetLocalScale(glm::vec3(0.0f));
    tween::Scale(t, 1.0f, kTweenSeconds).SetEase(tween::Ease::OutBack).SetDelay(delay);
    delay += kSummaryStagger;
  }
}

void PopupOpenChest::DoStopAnimate() {
  if (ui::Image* spinner = spinnerImage.get()) tween::Kill(spinner->transform());
  KillTweensOf(_tapReward);
  if (engine::SceneObject* list = summaryRewardsList.get())
    for (engine::SceneObject* box : list->children()) tween::Kill(box->transform());
}

void PopupOpenChest::ClosePopup() {
  DoStopAnimate();
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(true);
  TopMenuController* top = TopMenuController::Instance();
  if (UI::Animations::CoinsAnimation* coins = top ? top->coinsAnimation.get() : nullptr) {
    if (_chestTSV.CanDropSoft()) coins->DoAnimateCurrency_VtS({0.5f, 0.6f, 0.0f}, CurrencyType::SOFT);
    if (_chestTSV.CanDropHard()) coins->DoAnimateCurrency_VtS({0.5f, 0.6f, 0.0f}, CurrencyType::HARD);
    if (_chestTSV.CanDropItemShards() || _chestTSV.CanDropEmoteShards())
      coins->DoAnimateShards_VtS({0.5f, 0.4f, 0.0f}, kShardIcons);
  }
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

void PopupOpenChest::OnDestroy() {
  DoStopAnimate();
  Popup::OnDestroy();
}

void RegisterPopupOpenChestTemplate() {
  namespace b = home::build;
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupOpenChest).
  const std::string name = "PopupOpenChest";
  if (e.HasTemplate(name)) return;
  RegisterRewardBoxTemplate();
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    // The whole screen: the egg, the reveal and the summary each fill it.
    b::Stretch(&root);
    auto* popup = root.AddComponent<PopupOpenChest>();
    popup->rewardBoxTemplate = kRewardBoxTemplate;
    popup->spinnerImage = b::Picture("Spinner", &root, {0.0f, 150.0f}, {1000.0f, 1000.0f}, "chest_spinner");
    // The egg stands on a stage in front of the popup, drawn with it; one
    // unit of the stage is kEggStageUnit of the popup's, so the egg, its
    // shadow and badge keep their places in world units. It comes forward
    // when it cracks.
    engine::SceneObject* stage = engine::SceneObject::Create("EggStage", &root);
    stage->transform().SetLocalPosition({0.0f, kEggStageY, 0.0f});
    stage->transform().SetLocalScale(glm::vec3(kEggStageUnit));
    if (engine::SceneObject* egg = engine::Instantiate(kEggTemplate, stage)) {
      egg->transform().SetLocalPosition({0.0f, -1.0f, 5.0f});
      popup->eggAvatar = egg->GetComponent<EggAvatar>();
    }
    engine::SceneObject* shadow = engine::SceneObject::Create("EggShadow", stage);
    shadow->transform().SetLocalPosition({-0.04f, -0.9f, 4.8f});
    shadow->AddComponent<scene3d::SpriteRenderer>()->sprite = "egg_shadow";
    popup->eggAvatarShadow = shadow;
    engine::SceneObject* badge = engine::SceneObject::Create("EggTypeIcon", stage);
    badge->transform().SetLocalPosition({0.6f, 0.4f, 5.0f});
    badge->transform().SetLocalScale(glm::vec3(0.3f));
    popup->eggTypeIcon = badge->AddComponent<scene3d::SpriteRenderer>();

    // Tap phase: an unseen target over the egg takes the taps; the labels
    // under and beside it let them through.
    engine::SceneObject* tap = ui::CreateUiObject("TapToOpenPanel", &root);
    b::Stretch(tap);
    popup->tapToOpenPanel = tap;
    ui::Button* chestTap = b::Button("ChestTap", tap, {0.0f, 100.0f}, {800.0f, 900.0f},
                                     b::On(popup, [](PopupOpenChest& p) { p.BttnChestTap(); }));
    chestTap->targetGraphic->color.a = 0.0f;
    popup->tapsLeftLabel = TextLabel("TapsLeft", tap, {0.0f, -500.0f}, {900.0f, 120.0f}, 64.0f);
    popup->chestAmountLabel = TextLabel("ChestAmount", tap, {300.0f, 500.0f}, {300.0f, 120.0f}, 72.0f);

    // Reveal phase: a tap anywhere shows the next reward; the revealed copy
    // is a picture, so the tap passes it.
    engine::SceneObject* reveal = ui::CreateUiObject("RewardsPanel", &root);
    b::Stretch(reveal);
    popup->rewardsPanel = reveal;
    engine::SceneObject* rewardTap = ui::CreateUiObject("RewardTap", reveal);
    b::Stretch(rewardTap);
    auto* rewardTapImage = rewardTap->AddComponent<ui::Image>();
    rewardTapImage->color.a = 0.0f;
    auto* rewardTapButton = rewardTap->AddComponent<ui::Button>();
    rewardTapButton->targetGraphic = rewardTapImage;
    rewardTapButton->onClick.Add(b::On(popup, [](PopupOpenChest& p) { p.BttnRewardTap(); }));
    popup->rewardsAmountLabel = TextLabel("RewardsAmount", reveal, {0.0f, -500.0f}, {400.0f, 140.0f}, 80.0f);

    // Summary: every reward on a panel, and the button that ends it.
    engine::SceneObject* summary = ui::CreateUiObject("SummaryPanel", &root);
    b::Stretch(summary);
    popup->summaryPanel = summary;
    engine::SceneObject* panel =
        &b::Picture("Panel", summary, {0.0f, 50.0f}, {1000.0f, 1200.0f}, "popup_panel")->gameObject();
    engine::SceneObject* list = ui::CreateUiObject("Rewards", panel);
    b::Place(list, {0.0f, 60.0f}, {960.0f, 960.0f});
    popup->summaryRewardsList = list;
    b::Button("Close", summary, {0.0f, -650.0f}, {400.0f, 150.0f},
              b::On(popup, [](PopupOpenChest& p) { p.ClosePopup(); }), "bttn_ok");
  });
}

}  // namespace UI::Popups
