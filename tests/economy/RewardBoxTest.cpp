#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "economy/RewardBox.h"
#include "foundation/tables/TSV.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

class RewardBoxTest : public testsupport::SteppedEngineTest {
 protected:
  void SetUp() override {
    SteppedEngineTest::SetUp();
    auto data = std::make_shared<DataTSV>();
    room_skin_tsv wall;
    wall.skin_id = 3;
    wall.skin_type = static_cast<RoomSkinType>(11);
    room_skin_tsv chair;
    chair.skin_id = 4;
    chair.skin_type = static_cast<RoomSkinType>(15);
    data->room_skins = {wall, chair};
    data->room_skins.Reindex();
    TSV::SetData(data);
    engine::SceneObject* root = ui::CreateUiObject("RewardBox", nullptr);
    box = root->AddComponent<RewardBox>();
    box->itemImage = ui::CreateUiObject("Item", root)->AddComponent<ui::Image>();
    box->amountBox = ui::CreateUiObject("AmountBox", root);
    box->amountLabel = ui::CreateUiObject("Amount", box->amountBox.get())->AddComponent<ui::Text>();
    box->claimedBox = ui::CreateUiObject("Claimed", root);
    box->rarityIcon = ui::CreateUiObject("Rarity", root)->AddComponent<ui::Image>();
    engine::SceneObject* badge = ui::CreateUiObject("Badge", root);
    box->eggTypeSprite = ui::CreateUiObject("EggType", badge)->AddComponent<ui::Image>();
  }
  void TearDown() override {
    TSV::SetData(std::make_shared<DataTSV>());
    SteppedEngineTest::TearDown();
  }
  bool LabelShown() const { return box->amountBox->activeSelf(); }
  bool BadgeShown() const { return box->eggTypeSprite->gameObject().parent()->activeSelf(); }
  RewardBox* box = nullptr;
};

}  // namespace

TEST_F(RewardBoxTest, ChoosesLayoutAndLabelPerReward) {
  struct Row {
    const char* name;
    std::function<void(RewardBox&)> set;
    bool small;
    bool label;
    std::string text;
    bool badge;
  };
  const std::vector<Row> rows = {
      {"soft 0 keeps its label", [](RewardBox& b) { b.SetCurrencyReward(0, CurrencyType::SOFT); }, true, true, "0",
       false},
      {"one chest: big egg", [](RewardBox& b) { b.SetChestReward(2, 1); }, false, false, "", true},
      {"no chest: big egg", [](RewardBox& b) { b.SetChestReward(2, 0); }, false, false, "", true},
      {"three chests: small with count", [](RewardBox& b) { b.SetChestReward(2, 3); }, true, true, "x3", true},
      {"chest with amount always counts", [](RewardBox& b) { b.SetChestRewardWithAmount(2, 1); }, true, true, "x1",
       true},
      {"999 shards", [](RewardBox& b) { b.SetItemReward(1, 999); }, true, true, "999 <sprite name=\"shard_icon\">",
       false},
      {"1000 shards: the whole item", [](RewardBox& b) { b.SetItemReward(1, 1000); }, false, false, "", false},
      {"emote shards", [](RewardBox& b) { b.SetEmoteReward(1, 5); }, true, true, "5 <sprite name=\"shard_icon\">",
       false},
      {"whole emote", [](RewardBox& b) { b.SetEmoteReward(1, 1500); }, false, false, "", false},
      {"wall skin names its room", [](RewardBox& b) { b.SetRoomSkinReward(3); }, true, true, "", false},
      {"room object skin: big", [](RewardBox& b) { b.SetRoomSkinReward(4); }, false, false, "", false},
      {"food", [](RewardBox& b) { b.SetConsumableFoodReward(1, 4); }, true, true, "4", false},
      {"bath", [](RewardBox& b) { b.SetConsumableBathReward(1, 2); }, true, true, "2", false},
      {"power-up", [](RewardBox& b) { b.SetPowerupReward(0, 3); }, true, true, "3", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.set(*box);
    EXPECT_EQ(box->smallLayout(), r.small);
    EXPECT_EQ(LabelShown(), r.label);
    if (r.label && !r.text.empty()) {
      EXPECT_EQ(box->amountLabel->text, r.text);
    }
    EXPECT_EQ(BadgeShown(), r.badge);
  }
}

TEST_F(RewardBoxTest, ClaimedMarkOutlivesSetters) {
  box->RewardClaimed(true);
  box->SetItemReward(1, 3);
  EXPECT_TRUE(box->claimedBox->activeSelf());
  box->RewardClaimed(false);
  EXPECT_FALSE(box->claimedBox->activeSelf());
}
