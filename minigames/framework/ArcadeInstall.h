#pragma once
// The arcade's panels in the playroom: lays out the tiles, the league
// ladder and the power-up shop on the panels the home scene made, and fills
// the home's arcade slots.
namespace engine {
class SceneObject;
}

namespace minigames {

void BuildArcadePanels(engine::SceneObject& main, engine::SceneObject& league, engine::SceneObject& shop);
void InstallArcade();

}  // namespace minigames
