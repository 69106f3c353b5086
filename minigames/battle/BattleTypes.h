#pragma once
// The battle's small enumerations, shared by the rules and the challenges.
namespace Minigame_Battle {

enum class BattleState : int { START = 0, PLAYER_TURN = 1, ENEMY_TURN = 2, HOLD_TURN = 3, WON = 4, LOST = 5 };
enum class BattleDinoType : int { PLAYER = 0, ENEMY = 1 };
enum class SwipeDirection : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
enum class MinigameBonusType : int { HEALTH = 0, DAMAGE = 1 };

}  // namespace Minigame_Battle
