/*
 * Turns one reward into a picture, an optional label and chest badges. The reward setters share
 * one path: Clear hides what the last reward left, then a big or small icon is set, and a label
 * joins the small one. Parts are tested before use, so a box may lack some of them. The claimed
 * mark stands apart: the reward setters leave it as it is, and RewardClaimed switches it.
 */
#include "economy/RewardBox.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/tables/TSV.h"
#include "platform/ui/RectTransform.h"

// Only visibility changes here; the old sprite, text and insets stay until the setter that follows
// replaces them. It therefore has to run first in a setter, or it would hide the new label and
// badges again.
void RewardBox::Clear() {
  if (itemImage) itemImage->gameObject().SetActive(true);
  if (amountBox) amountBox->SetActive(false);
  if (rarityIcon) rarityIcon->gameObject().SetActive(false);
  if (engine::SceneObject* b = badge()) b->SetActive(false);
}

// The badge is the object that holds the egg type picture, so hiding it takes its whole backdrop
// along. A picture without a parent serves as its own badge.
engine::SceneObject* RewardBox::badge() const {
  if (!eggTypeSprite) return nullptr;
  engine::SceneObject* self = &eggTypeSprite->gameObject();
  engine::SceneObject* parent = self->parent();
  return parent ? parent : self;
}

// The default small insets keep 100 units free at the bottom for the label, against 25 in the big
// layout. The layout flag is set even when there is no picture, so smallLayout() reports what was
// asked for.
void RewardBox::SetSmallItemIcon(const std::string& sprite) {
  SetItemImageOffset(smallItemOffset[0], smallItemOffset[1], smallItemOffset[2], smallItemOffset[3]);
  small_ = true;
  if (itemImage) itemImage->sprite = sprite;
}

void RewardBox::SetBigItemIcon(const std::string& sprite) {
  SetItemImageOffset(bigItemOffset[0], bigItemOffset[1], bigItemOffset[2], bigItemOffset[3]);
  small_ = false;
  if (itemImage) itemImage->sprite = sprite;
}

// Also switches the amount box back on, since Clear has hidden it.
void RewardBox::SetAmountLabel(const std::string& text) {
  if (amountBox) amountBox->SetActive(true);
  if (amountLabel) amountLabel->text = text;
}

// All four values are distances inward, so the top right corner takes them negated. In a 220 x 260
// box the small insets 20, 100, 20, 25 leave a picture of 180 x 135, and the big ones 20, 25, 20,
// 25 leave 180 x 210.
void RewardBox::SetItemImageOffset(float left, float bottom, float right, float top) {
  if (!itemImage) return;
  ui::RectTransform* rect = ui::GetRectTransform(&itemImage->gameObject());
  // Insets count from the parent's edges, so the picture spans it.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetOffsetMin({left, bottom});
  rect->SetOffsetMax({-right, -top});
}

void RewardBox::RewardClaimed(bool claimed) {
  if (claimedBox) claimedBox->SetActive(claimed);
}

void RewardBox::SetCurrencyReward(int amount, CurrencyType currency) { SetCurrencyReward(0, amount, currency); }

void RewardBox::SetCurrencyReward(int spriteID, int amount, CurrencyType currency) {
  Clear();
  // A negative sprite id is raised to 0, the id the shorter overload passes.
  SetSmallItemIcon(GameAssets::GetCurrencySprite(std::max(spriteID, 0), currency));
  SetAmountLabel(fmt::format("{0}", amount));
}

void RewardBox::ShowChestBadges(int chestID) {
  // A chest without a table row still gets a rarity icon, that of tier 0.
  const chest_tsv* row = TSV::Data().chests.Find(chestID);
  if (rarityIcon) {
    rarityIcon->gameObject().SetActive(true);
    rarityIcon->sprite = GameAssets::GetRaritySprite(static_cast<RarityType>(row ? row->chest_tier : 0));
  }
  if (engine::SceneObject* b = badge()) b->SetActive(true);
  if (eggTypeSprite) eggTypeSprite->sprite = GameAssets::GetChestTypeSprite(chestID);
}

void RewardBox::SetChestReward(int chestID, int amount) {
  Clear();
  ShowChestBadges(chestID);
  // A single chest, or any amount below 2, gets the big picture with the badge enlarged at its
  // centre and no label. From 2 up the small layout shows a label such as "x3".
  if (amount < 2) {
    SetBigItemIcon(GameAssets::GetChestEggSprite(chestID));
    if (engine::SceneObject* b = badge()) {
      ui::GetRectTransform(b)->SetAnchoredPosition({0.0f, 0.0f});
      b->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    }
  } else {
    SetSmallItemIcon(GameAssets::GetChestEggSprite(chestID));
    SetAmountLabel(fmt::format("x{0}", amount));
  }
}

// Keeps the small layout and the label for every amount, so one chest reads "x1" here, while
// SetChestReward would show it big.
void RewardBox::SetChestRewardWithAmount(int chestID, int amount) {
  Clear();
  ShowChestBadges(chestID);
  SetSmallItemIcon(GameAssets::GetChestEggSprite(chestID));
  SetAmountLabel(fmt::format("x{0}", amount));
}

void RewardBox::SetItemReward(int itemID, int shards) {
  Clear();
  // With the limit at 1000, 999 shards show the small picture and their count, while 1000 or more
  // show the big picture alone. Clear has already hidden the label, so returning early is enough.
  if (shards >= kWholeItemShards) {
    SetBigItemIcon(GameAssets::GetItemSprite(itemID));
    return;
  }
  SetSmallItemIcon(GameAssets::GetItemSprite(itemID));
  SetAmountLabel(fmt::format("{0} <sprite name=\"shard_icon\">", shards));
}

