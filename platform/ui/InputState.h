#pragma once
// Shared inside the UI layer; not for game code. What ui::Input collected:
// pointer input queued for the next dispatch, and the key, text and button
// state, pending until BeginFrame moves it into the frame.
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiInternal.h"

namespace ui::internal {

enum class InputKind { Down, Move, Up };
struct QueuedInput {
  InputKind kind;
  glm::vec2 pos;
  int id;
};

struct InputState {
  std::deque<QueuedInput> queue;
  bool escapePending = false, escapeNow = false;
  std::string typedPending, typedNow;
  bool submitPending = false, submitNow = false;
  bool mouseDownNow = false, mouseUpNow = false;
  unsigned arrowsPending = 0, arrowsNow = 0;  // bits of ui::Key
  std::vector<FramePointerEvent> frameEvents;
};
InputState& Inputs();

// Pointers the event system follows that are down now.
int PressedPointerCount();

}  // namespace ui::internal
