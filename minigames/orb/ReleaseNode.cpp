/*
 * Links the nodes of the level pieces into one chain and reacts when the marker enters a node.
 * Awake looks up a node's obstacles and link arms; Init then finds the next node, writes itself
 * into it as the previous one and aims both arms. On a hit the node copies its place in the chain
 * into LevelManager, reports the reach and lets its obstacles go. Init needs Awake to have run,
 * and it has to go through the nodes from the first upwards, because each one supplies the back
 * link its successor's downward arm aims by.
 */
#include "minigames/orb/ReleaseNode.h"

#include <cmath>

#include "minigames/orb/LevelManager.h"
#include "minigames/orb/Movers.h"
#include "minigames/orb/SceneComponents.h"
#include "minigames/orb/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/Animator.h"

namespace Minigame_Orb {

// --- links ---

void LinkArm::Awake() {
  releaseNode = gameObject().GetComponentInParent<ReleaseNode>();
  lineRenderer = GetComponent<scene3d::LineRenderer>();
}

void LinkArm::PointAtTarget() {
  engine::SceneObject* t = target.get();
  // Without a target the arm keeps its present rotation and the last recorded linePosition.
  if (!t) return;
  transform().SetRotation(
      glm::angleAxis(glm::radians(PlaneAngle(transform().position(), t->transform().position())), glm::vec3(0, 0, 1)));
  // Read after the turn: the anchor is a child of the arm and swings with it, so an earlier
  // reading would give its place before the rotation.
  if (engine::SceneObject* anchor = gameObject().GetChild(0)) linePosition = anchor->transform().position();
}

// Aims at the next node's downward arm rather than at the node, so that the two arms of a pair
// face each other. The last node has no next one: its target becomes null and the arm is left as
// it stands.
void UpwardLink::Init() {
  ReleaseNode* node = releaseNode.get();
  ReleaseNode* next = node ? node->nextNode.get() : nullptr;
  DownwardLink* arm = next ? next->downwardLink.get() : nullptr;
  target = arm ? &arm->gameObject() : nullptr;
  PointAtTarget();
}

// Depends on previousNode, which the previous node's Init fills in. Run too early, the target
// comes out null and the anchor is switched off, and nothing here switches it on again.
void DownwardLink::Init() {
  ReleaseNode* node = releaseNode.get();
  ReleaseNode* previous = node ? node->previousNode.get() : nullptr;
  UpwardLink* arm = previous ? previous->upwardLink.get() : nullptr;
  target = arm ? &arm->gameObject() : nullptr;
  if (target) {
    PointAtTarget();
    return;
  }
  // The run's first node has nothing below it to link to.
  if (engine::SceneObject* anchor = gameObject().GetChild(0)) anchor->SetActive(false);
}

// --- node ---

void ReleaseNode::Awake() {
  // Only direct children with the tag are taken, and as refs, so the list can still reach them
  // once DisableObstacle has detached them from the node.
  for (engine::SceneObject* child : gameObject().children())
    if (child->tag == "Obstacle") obstacles.emplace_back(child);
  upwardLink = gameObject().GetComponentInChildren<UpwardLink>(true);
  downwardLink = gameObject().GetComponentInChildren<DownwardLink>(true);
}

void ReleaseNode::Init() {
  // Cleared first, so a repeated Init on the last node of the chain does not keep an old link.
  // previousNode is left alone because the neighbour's Init writes it.
  nextNode = nullptr;
  engine::SceneObject* self = &gameObject();
  engine::SceneObject* level = self->parent();
  if (level) {
    const size_t index = self->GetSiblingIndex();
    // In a piece of three nodes, node 1 finds child 2; node 2 asks for child 3, gets null and goes
    // on to the first child of the next piece. A sibling that is no ReleaseNode leaves nextNode
    // null, without trying the next piece.
    if (engine::SceneObject* sibling = level->GetChild(index + 1)) {
      nextNode = sibling->GetComponent<ReleaseNode>();
    } else if (engine::SceneObject* levels = level->parent()) {
      if (engine::SceneObject* nextLevel = levels->GetChild(level->GetSiblingIndex() + 1))
        if (engine::SceneObject* first = nextLevel->GetChild(0)) nextNode = first->GetComponent<ReleaseNode>();
    }
  }
  if (ReleaseNode* next = nextNode.get()) next->previousNode = this;
  if (UpwardLink* up = upwardLink.get()) up->Init();
  if (DownwardLink* down = downwardLink.get()) down->Init();
}

void ReleaseNode::OnTriggerEnter2D(physics::Collider2D& other) {
  if (other.gameObject().tag != "Player") return;
  LevelManager* levels = LevelManager::Instance();
  // Entering the node the manager already stands on does nothing, so one reach is not sounded or
  // reported twice.
  if (!levels || levels->currentNode == this) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->ReachNextTarget();
  // All three refs are set before DrawNormalLine and NodeReached, so both calls find the manager
  // already on this node. The run's first node has no previous one and draws no line.
  levels->nextNode = nextNode;
  levels->currentNode = this;
  levels->previousNode = previousNode;
  if (levels->currentNode && levels->previousNode) levels->DrawNormalLine();
  if (auto* own = GetComponent<physics::CircleCollider2D>()) own->SetEnabled(false);
  levels->NodeReached();
  DisableObstacle();
}

// Stops whatever drives the obstacles before giving their bodies to physics; an animator or path
// mover left on would go on setting positions against the fall. Each obstacle is then detached, so
// destroying the node's level piece no longer removes it, and the list goes to LevelManager for
// later destruction.
void ReleaseNode::DisableObstacle() {
  const glm::vec3 nodePosition = transform().position();
  for (const auto& ref : obstacles) {
    engine::SceneObject* obstacle = ref.get();
    if (!obstacle) continue;
    if (auto* animator = obstacle->GetComponent<scene3d::Animator>()) animator->SetEnabled(false);
    for (auto* mover : obstacle->GetComponentsInChildren<PathFollowLevel2>()) mover->SetEnabled(false);
    for (auto* mover : obstacle->GetComponentsInChildren<PathFollowLevel3>()) mover->SetEnabled(false);
    for (auto* animator : obstacle->GetComponentsInChildren<scene3d::Animator>()) animator->SetEnabled(false);
    for (auto* body : obstacle->GetComponentsInChildren<physics::Rigidbody2D>()) {
      if (!body->enabled()) continue;
      glm::vec3 d = body->transform().position() - nodePosition;
      d.z = -nodePosition.z;
      const float length = glm::length(d);
      body->SetKinematic(false);
      // A body at the node's very centre has no direction away from it: no push.
      if (length > 1e-6f) {
        d /= length;
        body->AddForce({d.x * engine::Time::deltaTime(), d.y * engine::Time::deltaTime()});
      }
      if (auto* circle = body->GetComponent<physics::CircleCollider2D>()) circle->SetEnabled(false);
    }
    obstacle->SetParent(nullptr, true);
  }
  if (LevelManager* levels = LevelManager::Instance()) levels->DestroyReleasedLater(obstacles);
}

// Works from the stored refs instead of the node's children, so detached obstacles can be reached
// too; those already gone read as null and are skipped.
void ReleaseNode::DestroyObject() {
  for (const auto& ref : obstacles)
    if (engine::SceneObject* obstacle = ref.get()) engine::Destroy(obstacle);
}

}  // namespace Minigame_Orb
