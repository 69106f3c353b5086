#pragma once
// Pointer helpers for UI rectangles, used by developer tools.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene3d/Camera.h"
#include "platform/ui/RectTransform.h"

namespace ZNT::Utility {

class GUIHelper {
 public:
  // The pointer lies within the rect's screen rectangle (left <= x <= right,
  // bottom <= y < top).
  static bool IsPointerInside(const ui::RectTransform& rect);
  // The rect's screen rectangle with y counted from the top of the screen.
  static ui::Rect RectTransformToScreenSpace(const ui::RectTransform& rect);
  // A labelled immediate-mode box between two projected world points, with
  // the four corner coordinates in 90 x 20 boxes beside the corners.
  static void DebugBoxFromWorldExtents(const glm::vec3& p1, const glm::vec3& p2, const std::string& text,
                                       scene3d::Camera& camera);
};

}  // namespace ZNT::Utility
