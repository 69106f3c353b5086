#include <gtest/gtest.h>

#include "economy/RewardBox.h"
#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/EnvironmentController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "home/shell/TopMenuController.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/EggAvatar.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using engine::Engine;
using UI::Popups::ChestRewardKind;
using UI::Popups::PopupOpenChest;

namespace {

PopupOpenChest* OpenChestPopup() {
  MenuPopupController* popups = MenuPopupController::Instance();
  return popups ? popups->gameObject().GetComponentInChildren<PopupOpenChest>(true) : nullptr;
}

// A finger on one of the popup's parts: the egg, the reveal, the summary's close.
bool TapPart(harness::GameHarness& h, PopupOpenChest* popup, const char* part) {
  return h.Tap(scenario::PathOf(&popup->gameObject()) + "/" + part);
}
bool TapEgg(harness::GameHarness& h, PopupOpenChest* p) { return TapPart(h, p, "TapToOpenPanel/ChestTap"); }
bool TapReward(harness::GameHarness& h, PopupOpenChest* p) { return TapPart(h, p, "RewardsPanel/RewardTap"); }
bool TapClose(harness::GameHarness& h, PopupOpenChest* p) { return TapPart(h, p, "SummaryPanel/Close"); }

}  // namespace


// Two chests of one kind owned at home: the chest routine opens the real
// popup, the taps crack it, everything is granted and the chests leave the
// inventory in that step, then the reveal walks every box and the summary
// closes the popup.
TEST(ChestOpening, HomeOpensRealChestPopupAndGrantsOnce) {
  harness::GameHarness h;
  ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));

  // A chest that drops soft currency.
  int chestID = -1;
  for (const chest_tsv& c : TSV::Data().chests)
    if (c.CanDropSoft() && c.soft_prize[0] > 0) {
      chestID = c.chest_id;
      break;
    }
  ASSERT_GE(chestID, 0);
  const chest_tsv& row = *TSV::Data().chests.Find(chestID);
  GameData::equipmentData().chestList = {chestID, chestID};
  ShopManager* shop = ShopManager::Instance();
  const int softBefore = shop->GetBalance(CurrencyType::SOFT);

  MenuPopupController::Instance()->ShowChestPopups();
  ASSERT_TRUE(h.RunUntil([] { return OpenChestPopup() && OpenChestPopup()->isOpen(); }, 600, "chest popup open"));
  PopupOpenChest* popup = OpenChestPopup();
  EXPECT_EQ(popup->_chestAmount, 2);
  EXPECT_EQ(popup->tapsLeft, row.chest_taps);
  EXPECT_EQ(popup->tapsLeftLabel->text, "Taps to open " + std::to_string(row.chest_taps));

  for (int i = 1; i < row.chest_taps; ++i) ASSERT_TRUE(TapEgg(h, popup));
  EXPECT_FALSE(popup->opened());
  EXPECT_EQ(EquipmentManager::GetChestAmount(chestID), 2);
  ASSERT_TRUE(TapEgg(h, popup));
  ASSERT_TRUE(popup->opened());
  EXPECT_EQ(EquipmentManager::GetChestAmount(chestID), 0);

  int soft = 0;
  for (const auto& r : popup->rewards())
    if (r.kind == ChestRewardKind::Soft) soft += r.amount;
  EXPECT_GE(soft, 2 * row.soft_prize[0]);
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), softBefore + soft);
  // One reward box per reward, in roll order; the soft total comes first.
  ASSERT_EQ(popup->summaryRewardsList->children().size(), popup->rewards().size());
  auto* first = popup->summaryRewardsList->children().front()->GetComponent<RewardBox>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->amountLabel->text, std::to_string(popup->rewards().front().amount));

  // One reveal per box (the first came with the crack), then the summary.
  EXPECT_EQ(popup->rewardsLeft, static_cast<int>(popup->rewards().size()) - 1);
  for (size_t i = 0; i < popup->rewards().size(); ++i) ASSERT_TRUE(TapReward(h, popup));
  EXPECT_TRUE(popup->inSummary());
  ASSERT_TRUE(TapClose(h, popup));
  ASSERT_TRUE(
      h.RunUntil([] { return !UI::Popups::PopupManager::AnyPopupActive() && !OpenChestPopup(); }, 600, "popup gone"));
  // Closing later changes nothing: the grant happened once.
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), softBefore + soft);
}

