#pragma once
// The runner's shared enumerations (their integer values are part of the
// run state other parts of the game read).
#include <cstdint>

namespace Minigame_Subway {

enum class StatusGame : int { menu = 0, start = 1, play = 2, pause = 3, flyScene = 4, over = 5, bonusEffect = 6, stop = 7 };

enum class TypeItems : int {
  coin = 0,
  shoes = 1,
  magnet = 2,
  jetpack = 3,
  trampoline = 4,
  x2 = 5,
  shield = 6,
  scoreBooster = 7,
  headStart = 8,
  hoverbike = 9,
  balloon = 10,
  challenge = 11,
  nextGate = 12,
  startTunner = 13,
  endTunner = 14,
};

enum class TypeMagnet : int { magnet = 0, sneaker = 1, hoverboard = 2 };

enum class StatusHero : int { idle = 0, run, jump, down, left, right, fall, fallA, fallB, fallC };
enum class TypeCollider : int { top = 0, bottom, right, left, front, slower };
enum class HeroAniType : int { none = 0, runNormal, runRocket, jumpNormal, fallNormal, downNormal, dieBack };
enum class TypeFalling : int { front = 0, back = 1, backScene = 2, policeCatch = 3 };
enum class TypeBarrier : int { normal = 0, alwaysFall = 1, neverFall = 2, slowSpeed = 3 };

// Physics layers of the runner's world.
inline constexpr const char* kLayerHero = "MCG-Hero";
inline constexpr const char* kLayerBarrier = "MCG-Barrier";
inline constexpr const char* kLayerTerrain = "MCG-Terrain";
// Items are triggers the hero's rays look through.
inline constexpr const char* kLayerItem = "MCG-Item";

}  // namespace Minigame_Subway
