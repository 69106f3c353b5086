#pragma once
// Draws an object and its children as one unit at one place in the sprite
// order: the group's sorting layer and order stand for every sprite below it.
#include <string>

#include "platform/engine/Component.h"

namespace scene3d {

class SortingGroup : public engine::Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace scene3d
