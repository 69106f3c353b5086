/*
 * Runs the chest popup through three panels: tapping, revealing and summary. Init() loads the
 * chest row and asks to open, BttnChestTap() counts down to OpenChest(), and BttnRewardTap()
 * counts the rewards down to OpenSummary(). Rewards are granted when the chest opens, so the later
 * panels only display what rewards_ already holds. The flags valid_, opened_ and inSummary_ keep
 * taps from acting in the wrong stage.
 */
#include "home/PopupOpenChest.h"

#include <fmt/format.h>

#include "economy/RewardBox.h"
#include "economy/ShopManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "home/EnvironmentController.h"
#include "pet/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {
namespace {

ui::Text* Label(const char* name, engine::SceneObject* parent) {
  return ui::CreateUiObject(name, parent)->AddComponent<ui::Text>();
}

}  // namespace

// An unknown chest destroys the popup without asking to open it, and valid_ stays false so that a
// tap has no effect. Otherwise the row is copied and the panels stay hidden until OpenPopup()
// shows the first.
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
  if (tapToOpenPanel) tapToOpenPanel->SetActive(false);
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(false);
  // Set before the request to open, because OpenPopup() prints this number.
  tapsLeft = _chestTSV.chest_taps;
  TryToOpenPopup();
}

void PopupOpenChest::OpenPopup() {
  Popup::OpenPopup();
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(false);
  AudioManager::Play("Chest");
  if (tapsLeftLabel) tapsLeftLabel->text = fmt::format("Taps to open {0}", tapsLeft);
  if (chestAmountLabel) chestAmountLabel->text = fmt::format("{0} <size=60%>x</size>", _chestAmount);
  if (tapToOpenPanel) tapToOpenPanel->SetActive(true);
  gameObject().SetActive(true);
}

void PopupOpenChest::BttnChestTap() {
  // Once opened_ is set, further taps are ignored; without this a quick extra tap would roll and
  // grant the rewards again.
  if (!valid_ || opened_) return;
  tapsLeft -= 1;
  if (tapsLeftLabel) tapsLeftLabel->text = fmt::format("Taps to open {0}", tapsLeft);
  // Tested after the decrement, so a chest with 3 taps opens on the third, and one with 0 still
  // needs a single tap.
  if (tapsLeft <= 0) OpenChest();
}

void PopupOpenChest::OpenChest() {
  opened_ = true;
  AudioManager::Play("OpenChest");
  if (tapToOpenPanel) tapToOpenPanel->SetActive(false);
  if (rewardsPanel) rewardsPanel->SetActive(true);
  // Rolled, granted and the chests removed in one step, so leaving the popup
  // (or the game) later loses nothing.
  EquipmentManager* equipment = EquipmentManager::Instance();
  if (equipment) {
    // The roll covers the full chest amount at once, and the same list is then granted and shown,
    // so the display matches what the player received.
    rewards_ = RollChestRewards(_chestTSV, _chestAmount, LiveChestInventory(*equipment));
    GrantChestRewards(rewards_, *equipment, ShopManager::Instance());
  } else {
    engine::Log::Warning("[PopupOpenChest] No inventory: the chest stays closed");
  }
  // One removal per chest rolled: an amount of 3 removes this id three times.
  if (equipment)
    for (int i = 0; i < _chestAmount; ++i) EquipmentManager::RemoveChest(_chestTSV.chest_id);
  CreateRewardBoxes();
  rewardsLeft = static_cast<int>(rewards_.size());
  // Shows the first count together with the opening, without waiting for another tap.
  BttnRewardTap();
}

// The label shows the count before it is lowered. With 3 rewards, opening shows 3, the next two
// taps show 2 and 1, and the third tap leads to the summary. With no rewards the summary follows
// at once.
void PopupOpenChest::BttnRewardTap() {
  if (!opened_ || inSummary_) return;
  if (rewardsLeft <= 0) {
    OpenSummary();
    return;
  }
  if (rewardsAmountLabel) rewardsAmountLabel->text = fmt::format("{0}", rewardsLeft);
  rewardsLeft -= 1;
}

