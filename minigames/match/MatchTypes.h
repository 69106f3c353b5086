#pragma once
// The small enumerations and value records the match board shares.
#include <string>

namespace Minigame_Match::Scripts {

enum class GameState { PrepareLevel = 0, Playing = 1, GameOver = 2, CompleteLevel = 3, RegenLevel = 4 };

struct Vector2Int {
  int x = 0;
  int y = 0;
  bool operator==(const Vector2Int&) const = default;
};

}  // namespace Minigame_Match::Scripts

namespace Minigame_Match::Scripts::Items {

enum class BlocksTypes { None = 0, Square = 1, Item = 2, Overlap = 3 };
enum class EditorIconTypes { None = 0, Layered = 1, Rotatable = 2 };
enum class BonusItemTypes { Rocket = 0, Bomb = 1, Pinwheel = 2, None = 3 };

// Colour values that are not a piece colour.
inline constexpr int kAnyColor = 999;
inline constexpr int kNoColor = -1000;
inline constexpr int kJellyColor = -1001;
inline constexpr int kPieceColorsDefault = 4;

}  // namespace Minigame_Match::Scripts::Items

namespace Minigame_Match::Scripts::LevelHandle {
enum class TargetActions { Spread = 0, ReachBottom = 1, Destroy = 2 };
}
