#pragma once
// A line through world points, drawn as a flat band whose width goes from
// `startWidth` at the first point to `endWidth` at the last, in its
// material's colour; a material with a main texture shows it scrolling by
// the material's main texture offset.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene3d/Renderer.h"

namespace scene3d {

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0u); }
  // Out of range: nothing.
  void SetPosition(int index, const glm::vec3& p);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> points) { positions_ = std::move(points); }
  const std::vector<glm::vec3>& positions() const { return positions_; }
  // The points do not all lie on one spot (a line drawn into the origin shows nothing).
  bool HasLength() const;

  static const std::vector<LineRenderer*>& allLines();
  ~LineRenderer() override;

 protected:
  void OnAttached() override;

 private:
  std::vector<glm::vec3> positions_{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
};

}  // namespace scene3d
