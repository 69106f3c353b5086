#pragma once
// The battle's scene "MinigameBattle": its manager, rules and sequences, the
// team selection, the HUD, the challenges and the arena template, built in code.
namespace Minigame_Battle {

inline constexpr const char* kArenaTemplate = "BattleArena";

// Registers the scene and the arena template with the current engine.
void RegisterBattleScene();
void BuildBattleScene();

}  // namespace Minigame_Battle

namespace minigames {
void InstallBattle();
}
