#pragma once
// The orb's level pieces, authored as data and built into templates: nodes
// in climbing order, each with the obstacles that guard the flight up to it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/orb/LevelManager.h"

namespace Minigame_Orb {

// Reach of a hit: the marker's and an obstacle's radius, with a little room.
inline constexpr float kPlayerRadius = 0.35f;

struct ObstacleSpec {
  enum class Kind { Still, Loop, Conveyor };
  Kind kind = Kind::Still;
  // Relative to the node. Still: the first point. Loop: the waypoints it
  // circles. Conveyor: the belt's two ends.
  std::vector<glm::vec2> waypoints;
  float speed = 1.0f;
  int start = 0;
  float radius = 0.35f;
  // Conveyor: obstacles spread evenly along the belt.
  int count = 1;

  ObstacleSpec() = default;
  ObstacleSpec(Kind k, std::vector<glm::vec2> points, float speed_ = 1.0f, int start_ = 0, float radius_ = 0.35f,
               int count_ = 1)
      : kind(k), waypoints(std::move(points)), speed(speed_), start(start_), radius(radius_), count(count_) {}
};

struct NodeSpec {
  glm::vec2 position{0.0f};  // relative to the level's root
  std::vector<ObstacleSpec> obstacles;
  // A small arrow under the node pointing on to the next node.
  bool pointer = false;

  NodeSpec() = default;
  NodeSpec(glm::vec2 at, std::vector<ObstacleSpec> guards = {}, bool withPointer = false)
      : position(at), obstacles(std::move(guards)), pointer(withPointer) {}
};

struct LevelSpec {
  std::string name;
  int tier = 0;
  std::vector<NodeSpec> nodes;
};

// The game's own pieces, every tier.
const std::vector<LevelSpec>& OrbLevelSpecs();
// Registers the templates of the pieces (again over the same names) and
// returns the template lists by tier.
std::vector<ObjectList> RegisterLevelTemplates(const std::vector<LevelSpec>& specs);
// Builds one piece under `root` (the template builder's work).
void BuildLevel(engine::SceneObject& root, const LevelSpec& spec);

}  // namespace Minigame_Orb
