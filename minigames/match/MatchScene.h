#pragma once
// The match game's scene "MinigameMatch", built in code: the camera, the
// board, the rules, the pool, the sounds, and the match's own panel under
// the run frame's.
namespace engine {
class SceneObject;
}

namespace Minigame_Match {

// The tiers of the ladder the scene sets on its level manager.
const char* const* MatchTiers(int& count);

void BuildMatchScene();
void RegisterMatchScene();

}  // namespace Minigame_Match

namespace minigames {
void InstallMatch();
}
