#pragma once
// The asset registry: every content picture and model template of the game,
// indexed by table ids or enumeration values. Headless, a picture is a sprite
// id and a template is the name of an engine template; an empty string means
// none. Lookups whose index the tables guarantee log an error when it is out
// of range (and answer none); the others answer none or a fallback quietly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/json/JsonRecord.h"
#include "platform/singleton/SharedAssetOwner.h"

using Picture = std::string;
using TemplateName = std::string;

struct RoomSkinMiniSprite {
  RoomSkinType roomSkinType = RoomSkinType::NONE;
  int spriteID = 0;
  Picture skinSprite;
  PET_JSON(roomSkinType, spriteID, skinSprite)
};

// Scene objects by name, one list per layout variant.
struct SceneObjectList {
  std::vector<std::string> sceneObjects;
  PET_JSON(sceneObjects)
};

struct GameAssetsSO {
  TemplateName basicTutorialTemplate;
  TemplateName contentTutorialTemplate;
  TemplateName minigameTutorialTemplate;
  std::vector<Picture> itemSpriteList;
  std::vector<Picture> emoteSpriteList;
  std::vector<Picture> raritySpriteList;
  std::vector<Picture> foodSpriteList;
  std::vector<Picture> bathSpriteList;
  std::vector<Picture> bubbleSpriteList;
  Picture softIcon;
  Picture hardIcon;
  Picture shardIcon;
  Picture expIcon;
  std::vector<Picture> softSpriteList;
  std::vector<Picture> hardSpriteList;
  std::vector<TemplateName> dinoAvatarTemplateList;
  std::vector<Picture> dinoAvatarSpriteList;
  std::vector<Picture> dinoBodySpriteList;
  std::vector<Picture> dinoElementSpriteList;
  std::vector<Picture> minigameMiniSpriteList;
  std::vector<Picture> minigamePowerupSpriteList;
  std::vector<Picture> rankBadgeSpriteList;
  std::vector<Picture> rankMedalSpriteList;
  TemplateName eggAvatar;
  std::vector<Picture> eggSpriteList;
  std::vector<Picture> eggTypeSpriteList;
  std::vector<RoomSkinMiniSprite> roomSkinMiniSpriteList;
  std::vector<Picture> specialOfferSpriteList;
  std::vector<Picture> playerAvatarSpriteList;
  TemplateName selectableIcon;

  PET_JSON(basicTutorialTemplate, contentTutorialTemplate, minigameTutorialTemplate, itemSpriteList, emoteSpriteList,
           raritySpriteList, foodSpriteList, bathSpriteList, bubbleSpriteList, softIcon, hardIcon, shardIcon, expIcon,
           softSpriteList, hardSpriteList, dinoAvatarTemplateList, dinoAvatarSpriteList, dinoBodySpriteList,
           dinoElementSpriteList, minigameMiniSpriteList, minigamePowerupSpriteList, rankBadgeSpriteList,
           rankMedalSpriteList, eggAvatar, eggSpriteList, eggTypeSpriteList, roomSkinMiniSpriteList,
           specialOfferSpriteList, playerAvatarSpriteList, selectableIcon)

  // The last one constructed (lookups go through GameAssets::gameAssets()).
  static GameAssetsSO* Instance() { return instance_; }
  GameAssetsSO() { instance_ = this; }
  GameAssetsSO(const GameAssetsSO& o);
  GameAssetsSO& operator=(const GameAssetsSO&) = default;
  ~GameAssetsSO();

  // The registry as the game ships it: resource "assets/GameAssets".
  static std::shared_ptr<GameAssetsSO> LoadFromResources();

 private:
  static GameAssetsSO* instance_;
};

class GameAssets : public engine::Component {
 public:
  // Assigned before the component wakes (the boot scene does it).
  std::shared_ptr<const GameAssetsSO> _gameAssets;

  static GameAssets* Instance();
  // The registered component's asset; an empty asset without one.
  static const GameAssetsSO& gameAssets();

  // Type and age of an owned dino; the dino list installs itself here.
  using DinoResolver = std::function<std::optional<std::pair<DinoType, int>>(int dinoID)>;
  static void SetDinoResolver(DinoResolver resolver);

  static Picture GetItemSprite(int itemID);
  static Picture GetEmoteSprite(int emoteID);
  static Picture GetRaritySprite(RarityType rarity);
  static Picture GetSpecialOfferSprite(int spriteID);
  static Picture GetPlayerAvatarSprite(int avatarID);
  static Picture GetFoodSprite(int foodID);
  static Picture GetBathSprite(int bathID);
  static Picture GetBathBubbleSprite(int bathID);
  static Picture GetDinoElementSprite(DinoElement element);
  static Picture GetMinigameSprite(MinigameType type);
  static Picture GetMinigamePowerupSprite(int index);
  static Picture GetRankMedalSprite(int rankType);
  static Picture GetRankBadgeSprite(MinigameType type);
  static Picture GetCurrencySprite(CurrencyType type);
  static Picture GetCurrencySprite(int spriteID, CurrencyType type);
  static Picture GetChestEggSprite(int chestID);
  static Picture GetChestTypeSprite(int chestID);
  static TemplateName GetDinoAvatarTemplate(DinoType type, int age);
  static Picture GetDinoAvatarSprite(DinoType type, int age);
  static Picture GetDinoAvatarSprite(int dinoID);
  static Picture GetDinoBodySprite(DinoType type, int age);
  static Picture GetRoomSkinMiniSprite(RoomSkinType type, int spriteID);
  static Picture GetRoomSkinMiniSprite(int roomSkinID);
  static int GetMinigamePowerupSpriteID(int powerupID);

  void Awake() override;
  void OnDestroy() override;

 private:
  static singleton::SharedAssetOwner<GameAssets, GameAssetsSO> registry_;
};
