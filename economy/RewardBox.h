#pragma once
// The one widget that shows a single reward anywhere in the game. Each setter
// clears it and shows one reward; it grants nothing.
#include <array>
#include <string>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

class RewardBox : public engine::Component {
 public:
  // Shard amounts from here up stand for the whole item or emote.
  static constexpr int kWholeItemShards = 1000;

  engine::Ref<ui::Image> itemImage;
  engine::Ref<engine::SceneObject> amountBox;
  engine::Ref<ui::Text> amountLabel;
  engine::Ref<engine::SceneObject> claimedBox;
  engine::Ref<ui::Image> rarityIcon;
  engine::Ref<ui::Image> eggTypeSprite;
  // Picture insets: left, bottom, right, top.
  std::array<float, 4> bigItemOffset{20, 25, 20, 25};
  std::array<float, 4> smallItemOffset{20, 100, 20, 25};

  // A box with its parts on `root`, as the shop panels' rows lay it out:
  // picture, amount box and label, hidden claimed mark, rarity and the egg
  // type on a badge.
  static RewardBox* AddWithParts(engine::SceneObject* root);

  void Clear();
  void SetSmallItemIcon(const std::string& sprite);
  void SetBigItemIcon(const std::string& sprite);
  void SetAmountLabel(const std::string& text);
  void SetItemImageOffset(float left, float bottom, float right, float top);
  void RewardClaimed(bool claimed);

  void SetCurrencyReward(int amount, CurrencyType currency);
  void SetCurrencyReward(int spriteID, int amount, CurrencyType currency);
  void SetChestReward(int chestID, int amount);
  void SetChestRewardWithAmount(int chestID, int amount);
  void SetItemReward(int itemID, int shards);
  void SetEmoteReward(int emoteID, int shards);
  void SetRoomSkinReward(int roomSkinID);
  void SetConsumableFoodReward(int foodID, int amount);
  void SetConsumableBathReward(int bathID, int amount);
  void SetPowerupReward(int powerupID, int amount);

  // Whether the current picture uses the small layout (room for a label).
  bool smallLayout() const { return small_; }

 private:
  void ShowChestBadges(int chestID);
  engine::SceneObject* badge() const;
  bool small_ = false;
};
