#pragma once
// A line through points, as a renderer would draw it: the positions, their
// count, width and colour. Minimal: no materials, no textures.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace scene3d {

class SimpleLineRenderer : public engine::Component {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }
  // Points beyond the count are ignored.
  void SetPositions(const std::vector<glm::vec3>& points) {
    for (size_t i = 0; i < positions_.size() && i < points.size(); ++i) positions_[i] = points[i];
  }
  void SetPosition(int index, glm::vec3 p) {
    if (index >= 0 && static_cast<size_t>(index) < positions_.size()) positions_[index] = p;
  }
  glm::vec3 GetPosition(int index) const {
    return index >= 0 && static_cast<size_t>(index) < positions_.size() ? positions_[index] : glm::vec3(0);
  }
  const std::vector<glm::vec3>& positions() const { return positions_; }

  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 color{1.0f};
  bool useWorldSpace = true;

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace scene3d
