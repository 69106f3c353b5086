// The wardrobe as a player meets it: opened from the playroom through the
// home's screen switching, a locked item with enough shards is centred,
// bought and put on; the model and the saved record follow; BATTLE mode
// previews the gearscore and auto-equips; too little currency asks for the
// warning and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "home/dino/EquipmentScreen.h"
#include "home/shell/MenuController.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/equipment/EquipmentSelectionController.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiFind.h"
#include "tests/home/popups/TestPopups.h"
#include "platform/ui/Reach.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"

using UI::Equipment::EquipmentItem;
using UI::Equipment::EquipmentSelectionController;

namespace {

constexpr const char* kWardrobe = "HomeCanvas/Screens/Equipment/";

using WarnPopup = scenario::RecordingWarnPopup;

std::set<std::string> HiddenParts() {
  std::set<std::string> hidden;
  DinoAvatarBody* body = HomeDinoAvatarController::Instance()->currentAvatar.get();
  if (!body) return hidden;
  for (const auto& part : body->bodyParts)
    if (part && !part->activeSelf()) hidden.insert(part->name());
  return hidden;
}

bool Shows(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

class Wardrobe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
    WarnPopup::Register();
    WarnPopup::Forget();
    dino = scenario::HatchedActiveDino(h);
    ASSERT_NE(dino, nullptr);
    inventory = EquipmentManager::Instance();
    shop = ShopManager::Instance();
  }

  // Through the home's own switching: the playroom, then its wardrobe door.
  void OpenWardrobe() {
    MenuController::Instance()->OpenPlayroomScreen();
    h.Step();
    ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/WardrobeButton"));
    h.Step(2);
    h.StepSeconds(0.6);  // the close button has slid in
    wardrobe = EquipmentSelectionController::Instance();
    ASSERT_NE(wardrobe, nullptr);
    ASSERT_TRUE(wardrobe->gameObject().activeInHierarchy());
  }

  EquipmentItem* EntryOf(int itemID) {
    for (const auto& ref : wardrobe->equipmentItemList)
      if (EquipmentItem* e = ref.get(); e && e->item && e->item->id() == itemID) return e;
    return nullptr;
  }

  // As a finger: the carousel is swiped towards the entry until the entry is
  // in view, then the entry is tapped.
  void Centre(EquipmentItem* entry) {
    ASSERT_NE(entry, nullptr);
    const std::string list = std::string(kWardrobe) + "ItemList/EquipmentList";
    for (int swipe = 0; swipe < 12 && !ui::TapReach(&entry->gameObject()); ++swipe) {
      const ui::Rect view = ui::RectTransform::Of(ui::FindByPath(list))->screenRect();
      const float off = view.center().x - ui::RectTransform::Of(&entry->gameObject())->screenRect().center().x;
      ASSERT_TRUE(h.Drag(list, {std::clamp(0.5f * off, -250.0f, 250.0f), 0.0f}));
      h.StepSeconds(0.6);  // the carousel snaps to a page
    }
    ASSERT_TRUE(h.Tap(&entry->gameObject()));
    ASSERT_EQ(wardrobe->CenteredEntry(), entry);
  }

  void SetBalance(CurrencyType currency, int amount) {
    const int now = shop->GetBalance(currency);
    if (now > amount) shop->DebitBalance(now - amount, currency);
    if (now < amount) shop->CreditBalance(amount - now, currency);
  }

  harness::GameHarness h;
  Dedu* dino = nullptr;
  EquipmentManager* inventory = nullptr;
  ShopManager* shop = nullptr;
  EquipmentSelectionController* wardrobe = nullptr;
};

// The head item the test dresses: 150 shards, 100 hard, gearscore 25.
constexpr int kHead = 12;
// A dearer head item: 400 shards, 250 hard.
constexpr int kDearHead = 20;

}  // namespace