void RewardBox::SetEmoteReward(int emoteID, int shards) {
  Clear();
  // Emotes follow the same whole-or-shards limit as items.
  if (shards >= kWholeItemShards) {
    SetBigItemIcon(GameAssets::GetEmoteSprite(emoteID));
    return;
  }
  SetSmallItemIcon(GameAssets::GetEmoteSprite(emoteID));
  SetAmountLabel(fmt::format("{0} <sprite name=\"shard_icon\">", shards));
}

void RewardBox::SetRoomSkinReward(int roomSkinID) {
  Clear();
  const std::string sprite = GameAssets::GetRoomSkinMiniSprite(roomSkinID);
  const room_skin_tsv* row = TSV::Data().room_skins.Find(roomSkinID);
  // The value -1 matches none of the types below, so a skin without a row falls through to the big
  // picture without a room name.
  const int type = row ? static_cast<int>(row->skin_type) : -1;
  // The backdrop, wall and floor slots of the three rooms name their room.
  const bool roomSurface = type == 10 || type == 11 || type == 12 || type == 20 || type == 21 || type == 22 ||
                           type == 30 || type == 31 || type == 32;
  if (row && roomSurface) {
    SetSmallItemIcon(sprite);
    SetAmountLabel(Helper::GetRoomName(row->room_type));
  } else {
    SetBigItemIcon(sprite);
  }
}

void RewardBox::SetConsumableFoodReward(int foodID, int amount) {
  Clear();
  SetSmallItemIcon(GameAssets::GetFoodSprite(foodID));
  SetAmountLabel(fmt::format("{0}", amount));
}

void RewardBox::SetConsumableBathReward(int bathID, int amount) {
  Clear();
  SetSmallItemIcon(GameAssets::GetBathSprite(bathID));
  SetAmountLabel(fmt::format("{0}", amount));
}

void RewardBox::SetPowerupReward(int powerupID, int amount) {
  Clear();
  // Two lookups are needed: the powerup id gives a sprite id, and that gives the sprite.
  SetSmallItemIcon(GameAssets::GetMinigamePowerupSprite(GameAssets::GetMinigamePowerupSpriteID(powerupID)));
  SetAmountLabel(fmt::format("{0}", amount));
}

// The root must have its size before this call, because the parts are measured from it once and do
// not follow a later change.
RewardBox* RewardBox::AddWithParts(engine::SceneObject* root) {
  auto* box = root->AddComponent<RewardBox>();
  // The parts are sized for the popups' 220 x 260 box and scale with the
  // box; a smaller row box gets insets in proportion.
  ui::RectTransform* rootRect = ui::GetRectTransform(root);
  const glm::vec2 size = rootRect->sizeDelta();
  // A box 130 high gives 0.5, so the big insets become 10, 12.5, 10, 12.5. Boxes taller than 260
  // stay at 1 instead of growing their parts, and a height of zero also gives 1, so that the parts
  // do not shrink to nothing.
  const float k = size.y > 0.0f ? std::min(1.0f, size.y / 260.0f) : 1.0f;
  // The scaled insets are stored in the box itself, so later icon setters use them too. This has
  // to come before the first SetItemImageOffset below.
  for (auto* offsets : {&box->bigItemOffset, &box->smallItemOffset})
    for (float& v : *offsets) v *= k;
  // Both anchors sit on one point, which makes extent the part's real size and places it relative
  // to that point. A null parent stands for the root.
  auto part = [root](const char* name, engine::SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 extent) {
    engine::SceneObject* o = ui::CreateUiObject(name, parent ? parent : root);
    ui::RectTransform* r = ui::GetRectTransform(o);
    r->SetAnchorMin(anchor);
    r->SetAnchorMax(anchor);
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(extent);
    return o;
  };
  // A reward is shown, never tapped: none of its parts takes a tap.
  auto image = [](engine::SceneObject* o, const char* sprite) {
    auto* img = o->AddComponent<ui::Image>();
    img->sprite = sprite;
    img->raycastTarget = false;
    return img;
  };
  box->itemImage = image(part("Item", nullptr, {0.5f, 0.5f}, {}, size), "");
  // Replaces the centred anchors and fixed size that part() gave the picture with the stretched
  // layout.
  box->SetItemImageOffset(box->bigItemOffset[0], box->bigItemOffset[1], box->bigItemOffset[2], box->bigItemOffset[3]);
  box->amountBox = part("AmountBox", nullptr, {0.5f, 0.0f}, {0.0f, 50.0f * k}, {size.x - 20.0f * k, 80.0f * k});
  ui::Text* label =
      part("Amount", box->amountBox.get(), {0.5f, 0.5f}, {}, {size.x - 20.0f * k, 80.0f * k})->AddComponent<ui::Text>();
  box->amountLabel = label;
  label->raycastTarget = false;
  label->fontSize = 48.0f * k;
  label->wordWrapping = false;
  engine::SceneObject* claimed = part("Claimed", nullptr, {0.5f, 0.5f}, {}, size * 0.6f);
  image(claimed, "icon_claimed");
  claimed->SetActive(false);
  box->claimedBox = claimed;
  box->rarityIcon =
      image(part("Rarity", nullptr, {0.0f, 1.0f}, glm::vec2(35.0f, -35.0f) * k, glm::vec2(60.0f) * k), "");
  // The chest badge is its own object, so hiding it leaves the box shown.
  // Anchored at the centre, so a big chest's anchored position (0, 0) centres it.
  engine::SceneObject* badge =
      part("Badge", nullptr, {0.5f, 0.5f}, size * 0.5f - glm::vec2(40.0f) * k, glm::vec2(70.0f) * k);
  box->eggTypeSprite = image(part("EggType", badge, {0.5f, 0.5f}, {}, glm::vec2(70.0f) * k), "");
  return box;
}
