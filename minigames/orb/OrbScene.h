#pragma once
// The orb's scene "MinigameOrb", built in code: cameras and background, the
// level manager with the level pieces' templates, the marker, the sound
// manager, and the orb's own panel under the run frame's.
namespace engine {
class SceneObject;
}

namespace Minigame_Orb {

class GameplayPanel;
class Player;

// Parts of the scene, for the scene and for tests that build a small world:
// the marker (and its follower on `camera`), the orb's panel under `parent`.
Player* BuildPlayer(engine::SceneObject* camera);
GameplayPanel* BuildPanel(engine::SceneObject& parent);

// Registers the scene and the level templates with the current engine.
void RegisterOrbScene();
void BuildOrbScene();

}  // namespace Minigame_Orb

namespace minigames {
void InstallOrb();
}
