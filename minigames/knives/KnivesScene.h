#pragma once
// The knife throw's scene "MinigameKnives", built in code.
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Minigame_Knives {

class GameplayPanel;

// One target template: its sprites, hits needed and turn, and the obstacles
// riding on it (x at rest, the leg's ends; none when empty).
struct ObstacleSpec {
  float angle = 0.0f;  // where on the rim, degrees
  bool moving = false;
  float left = -0.6f, right = 0.6f, legDuration = 1.0f, rest = 0.5f;
};
struct TargetSpec {
  std::string name;
  int tier = 0;
  int hits = 10;
  float rotationSpeed = 90.0f;
  std::vector<std::string> sprites;
  std::vector<ObstacleSpec> obstacles;
  std::string animName;
};

inline constexpr const char* kWeaponTemplate = "KnivesWeapon";
inline constexpr float kTargetRadius = 1.2f;

const std::vector<TargetSpec>& KnivesTargetSpecs();
// Registers the targets as templates; the tier lists, index = tier.
std::vector<std::vector<std::string>> RegisterTargetTemplates(const std::vector<TargetSpec>& specs);
void RegisterWeaponTemplate();

GameplayPanel* BuildPanel(engine::SceneObject& frameGameplay);
void BuildKnivesScene();
void RegisterKnivesScene();

}  // namespace Minigame_Knives

namespace minigames {
void InstallKnives();
}