TEST_F(Wardrobe, UnlockSelectDressAndSaveThenBattleGearscoreAndAutoEquip) {
  inventory->AddItemShards(kHead, inventory->GetItem(kHead)->shardsCost());
  ASSERT_TRUE(inventory->GetItem(kHead)->HasAlert());
  SetBalance(CurrencyType::HARD, 100);
  OpenWardrobe();
  EXPECT_FALSE(Shows(wardrobe->itemSelection)) << "nothing listed before a filter";
  EXPECT_FALSE(ui::FindByPath(std::string(kWardrobe) + "Bttns/Battle")) << "the BATTLE tab is hidden";
  EXPECT_FALSE(ui::TapReach(ui::FindByPath(std::string(kWardrobe) + "GearscorePanel/Auto")))
      << "auto-equip waits past the edge outside BATTLE";

  // The ready-to-unlock filter lists it alone, without the empty-slot entry.
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ItemFilters/None"));
  h.Step();
  EquipmentItem* entry = EntryOf(kHead);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->gameObject().activeSelf());
  EXPECT_FALSE(wardrobe->equipmentItemTemplate->gameObject().activeSelf());
  int shown = 0;
  for (const auto& e : wardrobe->equipmentItemList) shown += e->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);

  // Centring it shows the price and clears its alert.
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ItemFilters/Head"));
  h.Step();
  Centre(entry);
  EXPECT_TRUE(Shows(wardrobe->bttnItemBuy));
  EXPECT_FALSE(Shows(wardrobe->bttnItemSelect));
  EXPECT_EQ(wardrobe->bttnItemBuyLabel->text, "<sprite name=\"hard_icon\"> 100");
  EXPECT_FALSE(inventory->GetItem(kHead)->HasAlert());
  EXPECT_FALSE(entry->alertIcon->activeSelf());

  // Buying unlocks it, debits once and keeps the shards.
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ActionBar/BuyButton"));
  EXPECT_TRUE(inventory->IsItemUnlocked(kHead));
  EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), 0);
  EXPECT_EQ(inventory->GetItem(kHead)->shardsOwned(), 150);
  EXPECT_TRUE(Shows(wardrobe->bttnItemSelect));

  // Selecting it dresses the dino: the record's head slot, the model's
  // hidden parts as the avatar table has them for this item.
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ActionBar/SelectButton"));
  EXPECT_EQ(dino->data().equippedItems.size(), 4u);
  EXPECT_EQ(dino->data().equippedItems[0], kHead);
  EXPECT_FALSE(Shows(wardrobe->bttnItemSelect));
  EXPECT_EQ(entry->background->sprite, entry->selectedSprite);
  const std::vector<std::set<std::string>> hiddenBySpecies = {
      {"bodyHead_spike1", "bodyHead_spike2"}, {"bodyHead_spike"}, {"bodyCrown"}};
  EXPECT_EQ(HiddenParts(), hiddenBySpecies.at(static_cast<size_t>(dino->dinoType())));
  // The empty-slot entry takes it off again and the bare head shows.
  Centre(wardrobe->equipmentItemTemplate.get());
  ASSERT_TRUE(Shows(wardrobe->bttnItemSelect));
  EXPECT_TRUE(HiddenParts().empty()) << "the preview shows the slot empty";
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ActionBar/SelectButton"));
  EXPECT_EQ(dino->data().equippedItems[0], -1);

  // BATTLE: its tab shows first, as the screen hides it on opening.
  auto* screen = UI::Screens::EquipmentScreen::Instance();
  screen->battleModeBttn->gameObject().SetActive(true);
  h.Step();
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "Bttns/Battle"));
  ASSERT_TRUE(EquipmentSelectionController::IsBattleMode());
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ItemFilters/Head"));
  h.Step();
  const float before = dino->gearscore();
  Centre(entry);
  EXPECT_FLOAT_EQ(screen->gearscorePanel->preview_gearscore, before + 25.0f);
  EXPECT_EQ(screen->gearscorePanel->gearscoreLabel->color, UI::Equipment::GearscorePanel::kGreen);
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ActionBar/SelectButton"));
  EXPECT_FLOAT_EQ(dino->gearscore(), before + 25.0f);
  EXPECT_EQ(dino->data().equippedBattleItems[0], kHead);
  EXPECT_EQ(dino->data().equippedItems[0], -1) << "battle gear is not clothing";

  // Auto-equip: the best unlocked gear of each slot; slots without any keep theirs.
  inventory->UnlockItem(kDearHead);
  inventory->UnlockItem(1);  // a premium torso, gearscore 10
  dino->data().equippedBattleItems[3] = -1;
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "GearscorePanel/Auto"));
  EXPECT_EQ(dino->data().equippedBattleItems[0], kDearHead);
  EXPECT_EQ(dino->data().equippedBattleItems[1], 1);
  EXPECT_EQ(dino->data().equippedBattleItems.size(), 4u);

  // The save keeps four entries per list.
  const int id = dino->ID();
  const std::vector<int> battle = dino->data().equippedBattleItems;
  h.Stop();
  const nlohmann::json saved = h.ReadSaveJson();
  ASSERT_TRUE(saved.is_object());
  bool found = false;
  for (const auto& d : saved["dinoData"])
    if (d["ID"] == id) {
      found = true;
      EXPECT_EQ(d["equippedItems"], nlohmann::json({-1, -1, -1, -1}));
      EXPECT_EQ(d["equippedBattleItems"], nlohmann::json(battle));
    }
  EXPECT_TRUE(found);
}

