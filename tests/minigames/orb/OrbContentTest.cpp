// The game's own level pieces against the rules the rules component relies
// on: a template in every tier of the table and a node in every template,
// tiers that cannot step outside the lists, movers with waypoints to follow,
// and no obstacle within reach of where the marker rests or starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/tables/DataTSV.h"
#include "minigames/orb/Movers.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Resources.h"
#include "tests/minigames/orb/OrbFixture.h"

namespace {

using namespace orbtest;

// The shipped level pieces are built one by one and measured against the clearances and table
// rules that play depends on. SetUp loads the real tables and registers one template list per
// tier, and one test compares the two. The other instantiates each piece, checks nodes and
// waypoints, and has SweepsOf turn every obstacle into the segments its centre travels plus a
// radius. The distance helpers then measure those segments against the marker's resting nodes and
// its first flight, all in the plane with z dropped.
constexpr float kRoom = 0.05f;
// Length of the vertical stretch checked below the first node: for a node at (0, 0) it runs from
// (0, -10) up to (0, 0).
constexpr float kStartBelow = 10.0f;

// Projects p onto the line and clamps t to the segment. From (0, 0) to (4, 0) with p at (5, 1), t
// is 20 / 16 = 1.25, clamped to 1, so the distance is measured from (4, 0) and is about 1.41. A
// segment of no length would divide by zero, so t is 0 and the distance is to a.
float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}
// The least distance between two segments in the plane.
float SegmentsDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  // The first two products tell on which side of ab the points c and d lie, the other two on which
  // side of cd the points a and b lie.
  const float cross1 = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  const float cross2 = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
  const float cross3 = (d.x - c.x) * (a.y - c.y) - (d.y - c.y) * (a.x - c.x);
  const float cross4 = (d.x - c.x) * (b.y - c.y) - (d.y - c.y) * (b.x - c.x);
  // Both pairs must lie on strictly opposite sides. Touching, collinear and zero-length cases give
  // a product of 0 and go on to the end-point distances, which yield 0 where the segments meet.
  if (cross1 * cross2 < 0 && cross3 * cross4 < 0) return 0;
  // Segments that do not cross are closest at an end point of one of them, so four point distances
  // are enough.
  return std::min(
      {SegmentDistance(a, b, c), SegmentDistance(a, b, d), SegmentDistance(c, d, a), SegmentDistance(c, d, b)});
}
glm::vec2 Flat(const engine::SceneObject* o) {
  const glm::vec3 p = o->transform().position();
  return {p.x, p.y};
}

// Every place an obstacle's collider passes, as segments (a point is a
// segment of no length), with its radius.
struct Sweep {
  std::string what;
  std::vector<std::pair<glm::vec2, glm::vec2>> segments;
  float radius;
};

// Waypoints come in child order, which the callers join up as the route. A null path gives an
// empty list.
std::vector<glm::vec2> Points(const engine::SceneObject* path) {
  std::vector<glm::vec2> out;
  if (path)
    for (const engine::SceneObject* p : path->children()) out.push_back(Flat(p));
  return out;
}

std::vector<Sweep> SweepsOf(engine::SceneObject& level) {
  std::vector<Sweep> out;
  for (auto* circle : level.GetComponentsInChildren<physics::CircleCollider2D>(true)) {
    engine::SceneObject& o = circle->gameObject();
    if (o.tag != "Obstacle") continue;
    // The radius comes from the collider's world shape, to match the world positions in the
    // segments.
    Sweep s{level.name() + "/" + o.parent()->name() + "/" + o.name(), {}, circle->worldShape().radius};
    std::vector<glm::vec2> path;
    bool closed = false;
    // A loop mover sits on the obstacle's parent and its route closes; a belt mover sits on the
    // obstacle itself and its route stays open. With neither, the path is empty.
    if (auto* loop = o.parent() ? o.parent()->GetComponent<PathFollowLevel2>() : nullptr) {
      path = Points(loop->Path.get());
      closed = true;
    } else if (auto* belt = o.GetComponent<PathFollowLevel3>()) {
      path = Points(belt->Path.get());
    }
    const glm::vec2 at = Flat(&o);
    // Covers the way from where the obstacle stands to the first waypoint. A still obstacle gets a
    // segment of no length at its own place.
    s.segments.push_back({at, path.empty() ? at : path.front()});
    for (size_t i = 1; i < path.size(); ++i) s.segments.push_back({path[i - 1], path[i]});
    // With two waypoints the closing segment would only repeat the one between them.
    if (closed && path.size() > 2) s.segments.push_back({path.back(), path.front()});
    out.push_back(s);
  }
  return out;
}

