/*
 * Answers picture and template lookups from one shared GameAssetsSO. A GameAssets component claims
 * registry_ when it wakes and releases it when destroyed, and the static getters reach the asset
 * through gameAssets(). Most of them end in AtOrNone, which is silent on a bad index, or
 * AtOrError, which logs it. Some first turn an id into an index or a type and age, through the TSV
 * tables or the installed dino resolver.
 */
#include "foundation/GameAssets.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/tables/TSV.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/Resources.h"

// Does not own the record; the constructors set it and the destructor clears it.
GameAssetsSO* GameAssetsSO::instance_ = nullptr;
singleton::SharedAssetOwner<GameAssets, GameAssetsSO> GameAssets::registry_{&GameAssets::_gameAssets};

// Delegates to the default constructor so that the copy also becomes Instance(), then assigns the
// fields. The assignment leaves the static pointer alone.
GameAssetsSO::GameAssetsSO(const GameAssetsSO& o) : GameAssetsSO() { *this = o; }

GameAssetsSO::~GameAssetsSO() {
  // Only the record that is registered clears the pointer: when a newer one has taken its place,
  // destroying the older one must not unregister it.
  if (instance_ == this) instance_ = nullptr;
}

std::shared_ptr<GameAssetsSO> GameAssetsSO::LoadFromResources() {
  // Constructing the record already makes it Instance(). On failure the return destroys it again,
  // and its destructor sets that pointer to null.
  auto assets = std::make_shared<GameAssetsSO>();
  auto text = storage::Resources::LoadText("assets/GameAssets");
  if (!text || !jsonrec::FromJson(*text, *assets)) {
    engine::Log::Error("[GameAssets] assets/GameAssets is missing or unreadable");
    return nullptr;
  }
  return assets;
}

namespace {

// Empty until SetDinoResolver is called, so callers test it before use.
GameAssets::DinoResolver& Resolver() {
  static GameAssets::DinoResolver resolver;
  return resolver;
}

// Quiet: none outside the list.
template <class T>
T AtOrNone(const std::vector<T>& list, long index) {
  // T{} is an empty string for pictures. The entry is returned by value, so a caller holds no
  // reference into the asset.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return T{};
  return list[static_cast<size_t>(index)];
}

// The tables guarantee the index; one outside the list is a data fault.
template <class T>
T AtOrError(const std::vector<T>& list, long index, const char* listName) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    engine::Log::Error(fmt::format("[GameAssets] {} has no entry {}", listName, index));
    return T{};
  }
  return list[static_cast<size_t>(index)];
}

// The avatar and body getters ask this first, so an unknown type answers none without a log entry.
bool KnownDinoType(DinoType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 2; }

// Each type starts three entries after the one before: type 2 at age 1 gives 1 + 3 * 2 = 7. The
// age is not checked here, and type 0 at age 3 gives the same index as type 1 at age 0.
long AvatarIndex(DinoType type, int age) { return age + 3L * static_cast<int>(type); }

}  // namespace

GameAssets* GameAssets::Instance() { return registry_.owner(); }

const GameAssetsSO& GameAssets::gameAssets() { return registry_.Get(); }

void GameAssets::SetDinoResolver(DinoResolver resolver) { Resolver() = std::move(resolver); }

void GameAssets::Awake() { registry_.Claim(this, singleton::kService); }

void GameAssets::OnDestroy() { registry_.Release(this); }

// In this group the id or enumeration value is itself the list position, so reordering a list in
// the asset changes which picture an id shows.
Picture GameAssets::GetItemSprite(int itemID) { return AtOrNone(gameAssets().itemSpriteList, itemID); }
Picture GameAssets::GetEmoteSprite(int emoteID) { return AtOrNone(gameAssets().emoteSpriteList, emoteID); }
Picture GameAssets::GetRaritySprite(RarityType rarity) {
  return AtOrNone(gameAssets().raritySpriteList, static_cast<int>(rarity));
}
Picture GameAssets::GetSpecialOfferSprite(int spriteID) {
  return AtOrNone(gameAssets().specialOfferSpriteList, spriteID);
}
Picture GameAssets::GetPlayerAvatarSprite(int avatarID) {
  return AtOrNone(gameAssets().playerAvatarSpriteList, avatarID);
}
Picture GameAssets::GetFoodSprite(int foodID) {
  return AtOrError(gameAssets().foodSpriteList, foodID, "foodSpriteList");
}
Picture GameAssets::GetBathSprite(int bathID) {
  return AtOrError(gameAssets().bathSpriteList, bathID, "bathSpriteList");
}
Picture GameAssets::GetBathBubbleSprite(int bathID) {
  return AtOrError(gameAssets().bubbleSpriteList, bathID, "bubbleSpriteList");
}
Picture GameAssets::GetDinoElementSprite(DinoElement element) {
  return AtOrError(gameAssets().dinoElementSpriteList, static_cast<int>(element), "dinoElementSpriteList");
}
Picture GameAssets::GetMinigameSprite(MinigameType type) {
  return AtOrError(gameAssets().minigameMiniSpriteList, static_cast<int>(type), "minigameMiniSpriteList");
}
Picture GameAssets::GetMinigamePowerupSprite(int index) {
  return AtOrError(gameAssets().minigamePowerupSpriteList, index, "minigamePowerupSpriteList");
}
Picture GameAssets::GetRankMedalSprite(int rankType) {
  return AtOrError(gameAssets().rankMedalSpriteList, rankType, "rankMedalSpriteList");
}
Picture GameAssets::GetRankBadgeSprite(MinigameType type) {
  const auto& list = gameAssets().rankBadgeSpriteList;
  const int i = static_cast<int>(type);
  // A type beyond the list falls back to the first badge without a log entry; only an empty list
  // gives none.
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return list.empty() ? Picture{} : list.front();
  return list[static_cast<size_t>(i)];
}

