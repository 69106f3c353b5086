/*
 * Holds the orb levels as data and turns them into scene objects. MakeSpecs lists the levels;
 * RegisterLevelTemplates registers a builder for each under its name and returns the names sorted
 * into tiers. When a builder runs, BuildLevel makes the nodes, BuildNode their links, collider and
 * obstacles, and BuildObstacles attaches the movers. The order in which children and components
 * are added matters, since the movers and LevelController find their parts by child index and
 * count.
 */
#include "minigames/orb/OrbLevels.h"

#include <algorithm>

#include "minigames/orb/LevelManager.h"
#include "minigames/orb/Movers.h"
#include "minigames/orb/ReleaseNode.h"
#include "minigames/orb/SceneComponents.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/LineRenderer.h"
#include "platform/scene3d/Renderer.h"

namespace Minigame_Orb {

namespace {

using engine::SceneObject;
using K = ObstacleSpec::Kind;

constexpr float kNodeRadius = 0.45f;
constexpr float kArmLength = 0.5f;

SceneObject* Sprite(SceneObject& parent, const char* name, const char* sprite, float size, int order = 0) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalScale({size, size, 1});
  auto* r = o->AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return o;
}

template <class Arm>
void LinkArmOf(SceneObject& node, const char* name) {
  SceneObject* arm = SceneObject::Create(name, &node);
  // Two points at zero give the line no length until LevelManager sets them, and let
  // UndrawSpeedLine write points 0 and 1.
  arm->AddComponent<scene3d::LineRenderer>()->SetPositions({glm::vec3(0.0f), glm::vec3(0.0f)});
  arm->AddComponent<Arm>();
  SceneObject* anchor = SceneObject::Create("Anchor", arm);
  anchor->transform().SetLocalPosition({kArmLength, 0, 0});
  Sprite(*anchor, "Knob", "orb_link", 0.18f, 2);
}

// The object whose collider can hit the marker.
void Hitting(SceneObject& o, float radius, const char* sprite) {
  o.tag = "Obstacle";
  auto* body = o.AddComponent<physics::Rigidbody2D>();
  // Kinematic, since the movers set positions directly and forces must not; as a trigger the
  // circle reports touches without pushing the marker.
  body->SetKinematic(true);
  auto* circle = o.AddComponent<physics::CircleCollider2D>();
  circle->radius = radius;
  circle->isTrigger = true;
  // Scaled to a little more than the diameter: radius 0.35 gives 0.77 against 0.7. As the first
  // child it is what the Still case fetches with GetChild(0).
  Sprite(o, "Sprite", sprite, radius * 2.2f, 3);
}

glm::vec3 At(glm::vec2 p) { return {p.x, p.y, 0}; }

SceneObject* Waypoints(SceneObject& parent, const char* name, const std::vector<glm::vec2>& points) {
  SceneObject* path = SceneObject::Create(name, &parent);
  // The movers index the path's children, so the points must be created in travel order.
  for (size_t i = 0; i < points.size(); ++i) {
    SceneObject* p = SceneObject::Create("Point" + std::to_string(i), path);
    p->transform().SetLocalPosition(At(points[i]));
    // Seen in a template editor only: the mover hides it when created.
    p->AddComponent<scene3d::SpriteRenderer>()->sprite = "orb_link";
  }
  return path;
}

void BuildObstacles(SceneObject& node, const ObstacleSpec& o, int index) {
  const std::string name = "Obstacle" + std::to_string(index);
  if (o.waypoints.empty()) return;
  switch (o.kind) {
    case K::Still: {
      SceneObject* rock = SceneObject::Create(name, &node);
      rock->transform().SetLocalPosition(At(o.waypoints.front()));
      Hitting(*rock, o.radius, "orb_obstacle_bomb");
      if (SceneObject* sprite = rock->GetChild(0)) sprite->AddComponent<LookAt>();
      break;
    }
    case K::Loop: {
      SceneObject* mover = SceneObject::Create(name, &node);
      mover->tag = "Obstacle";
      // Must be made before the path, because PathFollowLevel2 takes child 0 as the object to
      // move.
      SceneObject* enemy = SceneObject::Create("Enemy", mover);
      const size_t n = o.waypoints.size();
      // Placed one waypoint before its first goal, so it starts with a full leg: with 2 points
      // start 0 begins at 1, with 4 points start 2 begins at 1.
      const size_t from = (static_cast<size_t>(o.start) + n - 1) % n;
      enemy->transform().SetLocalPosition(At(o.waypoints[from]));
      Hitting(*enemy, o.radius, "orb_obstacle_spinner");
      auto* follow = mover->AddComponent<PathFollowLevel2>();
      follow->speed = o.speed;
      follow->SatartPoint = o.start;
      follow->Path = Waypoints(*mover, "Path", o.waypoints);
      break;
    }
    case K::Conveyor: {
      if (o.waypoints.size() < 2) return;
      // The belt hangs on the node, not on a crate: all crates share it, and as a crate's child it
      // would move along with the crate.
      SceneObject* belt = Waypoints(node, (name + "Belt").c_str(), o.waypoints);
      // The belt runs from waypoint 0 to 1 with start point 1, else back.
      const glm::vec2 a = o.waypoints[o.start != 0 ? 0 : 1], b = o.waypoints[o.start != 0 ? 1 : 0];
      for (int i = 0; i < o.count; ++i) {
        SceneObject* crate = SceneObject::Create(name + "_" + std::to_string(i), &node);
        // Dividing by count, not count - 1, leaves the far end free, where a crate jumps back to
        // the beginning. Three crates from -3.5 to 3.5 stand at about -3.5, -1.17 and 1.17, and
        // the spacing holds after a jump.
        const float f = static_cast<float>(i) / static_cast<float>(std::max(o.count, 1));
        crate->transform().SetLocalPosition(At(a + (b - a) * f));
        Hitting(*crate, o.radius, "orb_obstacle_crate");
        auto* follow = crate->AddComponent<PathFollowLevel3>();
        follow->speed = o.speed;
        follow->SatartPoint = o.start;
        follow->Path = belt;
      }
      break;
    }
  }
}

void BuildNode(SceneObject& level, const NodeSpec& spec, size_t index) {
  SceneObject* node = SceneObject::Create("Node" + std::to_string(index), &level);
  node->transform().SetLocalPosition(At(spec.position));
  Sprite(*node, "Orb", "orb_node", 1.1f, 1);
  LinkArmOf<UpwardLink>(*node, "UpwardLink");
  LinkArmOf<DownwardLink>(*node, "DownwardLink");
  if (spec.pointer) {
    SceneObject* pointer = Sprite(*node, "Pointer", "orb_pointer", 0.3f, 2);
    pointer->transform().SetLocalPosition({0.75f, 0.1f, 0});
    pointer->AddComponent<SetPostionForLine>();
  }
  node->AddComponent<scene3d::Animator>();
  auto* circle = node->AddComponent<physics::CircleCollider2D>();
  circle->radius = kNodeRadius;
  circle->isTrigger = true;
  for (size_t i = 0; i < spec.obstacles.size(); ++i) BuildObstacles(*node, spec.obstacles[i], static_cast<int>(i));
  node->AddComponent<ReleaseNode>();
}

// Authoring helpers: obstacles placed relative to the node they guard, so
// that `dy` below the node is the gap's middle.
ObstacleSpec Swing(float dy, float half, float speed, int start = 0) {
  // Swing(1.75f, 2.0f, 1.2f) on a node at (0, 3.5) runs at y = 1.75 from x = -2 to 2, half-way
  // down to a node at 0. Start 0 begins at the right end, start 1 at the left.
  return {K::Loop, {{-half, -dy}, {half, -dy}}, speed, start};
}
ObstacleSpec Cross(float dy, float half, float rise, float speed, bool mirrored) {
  // Plain rises to the right, mirrored to the left; a pair of both at equal speed forms an X and
  // meets in its middle.
  const float s = mirrored ? -1.0f : 1.0f;
  return {K::Loop, {{-half * s, -dy - rise}, {half * s, -dy + rise}}, speed, 0};
}
ObstacleSpec Circle(float dy, float r, float speed, int start) {
  // Left, top, right, bottom: a diamond of four straight legs, run clockwise. Starts 0 and 2 set
  // out from the bottom and the top, so at equal speed the pair stays opposite.
  return {K::Loop, {{-r, -dy}, {0, -dy + r}, {r, -dy}, {0, -dy - r}}, speed, start};
}
ObstacleSpec Belt(float dy, float half, float speed, int count, bool rightward) {
  return {K::Conveyor, {{-half, -dy}, {half, -dy}}, speed, rightward ? 1 : 0, 0.35f, count};
}
// dy counts downwards: Still(1.6f, 2.6f) on a node at (1, 4) lies at (2.6, 1.4) in the level.
ObstacleSpec Still(float dx, float dy) { return {K::Still, {{dx, -dy}}, 0.0f, 0}; }

// Each entry gives name, tier and nodes from the bottom up; a node gives position, obstacles and
// whether it has a pointer. The first node of each level has no obstacles, so the gap of 4 between
// two pieces stays unguarded.
std::vector<LevelSpec> MakeSpecs() {
  std::vector<LevelSpec> v;
  // Tier 0: straight columns, the first guards slow.
  v.push_back({"OrbColumn", 0, {{{0, 0}}, {{0, 3.5f}}, {{0, 7}}}});
  v.push_back({"OrbColumnGuarded",
               0,
               {{{0, 0}}, {{0, 3.5f}, {Swing(1.75f, 2.0f, 1.2f)}, true}, {{0, 7}, {Swing(1.75f, 2.0f, 1.0f, 1)}}}});
  // Root below and left of node 0, so placement must use the node, not the root.
  v.push_back({"OrbSteps", 0, {{{-1, 0.5f}}, {{1, 4}, {Still(1.6f, 2.6f)}, true}, {{-1, 7.5f}, {Still(-1.7f, 1.4f)}}}});
  // Tier 1: back-and-forth guards across every gap.
  v.push_back({"OrbSwing",
               1,
               {{{0, 0}},
                {{1, 3.5f}, {Swing(1.75f, 2.5f, 1.8f)}, true},
                {{-1, 7}, {Swing(1.75f, 2.5f, 1.6f, 1)}, true},
                {{0, 10.5f}, {Swing(1.75f, 2.2f, 2.0f)}}}});
  // The first gap has two guards, at y = 2.6 and y = 1.4, which start from opposite ends and so
  // move against each other.
  v.push_back(
      {"OrbGate",
       1,
       {{{0, 0}}, {{0, 4}, {Swing(1.4f, 2.2f, 1.5f), Swing(2.6f, 2.2f, 1.5f, 1)}}, {{0, 8}, {Swing(2, 2.4f, 2.2f)}}}});
  // Tier 2: crossing guards.
  v.push_back({"OrbCross",
               2,
               {{{0, 0}},
                {{0, 4}, {Cross(2, 2.4f, 0.8f, 2.0f, false), Cross(2, 2.4f, 0.8f, 2.0f, true)}, true},
                {{0, 8}, {Cross(2, 2.4f, 0.8f, 2.4f, true), Cross(2, 2.4f, 0.8f, 2.4f, false)}}}});
  v.push_back({"OrbZigCross",
               2,
               {{{0, 0}},
                {{1.2f, 4}, {Cross(2, 2.6f, 0.6f, 2.2f, false)}, true},
                {{-1.2f, 8}, {Cross(2, 2.6f, 0.6f, 2.2f, true), Swing(2, 2.6f, 1.8f)}, true},
                {{0, 12}, {Cross(2, 2.4f, 0.6f, 2.6f, false)}}}});
  // Tier 3: circling guards.
  v.push_back({"OrbCircle",
               3,
               {{{0, 0}},
                {{0, 4}, {Circle(2, 1.0f, 2.0f, 0), Circle(2, 1.0f, 2.0f, 2)}, true},
                {{0, 8}, {Circle(2, 1.0f, 2.4f, 1)}, true},
                {{0, 12}, {Circle(2, 1.0f, 2.6f, 3), Swing(2, 2.6f, 1.6f)}}}});
  v.push_back({"OrbOrbit",
               3,
               {{{0, 0}},
                {{0, 4.5f}, {Circle(2.25f, 1.2f, 2.6f, 0), Circle(2.25f, 1.2f, 2.6f, 2)}},
                {{0, 9}, {Circle(2.25f, 1.2f, 3.0f, 1)}}}});
  // Tier 4: conveyors, several crates to a belt.
  v.push_back({"OrbBelts",
               4,
               {{{0, 0}},
                {{0, 4}, {Belt(2, 3.5f, 2.5f, 3, true)}, true},
                {{0, 8}, {Belt(1.4f, 3.5f, 2.5f, 3, false), Belt(2.6f, 3.5f, 2.5f, 2, true)}, true},
                {{0, 12}, {Belt(2, 3.5f, 3.0f, 3, false)}}}});
  v.push_back({"OrbBeltCircle",
               4,
               {{{0, 0}},
                {{0, 4}, {Belt(2, 3.5f, 2.8f, 3, true)}, true},
                {{0, 8}, {Circle(2, 1.0f, 2.6f, 0), Circle(2, 1.0f, 2.6f, 2)}}}});
  // Tier 5: everything, faster.
  v.push_back({"OrbStorm",
               5,
               {{{0, 0}},
                {{0, 4}, {Belt(1.4f, 3.5f, 3.2f, 3, true), Belt(2.6f, 3.5f, 3.2f, 3, false)}, true},
                {{0, 8}, {Circle(2, 1.0f, 3.2f, 0), Circle(2, 1.0f, 3.2f, 2), Swing(2, 2.6f, 2.4f)}, true},
                {{0, 12}, {Cross(2, 2.4f, 0.8f, 3.0f, false), Cross(2, 2.4f, 0.8f, 3.0f, true)}}}});
  v.push_back({"OrbGauntlet",
               5,
               {{{0, 0}},
                {{1, 4}, {Circle(2, 1.0f, 3.4f, 1), Belt(2, 3.5f, 3.0f, 2, false)}, true},
                {{-1, 8}, {Cross(2, 2.6f, 0.6f, 3.2f, true), Swing(2, 2.6f, 2.6f, 1)}, true},
                {{0, 12}, {Belt(1.4f, 3.5f, 3.4f, 3, true), Belt(2.6f, 3.5f, 3.4f, 3, false)}}}});
  return v;
}

}  // namespace

