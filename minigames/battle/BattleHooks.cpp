#include "minigames/battle/BattleHooks.h"

#include "platform/engine/Engine.h"

namespace Minigame_Battle {

BattleHooks& Hooks() {
  static BattleHooks hooks;
  return hooks;
}

namespace {
// A second game in one process starts with empty slots.
const bool kResetOnNewEngine = [] {
  engine::Engine::OnCreated([] { Hooks() = {}; });
  return true;
}();
}  // namespace

}  // namespace Minigame_Battle
