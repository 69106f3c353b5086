#include "platform/scene3d/LineRenderer.h"

#include <algorithm>

namespace scene3d {

namespace {
std::vector<LineRenderer*>& Lines() {
  static std::vector<LineRenderer*> lines;
  return lines;
}
}  // namespace

const std::vector<LineRenderer*>& LineRenderer::allLines() { return Lines(); }

void LineRenderer::OnAttached() {
  Renderer::OnAttached();
  Lines().push_back(this);
}

LineRenderer::~LineRenderer() {
  auto& v = Lines();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return positions_[static_cast<size_t>(index)];
}

bool LineRenderer::HasLength() const {
  for (size_t i = 1; i < positions_.size(); ++i)
    if (positions_[i] != positions_[0]) return true;
  return false;
}

}  // namespace scene3d
