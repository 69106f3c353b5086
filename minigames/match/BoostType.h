#pragma once
// The kinds a boost list may name. The first three are the bonus pieces'
// kinds; only Hammer, Torpedo, Pot and Random (the shuffle) are boosts.
namespace Minigame_Match::Scripts::Boosts {

enum class BoostType { Rocket = 0, Bomb = 1, Pinwheel = 2, Hammer = 3, Torpedo = 4, Pot = 5, Random = 6, None = 7 };

}  // namespace Minigame_Match::Scripts::Boosts