// Fills the summary list while its panel is still hidden, one box per reward in the order of
// rewards_.
void PopupOpenChest::CreateRewardBoxes() {
  if (!summaryRewardsList) return;
  for (const ChestReward& r : rewards_) {
    engine::SceneObject* object = ui::CreateUiObject("RewardBox", summaryRewardsList.get());
    auto* box = object->AddComponent<RewardBox>();
    // The image and label are attached before the switch, so they are in place when a setter fills
    // the box.
    box->itemImage = ui::CreateUiObject("Item", object)->AddComponent<ui::Image>();
    box->amountBox = ui::CreateUiObject("AmountBox", object);
    box->amountLabel = Label("Amount", box->amountBox.get());
    // Currencies need just an amount, the other kinds an id as well. A new reward kind needs its
    // own case, or its box is created but never filled.
    switch (r.kind) {
      case ChestRewardKind::Soft: box->SetCurrencyReward(r.amount, CurrencyType::SOFT); break;
      case ChestRewardKind::Hard: box->SetCurrencyReward(r.amount, CurrencyType::HARD); break;
      case ChestRewardKind::Food: box->SetConsumableFoodReward(r.id, r.amount); break;
      case ChestRewardKind::Bath: box->SetConsumableBathReward(r.id, r.amount); break;
      case ChestRewardKind::ItemShards: box->SetItemReward(r.id, r.amount); break;
      case ChestRewardKind::EmoteShards: box->SetEmoteReward(r.id, r.amount); break;
      case ChestRewardKind::Powerup: box->SetPowerupReward(r.id, r.amount); break;
    }
  }
}

void PopupOpenChest::OpenSummary() {
  inSummary_ = true;
  if (rewardsPanel) rewardsPanel->SetActive(false);
  if (summaryPanel) summaryPanel->SetActive(true);
}

void PopupOpenChest::ClosePopup() {
  if (EnvironmentController* env = EnvironmentController::Instance()) env->ShowDinoAvatar(true);
  // The base class finishes its own closing before the object is handed over for destruction.
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// Builds the object tree and links its parts to the popup's fields. An existing template of the
// same name is left in place.
void RegisterPopupOpenChestTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupOpenChest).
  const std::string name = "PopupOpenChest";
  if (e.HasTemplate(name)) return;
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    auto* popup = root.AddComponent<PopupOpenChest>();
    engine::SceneObject* tap = ui::CreateUiObject("TapToOpenPanel", &root);
    // The panels are not hidden here; Init() does that for every popup with a known chest.
    popup->tapToOpenPanel = tap;
    popup->tapsLeftLabel = Label("TapsLeft", tap);
    popup->chestAmountLabel = Label("ChestAmount", tap);
    engine::SceneObject* reveal = ui::CreateUiObject("RewardsPanel", &root);
    popup->rewardsPanel = reveal;
    popup->rewardsAmountLabel = Label("RewardsAmount", reveal);
    popup->summaryPanel = ui::CreateUiObject("SummaryPanel", &root);
    popup->summaryRewardsList = ui::CreateUiObject("Rewards", popup->summaryPanel.get());
    // Tap targets: the egg, the reveal panel and the summary's close button.
    ui::CreateUiObject("ChestTap", tap)->AddComponent<ui::Button>()->onClick += [popup] { popup->BttnChestTap(); };
    // Sits under the reveal panel, so it goes out of sight with that panel when the summary opens.
    ui::CreateUiObject("RewardTap", reveal)->AddComponent<ui::Button>()->onClick += [popup] { popup->BttnRewardTap(); };
    ui::CreateUiObject("Close", popup->summaryPanel.get())->AddComponent<ui::Button>()->onClick +=
        [popup] { popup->ClosePopup(); };
  });
}

}  // namespace UI::Popups
