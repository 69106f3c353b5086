/*
 * Destroys the scene object of an entering collider tagged Obstacle.
 */
#include "foundation/GameBorder.h"

#include "platform/engine/SceneObject.h"

void GameBorder::OnTriggerEnter2D(physics::Collider2D& other) {
  if (other.gameObject().tag == "Obstacle") engine::Destroy(&other.gameObject());
}
