#pragma once
// The boosts' row of the match panel: "Hammer", "Torpedo", "Pot" and
// "Random", each with its "Counter" and "Lock", under one BoostPanel.
#include "platform/engine/SceneObject.h"

namespace Minigame_Match {

void BuildBoostButtons(engine::SceneObject& row);

}  // namespace Minigame_Match
