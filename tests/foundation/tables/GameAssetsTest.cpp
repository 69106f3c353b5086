/*
 * Checks which sprite or model name the static GameAssets getters return for an index, type or id.
 * The fixture creates the engine, hangs a hand-filled asset on a GameAssets component and installs
 * small TSV tables, so a getter may read the asset alone or go through a table row first. One test
 * covers the index rules. Another separates misses that stay quiet, misses that fall back and
 * misses that log an error. The last one adds a second component and asset to see which of them
 * answers.
 */
#include <gtest/gtest.h>

#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Create();
    auto so = std::make_shared<GameAssetsSO>();
    so->itemSpriteList = {"item_0", "item_1"};
    so->foodSpriteList = {"food_0"};
    so->softIcon = "soft";
    so->hardIcon = "hard";
    so->shardIcon = "shard";
    so->softSpriteList = {"soft_pack_0", "soft_pack_1"};
    so->hardSpriteList = {"hard_pack_0"};
    so->eggAvatar = "Egg";
    so->eggSpriteList = {"egg_dino", "egg_chest_a"};
    so->eggTypeSpriteList = {"badge_0"};
    // Nine entries, three per dino type, laid out as type * 3 + age. Type 1 at age 1 therefore
    // reads entry 4, and type 2 at age 2 reads entry 8.
    for (int i = 0; i < 9; ++i) {
      so->dinoAvatarTemplateList.push_back("model_" + std::to_string(i));
      so->dinoAvatarSpriteList.push_back("face_" + std::to_string(i));
    }
    so->rankBadgeSpriteList = {"badge_subway", "badge_match"};
    // Both entries carry the same type and id, so the lookup has to choose between them.
    so->roomSkinMiniSpriteList = {{RoomSkinType::KITCHEN_WALL, 1, "wall_1"}, {RoomSkinType::KITCHEN_WALL, 1, "dup"}};
    auto* object = engine::SceneObject::Create("GameAssets");
    auto* component = object->AddComponent<GameAssets>();
    component->_gameAssets = so;

    auto data = std::make_shared<DataTSV>();
    // Chest 0 keeps its default id and type sprite, and its sprite 1 is valid. Chest 1 is built to
    // miss twice: sprite 7 lies past the two egg sprites, and its type sprite is negative.
    data->chests.resize(2);
    data->chests[0].chest_sprite = 1;
    data->chests[1].chest_id = 1;
    data->chests[1].chest_sprite = 7;
    data->chests[1].chest_type_sprite = -1;
    data->room_skins.resize(1);
    data->room_skins[0].skin_id = 3;
    data->room_skins[0].sprite_id = 1;
    data->room_skins[0].skin_type = RoomSkinType::KITCHEN_WALL;
    // The rows were written straight into the tables, so the indices are built once the ids are
    // final.
    data->BuildIndices();
    TSV::SetData(data);
  }
  // The tables and the resolver are static and would otherwise carry over into the next test.
  void TearDown() override {
    TSV::SetData(nullptr);
    GameAssets::SetDinoResolver(nullptr);
    engine::Engine::Shutdown();
  }
};

TEST_F(Registry, IndexRules) {
  EXPECT_EQ(GameAssets::GetDinoAvatarTemplate(DinoType::BRACHIOSAURUS, 1), "model_4");
  EXPECT_EQ(GameAssets::GetDinoAvatarTemplate(DinoType::TRICERATOPS, 2), "model_8");
  // Age -1 means the egg: every type shares the one egg avatar instead of reading the nine-entry
  // list.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(GameAssets::GetDinoAvatarTemplate(static_cast<DinoType>(t), -1), "Egg");
  EXPECT_EQ(GameAssets::GetDinoAvatarSprite(DinoType::TYRANNOSAURUS, -1), "egg_dino");
  // A negative pack index ends up at the first pack, while an index past the end is an error, as
  // the next test shows.
  EXPECT_EQ(GameAssets::GetCurrencySprite(-3, CurrencyType::SOFT), "soft_pack_0");
  EXPECT_EQ(GameAssets::GetCurrencySprite(1, CurrencyType::SOFT), "soft_pack_1");
  EXPECT_EQ(GameAssets::GetCurrencySprite(CurrencyType::SHARD), "shard");
  EXPECT_EQ(GameAssets::GetRankBadgeSprite(MinigameType::MATCH), "badge_match");
  EXPECT_EQ(GameAssets::GetChestEggSprite(0), "egg_chest_a");
  EXPECT_EQ(GameAssets::GetChestTypeSprite(0), "badge_0");
  EXPECT_EQ(GameAssets::GetRoomSkinMiniSprite(3), "wall_1");  // the first matching entry
  struct Case {
    int powerup, index;
  } powerups[] = {{10, 5}, {11, 6}, {12, 8}, {13, 7}, {21, 1}, {31, 1}, {32, 9}, {0, 0}, {41, 0}, {-1, 0}};
  // Ids without a picture of their own, such as 0, 41 and -1, map to index 0, and several ids may
  // share an index, as 21 and 31 do.
  for (const Case& c : powerups) EXPECT_EQ(GameAssets::GetMinigamePowerupSpriteID(c.powerup), c.index) << c.powerup;
  // The overload taking only a dino id asks this resolver for type and age. Id 2 becomes type 2 at
  // age 0, hence entry 6.
  GameAssets::SetDinoResolver([](int id) -> std::optional<std::pair<DinoType, int>> {
    if (id == 2) return std::make_pair(DinoType::TRICERATOPS, 0);
    return std::nullopt;
  });
  EXPECT_EQ(GameAssets::GetDinoAvatarSprite(2), "face_6");
}

