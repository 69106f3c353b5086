#pragma once
// Shared between the event system and the immediate GUI; not for game code.
#include <vector>

#include <glm/glm.hpp>

namespace ui::internal {

struct FramePointerEvent {
  enum Kind { Down, Up } kind;
  glm::vec2 position;       // screen, bottom-left origin
  glm::vec2 pressPosition;  // where the pointer went down
  int pointerId;
};
// Pointer downs and ups of this frame, in order.
const std::vector<FramePointerEvent>& FrameEvents();

}  // namespace ui::internal
