#pragma once
#include "platform/engine/Component.h"

// Shows one of its object's children, chosen at random when it wakes.
class ChoosePlanetSprite : public engine::Component {
 public:
  void Awake() override;
};