TEST_F(Wardrobe, TooLittleCurrencyAsksForTheWarningAndChangesNothing) {
  inventory->AddItemShards(kDearHead, inventory->GetItem(kDearHead)->shardsCost());
  SetBalance(CurrencyType::HARD, 249);
  OpenWardrobe();
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ItemFilters/Head"));
  h.Step();
  Centre(EntryOf(kDearHead));
  ASSERT_TRUE(Shows(wardrobe->bttnItemBuy));
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "ActionBar/BuyButton"));
  h.Step();
  EXPECT_EQ(WarnPopup::asked(), (std::vector<std::pair<int, int>>{{250, static_cast<int>(CurrencyType::HARD)}}));
  EXPECT_FALSE(inventory->IsItemUnlocked(kDearHead));
  EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), 249);
  EXPECT_TRUE(Shows(wardrobe->bttnItemBuy));

  ASSERT_TRUE(scenario::TapToClose(h, *UI::Popups::PopupManager::Instance()->ActivePopup()));
  h.Step(2);

  // A locked item short of shards shows its progress instead.
  inventory->AddItemShards(8, 15);
  Centre(EntryOf(8));
  EXPECT_TRUE(Shows(wardrobe->bttnItemShards));
  EXPECT_FLOAT_EQ(wardrobe->bttnItemShardsFill->fillAmount, 0.3f);
  EXPECT_EQ(wardrobe->bttnItemShardsLabel->text, "15/50");
}

// Leaving in BATTLE mode: the next opening is NORMAL with the panel hidden.
TEST_F(Wardrobe, ReopeningAfterBattleFallsBackToNormal) {
  OpenWardrobe();
  auto* screen = UI::Screens::EquipmentScreen::Instance();
  screen->battleModeBttn->gameObject().SetActive(true);
  h.Step();
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "Bttns/Battle"));
  ASSERT_TRUE(screen->gearscorePanel->IsShown);
  ASSERT_TRUE(h.Tap(std::string(kWardrobe) + "Bttns/CloseButton"));
  EXPECT_EQ(MenuController::Instance()->currentActiveScreenType(), UI::Screens::ScreenType::PLAYROOM);
  OpenWardrobe();
  EXPECT_TRUE(EquipmentSelectionController::IsNormalMode());
  EXPECT_FALSE(screen->gearscorePanel->IsShown);
  EXPECT_FALSE(screen->gearscorePanel->gameObject().activeSelf());
}

// At the phone's size in BATTLE mode with a filter chosen, the gearscore
// panel and its auto-equip button, the tabs, the filters and the home's
// chrome around them (the top bar's shop button and its pass and offer
// icons, the need buttons) lie apart, and a finger reaches every control.
TEST_F(Wardrobe, AtPhoneSizeTheBattleModesPanelTabsAndFiltersLieClearOfTheChrome) {
  scenario::ScreenSize phone(540, 960);
  OpenWardrobe();
  auto* screen = UI::Screens::EquipmentScreen::Instance();
  // Set-up: the tab the screen hides on opening, shown as a tutorial shows it.
  screen->battleModeBttn->gameObject().SetActive(true);
  h.Step();
  const std::string w = kWardrobe;
  ASSERT_TRUE(h.Tap(w + "Bttns/Battle"));
  ASSERT_TRUE(h.Tap(w + "ItemFilters/Head"));
  h.StepSeconds(1.5);  // the panel, the tabs and the filters have come to rest
  ASSERT_TRUE(screen->gearscorePanel->IsShown);
  ASSERT_TRUE(Shows(wardrobe->itemSelection));

  const std::vector<std::string> controls = {
      w + "GearscorePanel/Auto", w + "Bttns/Normal", w + "Bttns/Emote", w + "Bttns/Battle", w + "Bttns/CloseButton",
      w + "ShopButton", w + "ItemFilters/None", w + "ItemFilters/Head", w + "ItemFilters/Torso",
      w + "ItemFilters/Legs", w + "ItemFilters/Feet", "HomeCanvas/TopMenu/Layout0/ShopButton",
      "HomeCanvas/NeedBars/EnergyButton", "HomeCanvas/NeedBars/HygieneButton",
      "HomeCanvas/NeedBars/StarvationButton", "HomeCanvas/NeedBars/MoodButton/Bar"};
  for (const std::string& c : controls) EXPECT_EQ(ui::TapReach(ui::FindByPath(c)).why, "") << c;

  // Pictures that take no tap count too: a control over them hides them.
  std::vector<std::string> pieces = controls;
  for (const char* extra : {"GearscorePanel", "ItemList/EquipmentList"}) pieces.push_back(w + extra);
  for (const char* icon : {"PassIcon", "OfferIcon"}) pieces.push_back(std::string("HomeCanvas/TopMenu/Layout0/") + icon);
  const float slack = 0.5f;  // rounding of the scaled layout
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      engine::SceneObject *a = ui::FindByPath(pieces[i]), *b = ui::FindByPath(pieces[j]);
      ASSERT_TRUE(a && b) << pieces[i] << " / " << pieces[j];
      const ui::Rect ra = ui::RectTransform::Of(a)->screenRect(), rb = ui::RectTransform::Of(b)->screenRect();
      const bool apart = ra.xMax() <= rb.x + slack || rb.xMax() <= ra.x + slack || ra.yMax() <= rb.y + slack ||
                         rb.yMax() <= ra.y + slack;
      EXPECT_TRUE(apart) << pieces[i] << " overlaps " << pieces[j];
    }
}
