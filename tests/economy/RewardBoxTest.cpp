/*
 * Checks what a reward box shows for each kind of reward: the small or big layout, the amount
 * label, the egg badge and where the picture sits. A test calls a setter on a box built with its
 * parts and then reads the state of the child objects. One box is often reused for several
 * rewards, so a setter must also undo what the one before it showed. The claimed mark stands apart
 * from this and changes only through its own call.
 */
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
    // The rows are indexed after they are assigned, so that the skin rewards can find skins 3 and
    // 4 by id.
    data->room_skins.Reindex();
    TSV::SetData(data);
    box = MakeBox({220.0f, 260.0f});
  }
  // A box with the parts the game's boxes have, the popups' size unless told.
  static RewardBox* MakeBox(glm::vec2 size) {
    engine::SceneObject* root = ui::CreateUiObject("RewardBox", nullptr);
    ui::GetRectTransform(root)->SetSizeDelta(size);
    return RewardBox::AddWithParts(root);
  }
  // The picture's rect in the box's own space, from the box's bottom left.
  ui::Rect PictureInBox() const {
    ui::RectTransform* item = ui::RectTransform::Of(&box->itemImage->gameObject());
    ui::RectTransform* root = ui::RectTransform::Of(&box->gameObject());
    // The item's local position plus its rect's corner gives the picture's corner measured from
    // the box's pivot; subtracting the box's own corner moves the origin to its bottom left. A
    // local position is relative to the parent, so this holds for a picture placed directly under
    // the box.
    const glm::vec2 origin = root->rect().min();
    ui::Rect r = item->rect();
    const glm::vec3 at = item->localPosition();
    return {at.x + r.x - origin.x, at.y + r.y - origin.y, r.width, r.height};
  }
  void TearDown() override {
    TSV::SetData(std::make_shared<DataTSV>());
    SteppedEngineTest::TearDown();
  }
  bool LabelShown() const { return box->amountBox->activeSelf(); }
  // The badge is switched through the sprite's parent, so the sprite's own flag would not tell
  // whether it shows.
  bool BadgeShown() const { return box->eggTypeSprite->gameObject().parent()->activeSelf(); }
  RewardBox* box = nullptr;
};

}  // namespace

TEST_F(RewardBoxTest, ChoosesLayoutAndLabelPerReward) {
  // An empty text means that the label's wording is not compared, as for the wall skin, where only
  // its presence matters.
  struct Row {
    const char* name;
    std::function<void(RewardBox&)> set;
    bool small;
    bool label;
    std::string text;
    bool badge;
  };
  // The rows run in order on one box, so their neighbours matter: the 999 shards follow the chests
  // and must hide the badge, and 1000 shards follow 999 and must drop the label. The pairs 999 and
  // 1000, and one and three chests, stand on either side of a change of layout.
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
    // Clearing hides the badge, never the box or its picture.
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_TRUE(box->itemImage->gameObject().activeSelf());
  }
}

// The picture is inset from the box's edges: in the small layout the label
// keeps the bottom, in the big one the picture takes the whole box.
TEST_F(RewardBoxTest, PictureIsInsetFromTheBox) {
  box->SetItemReward(1, 5);
  // In a box of 220 x 260 this leaves 20 at each side, 100 below for the label and 25 above: 260 -
  // 100 - 135 = 25.
  EXPECT_EQ(PictureInBox(), (ui::Rect{20.0f, 100.0f, 180.0f, 135.0f}));
  box->SetItemReward(1, 1000);
  // The sides stay as they were, but the bottom inset falls to 25, so the height grows to 260 - 25
  // - 25 = 210.
  EXPECT_EQ(PictureInBox(), (ui::Rect{20.0f, 25.0f, 180.0f, 210.0f}));
  // The offsets are left, bottom, right and top: 220 - 0 - 30 = 190 wide and 260 - 10 - 40 = 210
  // high.
  box->SetItemImageOffset(0.0f, 10.0f, 30.0f, 40.0f);
  EXPECT_EQ(PictureInBox(), (ui::Rect{0.0f, 10.0f, 190.0f, 210.0f}));
  // A season-pass row's box keeps a picture of its own proportions.
  box = MakeBox({180.0f, 180.0f});
  box->SetItemReward(1, 5);
  EXPECT_GT(PictureInBox().width, 100.0f);
  EXPECT_GT(PictureInBox().height, 50.0f);
  box->SetChestReward(2, 1);
  // Insets of 25 above and below, as in the larger box, would leave only 180 - 50 = 130, so this
  // fails unless the insets shrink with the box.
  EXPECT_GT(PictureInBox().height, 140.0f);
}

TEST_F(RewardBoxTest, ClaimedMarkOutlivesSetters) {
  // The mark is set before the reward, so a setter that reset the whole box would lose it.
  box->RewardClaimed(true);
  box->SetItemReward(1, 3);
  EXPECT_TRUE(box->claimedBox->activeSelf());
  box->RewardClaimed(false);
  EXPECT_FALSE(box->claimedBox->activeSelf());
}
