// The tutorial's clothes chest on the real home, over a small item table
// made for the case: two set-2 items for each of the head, legs and feet,
// and two that must never be drawn (a set-2 torso, a set-1 head). Its
// shards are granted at set-up; the chest cracks in four taps, the rewards
// are revealed one per tap, and no chest leaves the inventory.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "economy/RewardBox.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tutorial/ContentTutorialController.h"
#include "tutorial/PopupTutorialClothesChest.h"

namespace {

using Tutorial::PopupTutorialClothesChest;

struct Row {
  ItemType type;
  int set;
};

class ClothesChest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
    engine::Random::InitState(51);
  }

  // The table's first rows, retyped: real item ids, so the inventory and
  // the widgets know them.
  void UseItems(const std::vector<Row>& rows) {
    auto tables = std::make_shared<DataTSV>(TSV::Data());
    ASSERT_GE(tables->items.size(), rows.size());
    tables->items.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      tables->items[i].item_type = rows[i].type;
      tables->items[i].item_set = rows[i].set;
    }
    tables->items.Reindex();
    // Live items point into the loaded rows: keep those alive for the process.
    static std::vector<std::shared_ptr<const DataTSV>> retired;
    retired.push_back(TSV::Instance()->tsvAsset);
    TSV::Instance()->tsvAsset = tables;
  }

  const item_tsv& Item(int id) const { return *TSV::Data().items.Find(id); }
  static int Shards(int id) { return GameData::equipmentData().GetItemData(id).shards; }

  // Made from the content tutorial's template field under the home's popup
  // factory, as the tutorial makes it. With the tutorials behind, the
  // tutorial object leads nowhere and is only read.
  PopupTutorialClothesChest* Create() {
    engine::SceneObject* tutorial = engine::Instantiate("TutorialContent");
    auto* content = tutorial ? tutorial->GetComponent<Tutorial::ContentTutorialController>() : nullptr;
    EXPECT_NE(content, nullptr);
    const std::string name = content ? content->tutorialClothesChestPopup : "";
    if (tutorial) engine::Destroy(tutorial);
    engine::SceneObject* o = engine::Instantiate(name, &MenuPopupController::Instance()->gameObject());
    return o ? o->GetComponent<PopupTutorialClothesChest>() : nullptr;
  }

  std::vector<RewardBox*> Widgets(PopupTutorialClothesChest* popup) const {
    std::vector<RewardBox*> out;
    for (engine::SceneObject* child : popup->summaryRewardsList->children())
      out.push_back(child->GetComponent<RewardBox>());
    return out;
  }

  harness::GameHarness h;
};

const std::vector<Row> kFixture{{ItemType::HEAD, 2}, {ItemType::LEGS, 2}, {ItemType::FEET, 2},
                                {ItemType::TORSO, 2}, {ItemType::HEAD, 1}, {ItemType::HEAD, 2},
                                {ItemType::LEGS, 2}, {ItemType::FEET, 2}};

}  // namespace

