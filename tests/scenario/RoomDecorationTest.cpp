// Decorating the kitchen as a player does: open the panel, choose the wall,
// scroll through the skins (each previews in the room), buy one, and close
// the panel, which takes back the preview of a skin that was not bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/MessagePopups.h"
#include "home/popups/PopupManager.h"
#include "home/decoration/RoomAdjustment.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using engine::Engine;

namespace {

constexpr const char* kPanel = "HomeCanvas/Screens/Kitchen/KitchenAdjustmentPanel";

// The chrome's entrances have played.
void BootToHome(harness::GameHarness& h) { scenario::BootToHome(h, 1.0); }

void TapObject(harness::GameHarness& h, engine::SceneObject* object) {
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(h.Tap(object));
}

RoomAdjustmentItem* ItemFor(RoomAdjustmentController& panel, int skinID) {
  for (const auto& ref : panel.skinItemList)
    if (RoomAdjustmentItem* item = ref.get(); item && item->skinTSV.skin_id == skinID) return item;
  return nullptr;
}

std::vector<int> ShownSkins(RoomAdjustmentController& panel) {
  std::vector<int> shown;
  for (const auto& ref : panel.skinItemList)
    if (RoomAdjustmentItem* item = ref.get(); item && item->gameObject().activeSelf())
      shown.push_back(item->skinTSV.skin_id);
  return shown;
}

bool Shows(const engine::Ref<ui::Button>& button) { return button && button->gameObject().activeInHierarchy(); }

}  // namespace

TEST(RoomDecoration, BuyingAWallSkinDebitsOwnsEquipsAndStoresItAndClosingRevertsThePreview) {
  harness::GameHarness h;
  BootToHome(h);
  ShopManager* shop = ShopManager::Instance();
  ASSERT_NE(shop, nullptr);
  shop->CreditBalance(1000, CurrencyType::SOFT);
  const int soft = shop->GetBalance(CurrencyType::SOFT);
  EnvironmentController* environment = EnvironmentController::Instance();
  ASSERT_NE(environment, nullptr);
  Environment::AdjustableRoomSkin* wall = environment->wallAdjustable.get();
  ASSERT_NE(wall, nullptr);
  ASSERT_EQ(wall->shownSpriteID(), 0) << "a new game's kitchen wall";

  ASSERT_TRUE(h.Tap("HomeCanvas/AdjustmentButton"));
  h.StepSeconds(1.0);  // the filters have come out from behind the need bars
  RoomAdjustmentController* panel = RoomAdjustmentController::ActiveInstance.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->roomType, RoomType::KITCHEN);
  EXPECT_FALSE(panel->skinSelection->activeSelf()) << "no slot chosen yet";

  // The wall filter: the equipped wall skin is centred and shows no button.
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/Filters/Filter11"));
  h.StepSeconds(0.5);
  EXPECT_TRUE(panel->skinSelection->activeSelf());
  EXPECT_EQ(ShownSkins(*panel), (std::vector<int>{1, 11, 13}));
  ASSERT_NE(panel->CentreItem(), nullptr);
  EXPECT_EQ(panel->CentreItem()->skinTSV.skin_id, 1);
  EXPECT_FALSE(Shows(panel->bttnSkinSelect) || Shows(panel->bttnSkinBuySoft) || Shows(panel->bttnSkinBuyHard));

  // The same filter again changes nothing.
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/Filters/Filter11"));
  EXPECT_EQ(panel->CentreItem()->skinTSV.skin_id, 1);

  // Scrolling to the next skin: a soft price, whatever its hard one.
  TapObject(h, &ItemFor(*panel, 11)->gameObject());
  h.StepSeconds(0.6);
  ASSERT_EQ(panel->CentreItem()->skinTSV.skin_id, 11);
  EXPECT_EQ(wall->shownSpriteID(), 1);
  EXPECT_TRUE(Shows(panel->bttnSkinBuySoft));
  EXPECT_FALSE(Shows(panel->bttnSkinBuyHard));
  EXPECT_EQ(panel->softPriceLabel->text, "500");

  // The hard-only skin previews and offers its hard price...
  TapObject(h, &ItemFor(*panel, 13)->gameObject());
  h.StepSeconds(0.6);
  ASSERT_EQ(panel->CentreItem()->skinTSV.skin_id, 13);
  EXPECT_EQ(wall->shownSpriteID(), 2);
  EXPECT_TRUE(Shows(panel->bttnSkinBuyHard));
  EXPECT_EQ(panel->hardPriceLabel->text, "45");
  // ...and with too little hard currency the purchase asks for more.
  ASSERT_LT(shop->GetBalance(CurrencyType::HARD), 45);
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/SkinSelection/ButtonBar/BuyHardButton"));
  h.Step(2);
  auto* warn = dynamic_cast<UI::Popups::PopupTextWarn*>(UI::Popups::PopupManager::Instance()->ActivePopup());
  ASSERT_NE(warn, nullptr);
  EXPECT_EQ(warn->textInfoLabel->text, "Not enough <sprite name=\"hard_icon\">");
  EXPECT_FALSE(EquipmentManager::IsRoomSkinUnlocked(13));
  ASSERT_TRUE(h.Tap(&warn->bttnOK->gameObject()));
  h.StepSeconds(0.5);  // the backdrop has faded out

  // Back to the soft skin, and buy it.
  TapObject(h, &ItemFor(*panel, 11)->gameObject());
  h.StepSeconds(0.6);
  ASSERT_EQ(panel->CentreItem()->skinTSV.skin_id, 11);
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/SkinSelection/ButtonBar/BuySoftButton"));
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), soft - 500);
  EXPECT_TRUE(EquipmentManager::IsRoomSkinUnlocked(11));
  EXPECT_TRUE(EquipmentManager::IsRoomSkinEquipped(11));
  EXPECT_EQ(PlayerSettings::LoadInt("room_skin_id_11", -1), 11);
  RoomAdjustmentItem* bought = ItemFor(*panel, 11);
  EXPECT_TRUE(bought->IsEquipped);
  EXPECT_EQ(bought->background->sprite, bought->selectedSprite);
  EXPECT_TRUE(bought->ownedIcon->activeSelf());
  EXPECT_FALSE(Shows(panel->bttnSkinSelect) || Shows(panel->bttnSkinBuySoft) || Shows(panel->bttnSkinBuyHard));

  // Previewing the unbought skin once more, then closing: the bought one stays.
  TapObject(h, &ItemFor(*panel, 13)->gameObject());
  h.StepSeconds(0.6);
  EXPECT_EQ(wall->shownSpriteID(), 2);
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/CloseButton"));
  h.Step(2);
  EXPECT_EQ(RoomAdjustmentController::ActiveInstance.get(), nullptr);
  EXPECT_EQ(wall->shownSpriteID(), 1);
  EXPECT_FALSE(EquipmentManager::IsRoomSkinUnlocked(13));

  // The purchase is in the saved owned list.
  h.Stop();
  nlohmann::json save = h.ReadSaveJson();
  ASSERT_TRUE(save.is_object());
  const auto& owned = save["accountData"]["roomSkinList"];
  EXPECT_NE(std::find(owned.begin(), owned.end(), 11), owned.end());
}

