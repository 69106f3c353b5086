#pragma once
// The drawing passes of one frame; inside the display only.
#include <SDL.h>

#include "platform/display/Display.h"
#include "platform/display/Pictures.h"
#include "platform/display/TextCache.h"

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

}  // namespace display::internal
