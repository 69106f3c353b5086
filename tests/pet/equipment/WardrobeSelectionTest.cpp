// The wardrobe's rules on a small inventory: which entries each filter lists,
// the page a tap centres, the action shown for the centred entry, auto-equip
// and the gearscore preview, and a type without a slot refused once.
#include <gtest/gtest.h>

#include "pet/equipment/EquipmentSelectionController.h"
#include "platform/engine/Log.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;
using namespace UI::Equipment;

namespace {

// A carousel that only keeps its page.
using TestPages = TestCarousel<2>;

class WardrobeSelection : public PetWorld {
 protected:
  WardrobeSelection() : PetWorld({.species = true, .needs = true, .inventory = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    // Two more torso items for auto-equip, and a head item sold for soft only.
    for (auto [id, score] : {std::pair{6, 5.0f}, std::pair{7, 8.0f}}) {
      item_tsv r;
      r.item_id = id;
      r.item_type = ItemType::TORSO;
      r.item_gearscore = score;
      r.item_shard_cost = 10;
      tables->items.push_back(r);
    }
    for (auto& r : tables->items)
      if (r.item_id == 5) {
        r.item_hard_cost = 0;
        r.item_soft_cost = 500;
      }
    tables->BuildIndices();
    inventory = StartInventory();
    NewGameDinos();
    for (auto& d : GameData::dinoData()) Hatched(d);
    StartDinos()->InitActiveHero();
    ASSERT_NE(ActiveDino::dino(), nullptr);

    RegisterEquipmentItemTemplate();
    engine::SceneObject* root = engine::SceneObject::Create("Wardrobe");
    pages = root->AddComponent<TestPages>();
    tab = engine::SceneObject::Create("Tab")->AddComponent<EquipmentModeButton>();
    controller = root->AddComponent<EquipmentSelectionController>();
    engine::SceneObject* content = engine::SceneObject::Create("Content", root);
    for (int i = 0; i < 2; ++i) engine::SceneObject::Create("Filler", content);
    empty = engine::Instantiate(kEquipmentItemTemplate, content)->GetComponent<EquipmentItem>();
    for (int i = 0; i < 2; ++i) engine::SceneObject::Create("Filler", content);
    engine::SceneObject* bar = engine::SceneObject::Create("ActionBar");
    controller->bttnItemSelect = engine::SceneObject::Create("Select", bar);
    controller->bttnItemUnselect = engine::SceneObject::Create("Unselect", bar);
    controller->bttnItemBuy = engine::SceneObject::Create("Buy", bar);
    controller->bttnItemShards = engine::SceneObject::Create("Shards", bar);
    controller->bttnItemBuyLabel = controller->bttnItemBuy->AddComponent<ui::Text>();
    controller->bttnItemShardsLabel = controller->bttnItemShards->AddComponent<ui::Text>();
    controller->bttnItemShardsFill = engine::SceneObject::Create("Fill", bar)->AddComponent<ui::Image>();
    controller->equipmentListObject = content;
    controller->equipmentItemTemplate = empty;
    controller->_itemView = pages;
    controller->HardRefreshItemList();
    Run(0.25);  // the controller starts: it follows the carousel's page from here
  }

  void Mode(EquipmentMode mode) { tab->equipmentMode = mode; }
  template <class Filter, class Type>
  Filter* MakeFilter(Type type) {
    auto* f = engine::SceneObject::Create("Filter")->AddComponent<Filter>();
    f->type = type;
    Filter::selectedFilterBttn = f;
    return f;
  }
  EquipmentItem* Entry(int id, bool emote = false) {
    for (const auto& ref : controller->equipmentItemList)
      if (EquipmentItem* e = ref.get();
          e && (emote ? e->emote && e->emote->id() == id : e->item && e->item->id() == id))
        return e;
    return nullptr;
  }

  EquipmentManager* inventory = nullptr;
  TestPages* pages = nullptr;
  EquipmentModeButton* tab = nullptr;
  EquipmentSelectionController* controller = nullptr;
  EquipmentItem* empty = nullptr;
};

}  // namespace

TEST_F(WardrobeSelection, FiltersListTheirEntriesAndTapsCentreByThePageRule) {
  // NONE lists exactly the locked items with enough shards, without the empty slot.
  inventory->AddItemShards(0, 10);
  inventory->AddItemShards(3, 10);
  inventory->UnlockItem(3);
  controller->FilterEquipment(*MakeFilter<ItemFilterButton>(ItemType::NONE));
  std::vector<int> shown;
  for (const auto& e : controller->equipmentItemList)
    if (e->gameObject().activeSelf()) shown.push_back(e->item ? e->item->id() : 100 + e->emote->id());
  EXPECT_EQ(shown, std::vector<int>{0});
  EXPECT_FALSE(empty->gameObject().activeSelf());
  EXPECT_EQ(pages->page, 2);

  // NORMAL, HEAD: the empty slot shows (page 2), then items 0 and 5.
  controller->FilterEquipment(*MakeFilter<ItemFilterButton>(ItemType::HEAD));
  EXPECT_EQ(pages->page, 2) << "an empty slot is where the jump stays";
  Entry(5)->OnPointerClick();
  EXPECT_EQ(pages->page, 4);
  empty->OnPointerClick();
  EXPECT_EQ(pages->page, 2);

  // EMOTE, WIN: no empty slot; the second shown emote is page 3.
  Mode(EquipmentMode::EMOTE);
  inventory->AddEmoteShards(13, 5);  // an event emote shows once its shards are in
  controller->FilterEquipment(*MakeFilter<EmoteFilterButton>(EmoteType::WIN));
  Entry(13, true)->OnPointerClick();
  EXPECT_EQ(pages->page, 3);
  EXPECT_EQ(controller->CenteredEntry(), Entry(13, true));
}

TEST_F(WardrobeSelection, TheCentredEntryShowsShardsOrItsPrice) {
  controller->FilterEquipment(*MakeFilter<ItemFilterButton>(ItemType::HEAD));
  inventory->AddItemShards(0, 3);
  pages->SetPage(controller->PageOf(*Entry(0)));
  EXPECT_TRUE(controller->bttnItemShards->activeSelf());
  EXPECT_FLOAT_EQ(controller->bttnItemShardsFill->fillAmount, 0.3f);
  EXPECT_EQ(controller->bttnItemShardsLabel->text, "3/10");
  inventory->AddItemShards(5, 10);
  pages->SetPage(controller->PageOf(*Entry(5)));
  EXPECT_FALSE(controller->bttnItemShards->activeSelf());
  ASSERT_TRUE(controller->bttnItemBuy->activeSelf());
  EXPECT_EQ(controller->bttnItemBuyLabel->text, "<sprite name=\"soft_icon\"> 500");
}

TEST_F(WardrobeSelection, AutoEquipTakesTheBestUnlockedGearPerSlot) {
  Mode(EquipmentMode::BATTLE);
  inventory->UnlockItem(6);
  inventory->UnlockItem(7);
  ActiveDino::EquipBattleItem(inventory->GetItem(3));
  inventory->UnlockItem(1);  // premium torso, gearscore 11, beats both
  controller->BttnAutoEquip();
  const auto& gear = ActiveDino::dinoData()->equippedBattleItems;
  ASSERT_EQ(gear.size(), 4u);
  EXPECT_EQ(gear[1], 1);
  EXPECT_EQ(gear[3], 3) << "a slot without a better candidate keeps its gear";
  EXPECT_EQ(gear[0], -1) << "no unlocked head item";

  // Without the premium torso the 8 beats the 5.
  GameData::equipmentData().GetItemData(1).unlocked = false;
  ActiveDino::UnequipBattleItem(ItemType::TORSO);
  controller->BttnAutoEquip();
  EXPECT_EQ(ActiveDino::dinoData()->equippedBattleItems[1], 7);
}

// The weapon type has no slot in the four-slot lists: refused, one line each.
TEST_F(WardrobeSelection, ATypeWithoutASlotIsRefusedWithOneLogLine) {
  Mode(EquipmentMode::BATTLE);
  auto* panel = engine::SceneObject::Create("Gearscore")->AddComponent<GearscorePanel>();
  const float current = ActiveDino::dino()->gearscore();
  auto weapon = inventory->GetItem(4);
  ASSERT_EQ(weapon->type(), ItemType::WEAPON);
  engine::LogCapture log;
  panel->Refresh(weapon);
  EXPECT_FLOAT_EQ(panel->preview_gearscore, current);
  EXPECT_EQ(log.Count("[GearscorePanel] Item 4 of type 4 has no slot"), 1u);
  panel->Refresh(static_cast<int>(ItemType::WEAPON), -1);
  EXPECT_EQ(log.Lines().size(), 2u);
  inventory->UnlockItem(4);
  ActiveDino::EquipBattleItem(weapon);
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(ActiveDino::dinoData()->equippedBattleItems.size(), 4u);

  // An item of a real slot previews its own bonus.
  panel->Refresh(inventory->GetItem(0));
  EXPECT_FLOAT_EQ(panel->preview_gearscore, current + 10.0f);
}
