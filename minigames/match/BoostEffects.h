#pragma once
// The boosts' effect objects: the hammer that swings over the aimed piece,
// and the torpedo and the pot, whose trigger destroys what they pass in the
// row or column they were aimed at.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/match/Level.h"
#include "minigames/match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace Minigame_Match::Scripts::Effects {

// The hammer's swing: its clip raises the head and brings it down in time
// for the blow.
class BoostHammerSwing : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> head;
  void Awake() override;
};

// Registers "Templates/booster_hammer_effect", "Templates/rocket_booster"
// and "Templates/pot_booster" (once).
void RegisterBoostTemplates();

}  // namespace Minigame_Match::Scripts::Effects
