#pragma once
// Shared inside the UI layer; not for game code.
//
// The UI keeps its own lists of the components its passes need (as physics
// keeps its colliders), so no pass looks through every component: canvases,
// canvas scalers and immediate-GUI components join in their constructors
// and leave in their destructors, in creation order; rects that need layout
// are queued as they are marked dirty.
#include <vector>

#include <glm/glm.hpp>

namespace ui {
class Canvas;
class CanvasScaler;
class GuiComponent;
class RectTransform;
}  // namespace ui

namespace ui::internal {

struct FramePointerEvent {
  enum Kind { Down, Up } kind;
  glm::vec2 position;       // screen, bottom-left origin
  glm::vec2 pressPosition;  // where the pointer went down
  int pointerId;
};
// Pointer downs and ups of this frame, in order.
const std::vector<FramePointerEvent>& FrameEvents();

void RegisterCanvas(Canvas* c);
void UnregisterCanvas(Canvas* c);
const std::vector<Canvas*>& Canvases();
void RegisterScaler(CanvasScaler* s);
void UnregisterScaler(CanvasScaler* s);
void RegisterGui(GuiComponent* g);
void UnregisterGui(GuiComponent* g);
const std::vector<GuiComponent*>& GuiComponents();

// The screen changed size: scalers apply again, root canvases lay out again.
void OnScreenChanged();

}  // namespace ui::internal
