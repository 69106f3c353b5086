#pragma once
// The riser's scene "MinigameRise", built in code: the camera the finger
// reaches the world through, the water, the chunk chain, the marker, the
// dragger, the sounds, and the riser's panel under the run frame's.
namespace engine {
class SceneObject;
}

namespace Minigame_Rise {

class GameplayPanel;
class Player;

// Parts of the scene, also for tests that build a small world.
Player* BuildPlayer();
GameplayPanel* BuildPanel(engine::SceneObject& frameGameplay);

void RegisterRiseScene();
void BuildRiseScene();

}  // namespace Minigame_Rise

namespace minigames {
void InstallRise();
}
