/*
 * Moves obstacles by steps of speed times the fixed step length. The two path followers copy the
 * path's children into a list in Start, then step towards the current waypoint and act on arrival:
 * the first goes round the list, the second jumps back to the other end. PingPongEffect keeps no
 * progress between steps and works out its place afresh each time.
 */
#include "minigames/orb/Movers.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/scene3d/Renderer.h"

namespace Minigame_Orb {

namespace {

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  // Lands exactly on the goal when the step covers the rest, so it can't overshoot: 0 to 1 in
  // steps of 0.3 gives 0.3, 0.6, 0.9, 1. The tiny-length test keeps the division away from zero.
  if (length <= maxStep || length < 1e-9f) return to;
  return from + d / length * maxStep;
}

void HideWaypoints(engine::SceneObject* path) {
  if (!path) return;
  for (engine::SceneObject* point : path->children())
    if (auto* sprite = point->GetComponent<scene3d::SpriteRenderer>()) sprite->SetEnabled(false);
}

std::vector<engine::Ref<engine::SceneObject>> Waypoints(engine::SceneObject* path) {
  std::vector<engine::Ref<engine::SceneObject>> out;
  if (path)
    for (engine::SceneObject* point : path->children()) out.emplace_back(point);
  return out;
}

engine::SceneObject* At(const std::vector<engine::Ref<engine::SceneObject>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

void PathFollowLevel2::Awake() { HideWaypoints(Path.get()); }

void PathFollowLevel2::Start() {
  EnemyObject = gameObject().GetChild(0);
  PathList = Waypoints(Path.get());
  target = At(PathList, SatartPoint);
  // The arrival test uses this stored position, so the path has to stay in place while a leg is
  // under way.
  if (engine::SceneObject* t = target.get()) destination = t->transform().position();
}

void PathFollowLevel2::FixedUpdate() {
  engine::SceneObject* enemy = EnemyObject.get();
  engine::SceneObject* t = target.get();
  if (!enemy || !t || PathList.empty()) return;
  engine::Transform& e = enemy->transform();
  e.SetPosition(MoveTowards(e.position(), t->transform().position(), speed * engine::Time::fixedDeltaTime()));
  if (glm::distance(destination, e.position()) <= kArrivalTolerance) {
    // Wraps after the last waypoint: with 4 points, 3 is followed by 0.
    SatartPoint = (SatartPoint + 1) % static_cast<int>(PathList.size());
    target = At(PathList, SatartPoint);
    if (engine::SceneObject* next = target.get()) destination = next->transform().position();
  }
}

void PathFollowLevel3::Awake() { HideWaypoints(Path.get()); }

void PathFollowLevel3::Start() {
  EnemyObject = gameObject().GetChild(0);
  PathList = Waypoints(Path.get());
  target = At(PathList, SatartPoint);
  if (engine::SceneObject* t = target.get()) destination = t->transform().position();
}

void PathFollowLevel3::FixedUpdate() {
  engine::SceneObject* t = target.get();
  engine::SceneObject* first = At(PathList, 0);
  engine::SceneObject* second = At(PathList, 1);
  if (!t || !first || !second) return;
  engine::Transform& self = transform();
  self.SetPosition(MoveTowards(self.position(), t->transform().position(), speed * engine::Time::fixedDeltaTime()));
  // SatartPoint doesn't change in this class, so destination holds from Start on: 1 runs from
  // waypoint 0 to 1, 0 runs the other way.
  if (glm::distance(self.position(), destination) > kArrivalTolerance) return;
  // Back to the far end: the belt runs one way only.
  if (SatartPoint != 0) {
    self.SetPosition(first->transform().position());
    target = second;
  } else {
    self.SetPosition(second->transform().position());
    target = first;
  }
}

void PingPongEffect::FixedUpdate() {
  a = gameObject().GetChild(1);
  b = gameObject().GetChild(2);
  engine::SceneObject* pa = a.get();
  engine::SceneObject* pb = b.get();
  if (!pa || !pb) return;
  const float v = engine::Time::fixedDeltaTime() * speed;
  const float folded = std::fmod(std::fabs(v), 2.0f);
  // Folds v into a wave between 0 and 1: 0.4 stays 0.4, 1.5 becomes 0.5 and 2.4 becomes 0.4.
  const float t = std::clamp(folded <= 1.0f ? folded : 2.0f - folded, 0.0f, 1.0f);
  const glm::vec3 from = pa->transform().position(), to = pb->transform().position();
  transform().SetPosition(from + t * (to - from));
}

}  // namespace Minigame_Orb
