#pragma once
// The flickering bolt between two points (the pinwheel's strike): ten points
// along the line, shaken by noise every frame, gone after 0.5 s.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scene3d/SimpleLineRenderer.h"

namespace Minigame_Match::Scripts::Effects {

class Lightning : public engine::Component {
 public:
  std::vector<glm::vec2> posList = std::vector<glm::vec2>(10);
  engine::Ref<scene3d::SimpleLineRenderer> line;
  float amplitude = 5;
  glm::vec2 pos1{0}, pos2{0};
  bool perlin = true;

  void SetLight(glm::vec2 position1, glm::vec2 position2);

 private:
  engine::Routine Flicker();
};

}  // namespace Minigame_Match::Scripts::Effects
