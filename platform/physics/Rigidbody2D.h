#pragma once
// A 2-D rigid body in the XY plane, the least a flat minigame needs: dynamic
// bodies fall under gravity, take forces and move by their velocity in the
// fixed step (scaled time, so they stand still at time scale 0); kinematic
// bodies follow their object (a kinematic child so turns with its parent).
// There is no collision response: bodies that meet only report overlaps
// through their colliders (Physics.h). A continuous body stops at the first
// collider it reaches within a step, so the step's overlap pass reports it
// even when it moves further in one step than it is thick.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace physics {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D : public engine::Component {
 public:
  // Shared by every body, units per second squared.
  static glm::vec2 gravity;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1.0f;
  float mass = 1.0f;
  glm::vec2 velocity{0.0f};
  // Degrees per second about the view axis; none while the rotation is frozen.
  float angularVelocity = 0.0f;
  float inertia = 1.0f;
  bool freezeRotation = false;
  CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool kinematic) {
    bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    if (kinematic) {
      force_ = glm::vec2(0.0f);
      torque_ = 0.0f;
    }
  }
  glm::vec2 position() const;
  // Gathered until the next fixed step; a kinematic or static body ignores it.
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  glm::vec2 pendingForce() const { return force_; }
  // The same for the turn, in degrees per second squared per unit of inertia.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Puts the body at `point` at once, at rest: what a finger holding it does
  // each frame, so that gravity and an earlier push never carry it off the
  // finger between two frames.
  void MoveTo(glm::vec2 point);
  // Whether a solid collider of another object overlaps a collider of this
  // body's object now (layers that ignore each other do not touch). Contacts
  // are heard whatever the two bodies' types, kinematic with kinematic too.
  bool IsTouchingAnything() const;

  void FixedUpdate() override;

 private:
  // Where a continuous body moving from `from` to `to` first meets a
  // collider it did not already touch at `from` (`to` when it meets none).
  glm::vec2 FirstReach(glm::vec2 from, glm::vec2 to);

  glm::vec2 force_{0.0f};
  float torque_ = 0.0f;
};

}  // namespace physics
