#pragma once
// The picture and the input of the game on a desktop: a window through SDL2,
// or an offscreen picture drawn by SDL's software renderer for screenshots
// without a display. Drawing happens in the engine's FrameEnd phase (after
// LateUpdate and the UI's layout pass) and only while a display is open:
// headless runs open none and do no drawing work.
//
// Order of a drawn frame: each camera's scene by camera depth (renderers'
// models flat-shaded and depth-sorted, sprite renderers and particles as
// quads), then the screen-space canvases in sort order.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/display/Png.h"

namespace display {

class TextCache;
class Pictures;

struct DisplayOptions {
  int width = 540, height = 960;
  bool window = false;  // false: an offscreen picture, no display needed
  bool vsync = true;
  std::string title = "DinoPet";
  std::string picturesDir;  // <id>.png per sprite id; empty: placeholders only
  std::string fontPath;     // empty: DejaVu Sans from the system's fonts
  std::string boldFontPath;
};

struct DrawStats {
  int64_t frames = 0;  // frames drawn
  int images = 0;      // last frame's counts
  int texts = 0;
  int triangles = 0;
};

class Display {
 public:
  // Opens the window or the offscreen picture, sets the UI's screen size and,
  // when an engine exists, installs the draw hook on it. False (logged) when
  // SDL cannot; the game then runs headless.
  static bool Open(const DisplayOptions& options);
  static void Close();
  static bool isOpen();
  static bool hasWindow();
  // Whether a desktop is there to open a window on (X11 or Wayland).
  static bool DesktopPresent();

  // Window: every frame. Offscreen: only when asked (DrawNow, SaveScreenshot),
  // so a screenshot run pays for the frames it keeps.
  static void SetDrawEachFrame(bool each);
  // Draws the current state now (and shows it in the window).
  static void DrawNow();
  // The last drawn frame as RGBA, top row first.
  static Pixels ReadPixels();
  // Draws the current state and writes it as PNG.
  static bool SaveScreenshot(const std::string& path);

  // Window and keyboard events become the game's input: pointer events,
  // wheel scrolling, the back key, typing, screen size, focus and pause.
  static void PumpEvents();
  static void HandleEvent(const SDL_Event& event);
  // The window was closed: the caller quits through the normal path.
  static bool quitRequested();

  static const DrawStats& stats();
  static TextCache* textCache();
  static Pictures* pictures();
  static SDL_Renderer* renderer();
};

}  // namespace display