TEST_F(Registry, OutsideTheListsNoneFallbackOrError) {
  engine::LogCapture log;
  // None, quietly.
  EXPECT_EQ(GameAssets::GetItemSprite(-1), "");
  // Index 2 is one past the two-entry list.
  EXPECT_EQ(GameAssets::GetItemSprite(2), "");
  EXPECT_EQ(GameAssets::GetEmoteSprite(0), "");
  EXPECT_EQ(GameAssets::GetCurrencySprite(CurrencyType::NONE), "");
  EXPECT_EQ(GameAssets::GetCurrencySprite(0, CurrencyType::SHARD), "");
  EXPECT_EQ(GameAssets::GetChestEggSprite(1), "");   // sprite index past the list
  EXPECT_EQ(GameAssets::GetChestTypeSprite(1), "");  // negative index
  EXPECT_EQ(GameAssets::GetChestEggSprite(9), "");   // no such chest
  EXPECT_EQ(GameAssets::GetDinoAvatarTemplate(static_cast<DinoType>(3), 0), "");
  // An invalid type is refused even at age -1, so the egg rule does not hide it.
  EXPECT_EQ(GameAssets::GetDinoAvatarSprite(static_cast<DinoType>(-1), -1), "");
  EXPECT_TRUE(log.Lines().empty());
  // The fallback.
  EXPECT_EQ(GameAssets::GetRankBadgeSprite(MinigameType::NONE), "badge_subway");
  EXPECT_EQ(GameAssets::GetRankBadgeSprite(MinigameType::KNIVES), "badge_subway");
  EXPECT_TRUE(log.Lines().empty());
  // Errors: the tables guarantee these indices, so a miss is a data fault.
  EXPECT_EQ(GameAssets::GetFoodSprite(1), "");
  EXPECT_EQ(GameAssets::GetBathSprite(0), "");
  EXPECT_EQ(GameAssets::GetDinoElementSprite(DinoElement::NEUTRAL), "");
  // Powerup 11 maps to index 6, but the fixture leaves the powerup sprite list empty.
  EXPECT_EQ(GameAssets::GetMinigamePowerupSprite(11), "");
  EXPECT_EQ(GameAssets::GetRankMedalSprite(0), "");
  EXPECT_EQ(GameAssets::GetCurrencySprite(1, CurrencyType::HARD), "");
  EXPECT_EQ(GameAssets::GetRoomSkinMiniSprite(RoomSkinType::KITCHEN_WALL, 2), "");
  EXPECT_EQ(GameAssets::GetDinoAvatarSprite(5), "");  // no such dino
  // Eight failing calls, one line each, so a getter that logged twice or stayed silent would
  // change the count.
  EXPECT_EQ(log.Lines().size(), 8u);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error);
}

// The two accessors differ: gameAssets() keeps answering from the component registered first,
// while Instance() follows the newest asset.
TEST_F(Registry, FirstRegistryWins) {
  auto* second = engine::SceneObject::Create("GameAssets2")->AddComponent<GameAssets>();
  auto other = std::make_shared<GameAssetsSO>();
  other->softIcon = "other";
  second->_gameAssets = other;
  EXPECT_EQ(GameAssets::gameAssets().softIcon, "soft");
  EXPECT_EQ(GameAssetsSO::Instance(), other.get());  // the last constructed asset
}

}  // namespace
