#pragma once
// The runner's scene "MinigameSubway", built in code, and its segment
// templates and track sequences.
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Minigame_Subway {

class CreatePoolTerrains;
class TerrainController;
class HeroController;

// The authored pace (the track's units per second at the start speed and
// the hero's moves), applied by the scene builder.
struct RunnerPace {
  float numEditSpeed = 22.0f;  // 22 x 0.78 = 17.2 units per second
  float speedMoveLeftRight = 10.0f;
  float speedMoveBack = 10.0f;
  float speedJumpNormal = 8.0f;
  float gravityScale = 4.0f;
  // Flights climb to just under the sky lanes (27), so the hero's box
  // meets the trail, and slowly enough that the trail outlasts a lane run.
  float flightHeight = 26.0f;
  float speedJumpFlight = 3.5f;
};
const RunnerPace& Pace();

// Segment codes and their templates; sequence 0 is the one the runner plays.
struct SegmentTemplate {
  std::string code;
  std::string templateName;
};
const std::vector<SegmentTemplate>& SegmentTemplates();
std::vector<std::vector<std::string>> TrackSequences();

// The magnet model put into the hero's hand, and the blob shadow.
inline constexpr const char* kMagnetTemplate = "SubwayMagnet";
inline constexpr const char* kShadowTemplate = "SubwayFakeShadow";

// Registers the segment templates (and the magnet's and shadow's) with the current engine.
void RegisterSegmentTemplates();
void RegisterSubwayScene();
void BuildSubwayScene();
// Fills a pool's template list and sequences (the scene and tests use it).
// The sky lanes' pools of coins on the item pool holder.
void BuildSkyPools(engine::SceneObject& others);
void SetupPool(CreatePoolTerrains& pool, std::vector<std::vector<std::string>> sequences);
void ApplyPace(HeroController& hero, TerrainController* track);
// The hero as the scene builds it (rigid body, collision box, ray point, shield).
HeroController* BuildHero(engine::SceneObject& world);

}  // namespace Minigame_Subway

namespace minigames {
void InstallSubway();
}
