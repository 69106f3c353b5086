#include <gtest/gtest.h>

#include "economy/RewardBox.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/MenuPopupController.h"
#include "home/PopupManager.h"
#include "home/PopupOpenChest.h"
#include "pet/DinoManager.h"
#include "pet/EquipmentManager.h"
#include "platform/engine/Engine.h"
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

  for (int i = 1; i < row.chest_taps; ++i) popup->BttnChestTap();
  EXPECT_FALSE(popup->opened());
  EXPECT_EQ(EquipmentManager::GetChestAmount(chestID), 2);
  popup->BttnChestTap();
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
  for (size_t i = 0; i < popup->rewards().size(); ++i) popup->BttnRewardTap();
  EXPECT_TRUE(popup->inSummary());
  popup->ClosePopup();
  ASSERT_TRUE(
      h.RunUntil([] { return !UI::Popups::PopupManager::AnyPopupActive() && !OpenChestPopup(); }, 600, "popup gone"));
  // Closing later changes nothing: the grant happened once.
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), softBefore + soft);
}