namespace {

bool Played(const std::string& trigger) {
  const std::string clip = AudioManager::GetClip(trigger);
  for (const auto& r : audio::AudioLog::Played())
    if (r.clip == clip) return true;
  return false;
}

// Home ready, the tutorial behind, `amount` chests of `chestID` owned and
// their popup open through the chest routine.
PopupOpenChest* OpenOwnedChests(harness::GameHarness& h, int chestID, int amount) {
  scenario::BootToHome(h);
  if (!scenario::HomeUp()) return nullptr;
  GameData::equipmentData().chestList.assign(static_cast<size_t>(amount), chestID);
  audio::AudioLog::Clear();
  MenuPopupController::Instance()->ShowChestPopups();
  if (!h.RunUntil([] { return OpenChestPopup() && OpenChestPopup()->isOpen(); }, 600, "chest popup open"))
    return nullptr;
  return OpenChestPopup();
}

float Cracks(const EggAvatar& egg) { return egg.material()->GetFloat("_Cracks"); }

}  // namespace

// The chest shows as an egg in its own look; every tap wiggles it and
// deepens the crack, the last one breaks it open with the burst and the
// inside light, and each reward then pops up in turn before the summary.
TEST(ChestOpening, EggCracksWithEveryTapAndBreaksOnTheLast) {
  harness::GameHarness h;
  const int chestID = 1;  // five taps, rare tier
  PopupOpenChest* popup = OpenOwnedChests(h, chestID, 1);
  ASSERT_NE(popup, nullptr);
  const chest_tsv& row = *TSV::Data().chests.Find(chestID);
  ASSERT_EQ(row.chest_taps, 5);
  EggAvatar* egg = popup->eggAvatar.get();
  ASSERT_NE(egg, nullptr);
  ASSERT_NE(egg->material(), nullptr);

  // The chest's own look, rarity colour and badge; an unbroken shell.
  EXPECT_EQ(egg->material(), egg->eggMaterialList.at(static_cast<size_t>(row.chest_sprite)).get());
  EXPECT_EQ(egg->material()->GetColor("_CracksColor"), egg->_rare_ray_color);
  EXPECT_FLOAT_EQ(Cracks(*egg), egg->_eggCracksValue[0]);
  EXPECT_FLOAT_EQ(egg->material()->GetFloat("_OutsideRaysVis"), 0.0f);
  EXPECT_EQ(popup->eggTypeIcon->sprite, GameAssets::GetChestTypeSprite(chestID));
  EXPECT_TRUE(Played("Chest"));
  EXPECT_FALSE(Played("OpenChest"));
  EXPECT_FALSE(EnvironmentController::Instance()->isDinoAvatarShown()) << "the egg stands alone";
  EXPECT_TRUE(tween::IsTweening(popup->spinnerImage->transform()));

  // Taps leaving 4, 3, 2 and 1 show stages 1 to 4 with the outside light on.
  const int stages[] = {1, 2, 3, 4};
  for (int stage : stages) {
    ASSERT_TRUE(TapEgg(h, popup));
    EXPECT_TRUE(egg->_animator->IsTriggerSet("egg_wiggle") || egg->_animator->IsInState("egg_wiggle"));
    EXPECT_FLOAT_EQ(Cracks(*egg), egg->_eggCracksValue[static_cast<size_t>(stage)]) << "stage " << stage;
    EXPECT_FLOAT_EQ(egg->material()->GetFloat("_OutsideRaysVis"), -0.01f);
    EXPECT_FALSE(popup->opened());
    h.Step(2);
  }
  EXPECT_FALSE(Played("OpenChest"));

  ASSERT_TRUE(TapEgg(h, popup));
  ASSERT_TRUE(popup->opened());
  EXPECT_TRUE(Played("OpenChest"));
  EXPECT_FLOAT_EQ(Cracks(*egg), egg->_eggCracksValue[4]);
  EXPECT_FLOAT_EQ(egg->material()->GetFloat("_InsideRaysVis"), -0.01f);
  EXPECT_FLOAT_EQ(egg->material()->GetFloat("_OutsideRaysVis"), 0.0f);
  EXPECT_TRUE(egg->_animator->IsTriggerSet("egg_break"));
  EXPECT_TRUE(egg->openParticle->activeSelf());
  EXPECT_TRUE(egg->crackedParticle->activeSelf());
  EXPECT_EQ(egg->transform().localPosition(), glm::vec3(0.0f, -1.2f, 4.0f));
  EXPECT_EQ(popup->eggAvatarShadow->transform().localPosition(), glm::vec3(-0.04f, -1.1f, 3.8f));
  EXPECT_EQ(popup->eggAvatarShadow->transform().localScale(), glm::vec3(1.5f, 1.0f, 1.0f));

  // Each reveal is a copy of the next summary box that pops up and rises.
  ASSERT_FALSE(popup->rewards().empty());
  for (size_t i = 0; i < popup->rewards().size(); ++i) {
    engine::SceneObject* shown = popup->_tapReward.get();
    ASSERT_NE(shown, nullptr) << "reward " << i;
    EXPECT_EQ(shown->parent(), popup->rewardsPanel.get());
    EXPECT_EQ(popup->rewardsAmountLabel->text, std::to_string(popup->rewards().size() - i));
    auto* box = shown->GetComponent<RewardBox>();
    auto* original = popup->summaryRewardsList->children().at(i)->GetComponent<RewardBox>();
    EXPECT_EQ(box->amountLabel->text, original->amountLabel->text);
    EXPECT_EQ(box->itemImage->sprite, original->itemImage->sprite);
    h.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(shown->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(ui::GetRectTransform(shown)->anchoredPosition().y, 300.0f);
    ASSERT_TRUE(TapReward(h, popup));
    h.Step(2);
    EXPECT_EQ(popup->rewardsPanel->children().size(), 2u + (i + 1 < popup->rewards().size() ? 1u : 0u))
        << "the previous copy is gone";
  }
  ASSERT_TRUE(popup->inSummary());
  EXPECT_EQ(popup->_tapReward.get(), nullptr);
  // The summary boxes grow in one after the other.
  const auto& boxes = popup->summaryRewardsList->children();
  h.Step(2);
  EXPECT_LT(boxes.back()->transform().localScale().x, 1.0f);
  h.StepSeconds(0.5 + 0.15 * static_cast<double>(boxes.size()) + 0.5);
  for (engine::SceneObject* b : boxes) EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
}

// Closing sends the rewards' icons to the top bar: coins for the currencies
// the chest can drop, and shards when it drops item or emote shards.
TEST(ChestOpening, ClosingFliesTheChestsCurrenciesToTheTopBar) {
  struct Case {
    int chestID;
    bool soft, hard, shards;
  };
  for (const Case c : {Case{3, true, false, false}, Case{1, true, true, true}}) {
    SCOPED_TRACE(c.chestID);
    harness::GameHarness h;
    PopupOpenChest* popup = OpenOwnedChests(h, c.chestID, 1);
    ASSERT_NE(popup, nullptr);
    const chest_tsv& row = *TSV::Data().chests.Find(c.chestID);
    ASSERT_EQ(row.CanDropHard(), c.hard);
    ASSERT_EQ(row.CanDropItemShards() || row.CanDropEmoteShards(), c.shards);
    while (!popup->opened()) ASSERT_TRUE(TapEgg(h, popup));
    while (!popup->inSummary()) ASSERT_TRUE(TapReward(h, popup));
    UI::Animations::CoinsAnimation* coins = TopMenuController::Instance()->coinsAnimation.get();
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->iconsInFlight(), 0u);
    ASSERT_TRUE(TapClose(h, popup));

    int soft = 0, hard = 0, shards = 0;
    for (engine::SceneObject* icon : coins->gameObject().children()) {
      if (!icon->activeSelf()) continue;
      const std::string& sprite = icon->GetComponent<ui::Image>()->sprite;
      soft += sprite == GameAssets::GetCurrencySprite(CurrencyType::SOFT);
      hard += sprite == GameAssets::GetCurrencySprite(CurrencyType::HARD);
      shards += sprite == GameAssets::gameAssets().shardIcon;
    }
    EXPECT_EQ(soft, c.soft ? coins->numberOfCoins : 0);
    EXPECT_EQ(hard, c.hard ? coins->numberOfCoins : 0);
    EXPECT_EQ(shards, c.shards ? 5 : 0);
    EXPECT_TRUE(EnvironmentController::Instance()->isDinoAvatarShown());
    ASSERT_TRUE(h.RunUntil([] { return !OpenChestPopup(); }, 600, "popup gone"));
  }
}