class OrbContent : public OrbWorld {
 protected:
  void SetUp() override {
    OrbWorld::SetUp();
    // Has to follow the base SetUp, which installs small made-up tables, and come before the load
    // below, which reads from this root.
    storage::Resources::SetRoot(std::string(PET_SOURCE_DIR) + "/content");
    auto tables = std::make_shared<DataTSV>();
    ASSERT_TRUE(tables->LoadFromResources());
    SetTables(*tables);
    tiers = RegisterLevelTemplates(OrbLevelSpecs());
  }
  std::vector<ObjectList> tiers;
};

TEST_F(OrbContent, EveryTierOfTheTableHasPiecesAndTheTierStaysInside) {
  const auto& rows = TSV::Data().minigame_level;
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(tiers.size(), rows.size()) << "one template list per row of the tier table";
  for (size_t t = 0; t < tiers.size(); ++t) EXPECT_GT(tiers[t].Count(), 0) << "tier " << t;
  EXPECT_EQ(rows.front().lower_level_chance, 0) << "tier 0 cannot step down";
  EXPECT_EQ(rows.back().higher_level_chance, 0) << "the last tier cannot step up";
}

TEST_F(OrbContent, PiecesHaveNodesMoversHaveWaypointsAndNoObstacleReachesARest) {
  // Obstacles must stay clear of the marker's radius plus a small margin. Each check adds the
  // obstacle's own radius to this.
  const float reach = kPlayerRadius + kRoom;
  for (const LevelSpec& spec : OrbLevelSpecs()) {
    engine::SceneObject* level = engine::Instantiate(spec.name);
    ASSERT_TRUE(level) << spec.name;
    auto* controller = level->GetComponent<LevelController>();
    ASSERT_TRUE(controller);
    ASSERT_GT(controller->numberOfNodes, 0) << spec.name;
    for (auto* m : level->GetComponentsInChildren<PathFollowLevel2>(true)) {
      const size_t n = m->Path ? m->Path->childCount() : 0;
      EXPECT_GE(n, 1u) << spec.name;
      // The start is an index into the waypoints, from 0 to n - 1. An empty path fails both
      // checks.
      EXPECT_TRUE(m->SatartPoint >= 0 && static_cast<size_t>(m->SatartPoint) < n) << spec.name;
    }
    for (auto* m : level->GetComponentsInChildren<PathFollowLevel3>(true)) {
      const size_t n = m->Path ? m->Path->childCount() : 0;
      // A belt runs from one end to the other, so it needs two waypoints where a loop mover is
      // accepted with one.
      EXPECT_GE(n, 2u) << spec.name;
      EXPECT_TRUE(m->SatartPoint >= 0 && static_cast<size_t>(m->SatartPoint) < n) << spec.name;
    }
    const std::vector<Sweep> sweeps = SweepsOf(*level);
    EXPECT_TRUE(spec.tier == 0 || !sweeps.empty()) << spec.name << ": above tier 0 a piece is guarded";
    // The first node and the automatic flight up to it; every later node
    // is a rest the marker waits on.
    const glm::vec2 first = Flat(level->GetChild(0));
    for (const Sweep& s : sweeps) {
      for (const auto& [a, b] : s.segments) {
        // The marker moves along this stretch, so it is a segment against a segment. Later nodes
        // are places of rest and need only a point distance.
        EXPECT_GT(SegmentsDistance(a, b, first - glm::vec2(0, kStartBelow), first), s.radius + reach)
            << s.what << " reaches the first node or the flight below it";
        // Starts at 1 because node 0 is the upper end of the stretch just checked.
        for (size_t i = 1; i < level->childCount(); ++i)
          EXPECT_GT(SegmentDistance(a, b, Flat(level->GetChild(i))), s.radius + reach)
              << s.what << " reaches node " << i;
      }
    }
    // Removes the piece at once, before the next one is built.
    engine::DestroyImmediate(level);
  }
}

}  // namespace