TEST(RoomDecoration, AnEventSkinOutsideItsEventIsLeftOutUnlessOwned) {
  // Before every event of the shipped content lock.
  harness::GameHarness::Options options;
  options.deviceStart = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};
  harness::GameHarness h(options);
  BootToHome(h);
  ASSERT_TRUE(h.Tap("HomeCanvas/AdjustmentButton"));
  h.StepSeconds(1.0);  // the filters have come out from behind the need bars
  RoomAdjustmentController* panel = RoomAdjustmentController::ActiveInstance.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/Filters/Filter13"));
  EXPECT_EQ(ShownSkins(*panel), (std::vector<int>{5, 22, 24})) << "event skin 66 is not offered";
  EquipmentManager::UnlockRoomSkin(66);
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/Filters/Filter14"));
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/Filters/Filter13"));
  EXPECT_EQ(ShownSkins(*panel), (std::vector<int>{5, 22, 24, 66})) << "an owned event skin is";
  EXPECT_EQ(panel->CentreItem()->skinTSV.skin_id, 5) << "the carousel opens on the equipped skin";
}

TEST(RoomDecoration, AnUnknownSkinShowsTheErrorModelWithOneLogLine) {
  harness::GameHarness h;
  BootToHome(h);
  EnvironmentController* environment = EnvironmentController::Instance();
  ASSERT_NE(environment, nullptr);
  Environment::AdjustableRoomSkin* fridge = environment->FindAdjustable(RoomSkinType::KITCHEN_FRIDGE);
  ASSERT_NE(fridge, nullptr);
  engine::LogCapture log;
  environment->PreviewRoomSkins(RoomType::KITCHEN, RoomSkinType::KITCHEN_FRIDGE, 99);
  environment->PreviewRoomSkins(RoomType::KITCHEN, RoomSkinType::KITCHEN_FRIDGE, 99);
  EXPECT_TRUE(fridge->showsError());
  EXPECT_EQ(fridge->skinModel->modelId, Environment::AdjustableRoomSkin::kErrorModel);
  EXPECT_EQ(log.Count("[AdjustableRoomSkin] Slot 15 has no skin 99: the error model shows"), 1u);
  environment->RefreshRoomSkins(RoomType::KITCHEN);
  EXPECT_FALSE(fridge->showsError());

  // A carousel item whose mini picture the registry lacks shows the error
  // picture; the registry's own line is the only one.
  auto* panel = engine::FindObjectOfType<RoomAdjustmentController>(true);
  ASSERT_NE(panel, nullptr);
  RoomAdjustmentItem* item = panel->skinItemList.front().get();
  room_skin_tsv row = item->skinTSV;
  row.sprite_id = 99;
  log.Clear();
  item->Init(row);
  EXPECT_EQ(item->skinSprite->sprite, RoomAdjustmentItem::kErrorPicture);
  EXPECT_EQ(log.Lines().size(), 1u);
}
