/*
 * Tests the pointer against UI rectangles and converts the upward y of screen points to the
 * downward y of immediate-mode drawing.
 */
#include "foundation/GUIHelper.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Screen.h"

namespace ZNT::Utility {

bool GUIHelper::IsPointerInside(const ui::RectTransform& rect) {
  ui::Rect r = rect.screenRect();
  glm::vec2 p = ui::Input::mousePosition();
  // The top edge is left out, so of two stacked rects that share an edge only the upper one is hit
  // there.
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y < r.yMax();
}

ui::Rect GUIHelper::RectTransformToScreenSpace(const ui::RectTransform& rect) {
  ui::Rect r = rect.screenRect();
  // The rect's upper edge becomes its y: on a 720-high screen, a rect from y 100 to 150 comes out
  // at 570.
  return ui::Rect{r.x, float(ui::Screen::height()) - r.yMax(), r.width, r.height};
}

void GUIHelper::DebugBoxFromWorldExtents(const glm::vec3& p1, const glm::vec3& p2, const std::string& text,
                                         scene3d::Camera& camera) {
  glm::vec3 a = camera.WorldToScreenPoint(p1);
  glm::vec3 b = camera.WorldToScreenPoint(p2);
  float h = float(ui::Screen::height());
  // Immediate-mode coordinates count y from the top.
  float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  // The larger upward y becomes the top, so the two points may come in either order.
  float top = h - std::max(a.y, b.y), bottom = h - std::min(a.y, b.y);
  ui::Gui::Box(ui::Rect{left, top, right - left, bottom - top}, text);
  auto corner = [](float x, float y) { return fmt::format("{:.0f},{:.0f}", x, y); };
  const float w = 90, hh = 20;
  ui::Gui::Box(ui::Rect{left - w, top - hh, w, hh}, corner(left, top));
  ui::Gui::Box(ui::Rect{right, top - hh, w, hh}, corner(right, top));
  ui::Gui::Box(ui::Rect{left - w, bottom, w, hh}, corner(left, bottom));
  ui::Gui::Box(ui::Rect{right, bottom, w, hh}, corner(right, bottom));
}

}  // namespace ZNT::Utility