TEST_F(ClothesChest, ThreeSetTwoClothesAreGrantedAtOnceAndRevealedOnePerTap) {
  ASSERT_NO_FATAL_FAILURE(UseItems(kFixture));
  const std::vector<int> chests = GameData::equipmentData().chestList;
  std::vector<int> before;
  for (const item_tsv& row : TSV::Data().items.rows()) before.push_back(Shards(row.item_id));

  PopupTutorialClothesChest* popup = Create();
  ASSERT_NE(popup, nullptr);
  popup->Init();

  // Granted before the popup has opened, one item per slot in slot order.
  const std::vector<int> granted = popup->grantedItems();
  ASSERT_EQ(granted.size(), 3u);
  const ItemType order[] = {ItemType::HEAD, ItemType::LEGS, ItemType::FEET};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Item(granted[i]).item_type, order[i]);
    EXPECT_EQ(Item(granted[i]).item_set, 2);
  }
  const auto& rows = TSV::Data().items.rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool isGranted = std::find(granted.begin(), granted.end(), rows[i].item_id) != granted.end();
    EXPECT_EQ(Shards(rows[i].item_id), before[i] + (isGranted ? 500 : 0)) << rows[i].item_id;
  }
  const std::vector<RewardBox*> widgets = Widgets(popup);
  ASSERT_EQ(widgets.size(), 3u);
  for (RewardBox* w : widgets) {
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->amountLabel->text.find("500"), std::string::npos) << w->amountLabel->text;
  }
  EXPECT_EQ(popup->_rewardsLeft, 3);

  // The queue opens it: four taps on the egg.
  ASSERT_TRUE(h.RunUntil([&] { return popup->isOpen(); }, 120, "the chest popup"));
  EXPECT_EQ(popup->tapsLeftLabel->text, "Taps to open 4");
  EXPECT_EQ(popup->chestAmountLabel->text, "1 <size=60%>x</size>");
  const std::string chestTap = scenario::PathOf(popup->tapToOpenPanel.get()) + "/ChestTap";
  for (int tap = 0; tap < 4; ++tap) {
    EXPECT_FALSE(popup->opened());
    ASSERT_TRUE(h.Tap(chestTap));
  }
  EXPECT_TRUE(popup->opened());
  EXPECT_EQ(popup->tapsLeftLabel->text, "Taps to open 0");

  // The reveal counts down 3, 2, 1; the fourth tap opens the summary.
  const std::string rewardTap = scenario::PathOf(popup->rewardsPanel.get()) + "/RewardTap";
  EXPECT_EQ(popup->rewardsAmountLabel->text, "3");
  for (const char* shown : {"2", "1"}) {
    h.StepSeconds(0.6);
    ASSERT_TRUE(h.Tap(rewardTap));
    EXPECT_EQ(popup->rewardsAmountLabel->text, shown);
  }
  EXPECT_FALSE(popup->inSummary());
  h.StepSeconds(0.6);
  ASSERT_TRUE(h.Tap(rewardTap));
  EXPECT_TRUE(popup->inSummary());
  EXPECT_TRUE(popup->summaryPanel->activeSelf());

  h.StepSeconds(1.0);
  engine::Ref<PopupTutorialClothesChest> alive(popup);
  ASSERT_TRUE(h.Tap(scenario::PathOf(popup->summaryPanel.get()) + "/Close"));
  h.Step(2);
  EXPECT_FALSE(alive) << "closed and destroyed";
  EXPECT_FALSE(UI::Popups::PopupManager::AnyPopupActive());
  EXPECT_EQ(GameData::equipmentData().chestList, chests) << "no chest is taken from the inventory";
}

// A table without a set-2 row for a slot (a downloaded one may lack it):
// nothing for that slot, logged once, instead of shards for an unrelated
// item.
TEST_F(ClothesChest, ASlotWithoutASetTwoItemGrantsNothing) {
  ASSERT_NO_FATAL_FAILURE(UseItems({{ItemType::HEAD, 2}, {ItemType::FEET, 2}, {ItemType::LEGS, 1}, {ItemType::TORSO, 2}}));
  std::vector<int> before;
  for (const item_tsv& row : TSV::Data().items.rows()) before.push_back(Shards(row.item_id));
  engine::LogCapture log;
  PopupTutorialClothesChest* popup = Create();
  ASSERT_NE(popup, nullptr);
  popup->Init();

  const std::vector<int> granted = popup->grantedItems();
  ASSERT_EQ(granted.size(), 2u);
  EXPECT_EQ(Item(granted[0]).item_type, ItemType::HEAD);
  EXPECT_EQ(Item(granted[1]).item_type, ItemType::FEET);
  const auto& rows = TSV::Data().items.rows();
  EXPECT_EQ(Shards(rows[2].item_id), before[2]) << "the set-1 legs get nothing";
  EXPECT_EQ(Shards(rows[3].item_id), before[3]) << "the torso gets nothing";
  size_t lines = 0;
  for (const std::string& line : log.Texts()) lines += line.find("[Tutorial] no item of set 2 for slot") == 0;
  EXPECT_EQ(lines, 1u);
  EXPECT_FALSE(log.ContainsSubstring("GetRandomListItem"));
  EXPECT_EQ(Widgets(popup).size(), 2u);
  EXPECT_EQ(popup->_rewardsLeft, 2);
}
