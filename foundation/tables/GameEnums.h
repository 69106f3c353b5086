#pragma once
// Enumerations that the configuration tables use as column types. They live
// here, below every subsystem, because the tables name them; the subsystems
// that give them meaning include this header.
#include <cstdint>

enum class DinoAge : int { EGG = -1, CHILD = 0, TEEN = 1, ADULT = 2 };
enum class DinoType : int { TYRANNOSAURUS = 0, BRACHIOSAURUS = 1, TRICERATOPS = 2 };
enum class DinoElement : int { NEUTRAL = -1, FIRE = 0, WATER = 1, GROUND = 2 };
enum class ItemType : int { NONE = -1, HEAD = 0, TORSO = 1, LEGS = 2, FEET = 3, WEAPON = 4 };
enum class RarityType : int { NONE = -1, COMMON = 0, RARE = 1, EPIC = 2 };
enum class EmoteType : int { NONE = -1, WELCOME = 0, WIN = 1, LOSE = 2 };
enum class ConsumableFoodType : int { FOOD = 0, ICECREAM = 1 };
enum class RoomType : int { KITCHEN = 1, BATHROOM = 2, PLAYROOM = 3 };
enum class RoomSkinType : int {
  NONE = -1,
  KITCHEN_ENVIRO = 10,
  KITCHEN_WALL = 11,
  KITCHEN_FLOOR = 12,
  KITCHEN_FURNITURE = 13,
  KITCHEN_TABLE = 14,
  KITCHEN_FRIDGE = 15,
  KITCHEN_ICEMACHINE = 16,
  BATHROOM_ENVIRO = 20,
  BATHROOM_WALL = 21,
  BATRHOOM_FLOOR = 22,
  BATHROOM_CARPET = 23,
  BATHROOM_BATH = 24,
  BATHROOM_WC = 25,
  BATHROOM_TABLE = 26,
  PLAYROOM_ENVIRO = 30,
  PLAYROOM_WALL = 31,
  PLAYROOM_FLOOR = 32,
  PLAYROOM_CARPET = 33,
  PLAYROOM_CHAIR = 34,
  PLAYROOM_GAMEMACHINE = 35,
  PLAYROOM_WARDROBE = 36,
};
// 3 is kept free in the shop table; it is no currency of the game.
enum class CurrencyType : int { NONE = 0, SOFT = 1, HARD = 2, SHARD = 4 };
enum class DailyTaskType : int {
  COMPLETE_ALL = 0,
  USE_FOOD_CONSUMABLE = 1,
  USE_BATH_CONSUMABLE = 2,
  USE_WC = 3,
  MINIGAME_PLAY_TIME = 4,
  MINIGAME_MOVE_COUNT = 5,
};
enum class MinigameType : int { NONE = -1, SUBWAY = 0, MATCH = 1, ORB = 2, RISE = 3, BATTLE = 4, KNIVES = 5 };
