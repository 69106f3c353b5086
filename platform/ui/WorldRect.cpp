#include "platform/ui/WorldRect.h"

#include "platform/scene3d/Camera.h"
#include "platform/ui/Screen.h"

namespace ui {

Rect WorldRectThrough(const RectTransform& rect, const scene3d::Camera& camera) {
  const glm::vec2 screen = Screen::size();
  if (!(screen.x > 0) || !(screen.y > 0)) return {};
  // Through the viewport: the interface's pixels are the screen's, whatever
  // pixel size the camera was given.
  const Rect s = rect.screenRect();
  const float depth = -camera.transform().position().z;  // the distance to z = 0
  const glm::vec3 a = camera.ViewportToWorldPoint({s.x / screen.x, s.y / screen.y, depth});
  const glm::vec3 b = camera.ViewportToWorldPoint({s.xMax() / screen.x, s.yMax() / screen.y, depth});
  return Rect::MinMax(glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b)));
}

}  // namespace ui