Picture GameAssets::GetCurrencySprite(CurrencyType type) {
  const GameAssetsSO& a = gameAssets();
  switch (type) {
    case CurrencyType::SOFT: return a.softIcon;
    case CurrencyType::HARD: return a.hardIcon;
    case CurrencyType::SHARD: return a.shardIcon;
    default: return {};
  }
}

Picture GameAssets::GetCurrencySprite(int spriteID, CurrencyType type) {
  const GameAssetsSO& a = gameAssets();
  // A negative id shows the first picture, so -1 acts as 0. An id past the end is still logged and
  // gives none.
  const int index = std::max(spriteID, 0);
  switch (type) {
    case CurrencyType::HARD: return AtOrError(a.hardSpriteList, index, "hardSpriteList");
    case CurrencyType::SOFT: return AtOrError(a.softSpriteList, index, "softSpriteList");
    default: return {};
  }
}

// The chest row holds the list position. An unknown chest and a position outside the list both
// give none quietly.
Picture GameAssets::GetChestEggSprite(int chestID) {
  const chest_tsv* row = TSV::Data().chests.Find(chestID);
  return row ? AtOrNone(gameAssets().eggSpriteList, row->chest_sprite) : Picture{};
}

Picture GameAssets::GetChestTypeSprite(int chestID) {
  const chest_tsv* row = TSV::Data().chests.Find(chestID);
  return row ? AtOrNone(gameAssets().eggTypeSpriteList, row->chest_type_sprite) : Picture{};
}

TemplateName GameAssets::GetDinoAvatarTemplate(DinoType type, int age) {
  if (!KnownDinoType(type)) return {};
  const GameAssetsSO& a = gameAssets();
  // The egg is tested before any index is computed, as one template serves the eggs of all known
  // types.
  if (age == static_cast<int>(DinoAge::EGG)) return a.eggAvatar;
  return AtOrError(a.dinoAvatarTemplateList, AvatarIndex(type, age), "dinoAvatarTemplateList");
}

Picture GameAssets::GetDinoAvatarSprite(DinoType type, int age) {
  if (!KnownDinoType(type)) return {};
  const GameAssetsSO& a = gameAssets();
  // Eggs show the first entry of eggSpriteList, the same list GetChestEggSprite reads.
  if (age == static_cast<int>(DinoAge::EGG)) return AtOrError(a.eggSpriteList, 0, "eggSpriteList");
  return AtOrError(a.dinoAvatarSpriteList, AvatarIndex(type, age), "dinoAvatarSpriteList");
}

Picture GameAssets::GetDinoAvatarSprite(int dinoID) {
  auto& resolver = Resolver();
  // No resolver and an id the resolver does not know both end as an empty optional, and so in the
  // same error.
  auto dino = resolver ? resolver(dinoID) : std::nullopt;
  if (!dino) {
    engine::Log::Error(fmt::format("[GameAssets] no dino with id {}", dinoID));
    return {};
  }
  return GetDinoAvatarSprite(dino->first, dino->second);
}

Picture GameAssets::GetDinoBodySprite(DinoType type, int age) {
  if (!KnownDinoType(type)) return {};
  const GameAssetsSO& a = gameAssets();
  if (age == static_cast<int>(DinoAge::EGG)) return AtOrError(a.eggSpriteList, 0, "eggSpriteList");
  return AtOrError(a.dinoBodySpriteList, AvatarIndex(type, age), "dinoBodySpriteList");
}

// A linear search on both keys; if a pair occurs twice, the first entry wins.
Picture GameAssets::GetRoomSkinMiniSprite(RoomSkinType type, int spriteID) {
  for (const RoomSkinMiniSprite& s : gameAssets().roomSkinMiniSpriteList)
    if (s.roomSkinType == type && s.spriteID == spriteID) return s.skinSprite;
  engine::Log::Error(
      fmt::format("[GameAssets] no room skin thumbnail for slot {} sprite {}", static_cast<int>(type), spriteID));
  return {};
}

// Resolves the table id to its slot and sprite, then uses the search above, which logs a missing
// picture itself.
Picture GameAssets::GetRoomSkinMiniSprite(int roomSkinID) {
  const room_skin_tsv* row = TSV::Data().room_skins.Find(roomSkinID);
  if (!row) {
    engine::Log::Error(fmt::format("[GameAssets] no room skin {}", roomSkinID));
    return {};
  }
  return GetRoomSkinMiniSprite(row->skin_type, row->sprite_id);
}

// The mapping follows no formula: 12 gives 8 but 13 gives 7, and 21 and 31 share 1. An unlisted id
// gives 0, which no listed id uses.
int GameAssets::GetMinigamePowerupSpriteID(int powerupID) {
  switch (powerupID) {
    case 10: return 5;
    case 11: return 6;
    case 12: return 8;
    case 13: return 7;
    case 21: return 1;
    case 31: return 1;
    case 32: return 9;
    default: return 0;
  }
}
