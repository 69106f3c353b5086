#pragma once
// Where an interface rectangle lies in the world, as a camera sees it: its
// screen rectangle taken back through the camera onto the plane z = 0. The
// canvas stays put on screen, so the world rectangle follows the camera's
// position and zoom.
#include "platform/ui/RectTransform.h"

namespace scene3d {
class Camera;
}

namespace ui {

Rect WorldRectThrough(const RectTransform& rect, const scene3d::Camera& camera);

}  // namespace ui
