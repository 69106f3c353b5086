#pragma once
// The drawing passes of one frame; inside the display only.
#include <functional>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/display/Display.h"
#include "platform/display/Pictures.h"
#include "platform/display/TextCache.h"

namespace scene3d {
class Camera;
class Renderer;
}  // namespace scene3d

namespace display::internal {

struct Frame {
  SDL_Renderer* renderer = nullptr;
  // The offscreen picture the software renderer draws into (null: a window).
  SDL_Surface* target = nullptr;
  int width = 0, height = 0;
  Pictures* pictures = nullptr;
  TextCache* texts = nullptr;
  DrawStats* stats = nullptr;
  double time = 0;  // unscaled seconds, for the caret and particles
};

// Cameras by depth; clears to the first camera's background (or the
// display's own when there is no camera).
void DrawScene(const Frame& f);
// Screen-space canvases in sort order.
void DrawUi(const Frame& f);

// A world point as a camera shows it: screen pixels with y down; false when
// it lies behind the camera.
using WorldToScreen = std::function<bool(const glm::vec3& world, SDL_FPoint& out)>;
// The world-space canvases the camera renders (by their object's layer),
// far to near, where their transforms put them.
void DrawWorldUi(const Frame& f, const scene3d::Camera& cam, const WorldToScreen& project);
// Texts outside any canvas, centred where the camera shows their object.
void DrawWorldLabels(const Frame& f, const scene3d::Camera& cam, const WorldToScreen& project);
// A model or sprite under a screen-space canvas, drawn by the UI pass where
// the canvas's tree reaches it: flat in the canvas's pixels, nearer (lower z)
// faces over farther ones. The cameras leave these out.
void DrawCanvasRenderer(const Frame& f, const scene3d::Renderer& r);

}  // namespace display::internal
