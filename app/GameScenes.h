#pragma once
namespace app {
// Registers every scene and template of the game with the engine.
void RegisterGameScenes();
}  // namespace app