const std::vector<LevelSpec>& OrbLevelSpecs() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<LevelSpec> specs = MakeSpecs();
  return specs;
}

void BuildLevel(SceneObject& root, const LevelSpec& spec) {
  root.SetName(spec.name);
  for (size_t i = 0; i < spec.nodes.size(); ++i) BuildNode(root, spec.nodes[i], i);
  // Added after the nodes, because its Awake takes the child count as numberOfNodes; with 0
  // counted, NodeReached would never find the level finished. For the same reason only nodes may
  // be direct children of the root.
  root.AddComponent<LevelController>();
}

std::vector<ObjectList> RegisterLevelTemplates(const std::vector<LevelSpec>& specs) {
  std::vector<ObjectList> tiers;
  engine::Engine& e = engine::Engine::Get();
  for (const LevelSpec& spec : specs) {
    if (spec.tier < 0) continue;
    // A tier with no level of its own gets an empty list: meeting tier 3 first makes four lists.
    // SpawnNextLevel returns null for an empty one.
    if (tiers.size() <= static_cast<size_t>(spec.tier)) tiers.resize(static_cast<size_t>(spec.tier) + 1);
    tiers[static_cast<size_t>(spec.tier)].levels.push_back(spec.name);
    // The builder keeps its own copy of spec, since it can run after specs is gone.
    e.RegisterTemplate(spec.name, [spec](SceneObject& root) { BuildLevel(root, spec); });
  }
  return tiers;
}

}  // namespace Minigame_Orb
