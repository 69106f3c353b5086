#pragma once
// The playable goals of a level: one per goal-type entry that closes a goal
// (uiSprite) and has a number to reach.
#include <string>
#include <vector>

#include "minigames/match/Level.h"

namespace Minigame_Match::Scripts::LevelHandle {

struct TargetSprite {
  std::vector<std::string> sprites;
  int count = 0;
  bool countFromField = false;
  std::string template_;
};

// The level's goals in order. A goal-type entry whose number is 0 (without
// countFromField) is left out, also when it closes a goal; entries gathered
// without a closing entry are dropped.
std::vector<TargetSprite> DeriveTargets(const Level& level);

}  // namespace Minigame_Match::Scripts::LevelHandle
