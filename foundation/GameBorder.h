#pragma once
// A 2D trigger area at the edge of play: obstacles that leave through it are
// removed so they never pile up off screen.
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"

class GameBorder : public engine::Component, public physics::ITriggerHandler2D {
 public:
  void OnTriggerEnter2D(physics::Collider2D& other) override;
};
