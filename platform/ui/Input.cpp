/*
 * Takes in injected input and lets the game read it frame by frame. Keys, text, back and submit
 * are gathered in a pending half, and BeginFrame moves them into the half that the getters read,
 * so they last exactly one frame. Pointer calls only join a queue, and the held state and position
 * are read from the event system's pointer 0.
 */
#include "platform/ui/Input.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputState.h"

namespace ui {

bool Input::multiTouchEnabled = true;

namespace internal {
InputState& Inputs() {
  static InputState s;
  return s;
}
}  // namespace internal

using internal::InputKind;

namespace {
internal::InputState& S() { return internal::Inputs(); }
}  // namespace

void Input::PointerDown(glm::vec2 p, int id) { S().queue.push_back({InputKind::Down, p, id}); }
void Input::PointerMove(glm::vec2 p, int id) { S().queue.push_back({InputKind::Move, p, id}); }
void Input::PointerUp(glm::vec2 p, int id) { S().queue.push_back({InputKind::Up, p, id}); }
void Input::Tap(glm::vec2 p, int id) {
  PointerDown(p, id);
  PointerUp(p, id);
}
void Input::BackKey() { S().escapePending = true; }
bool Input::GetKeyDownEscape() { return S().escapeNow; }
// Appends, so several calls before a frame add up, whereas repeated BackKey or Submit calls merge
// into one.
void Input::TypeText(std::string text) { S().typedPending += text; }
void Input::Submit() { S().submitPending = true; }
const std::string& Input::inputString() { return S().typedNow; }

int Input::touchCount() { return internal::PressedPointerCount(); }
// Without a pointer 0 this gives (0, 0), which is also a real screen position.
glm::vec2 Input::mousePosition() {
  const PointerEventData* p = EventSystem::GetPointer(0);
  return p ? p->position : glm::vec2(0.0f);
}
bool Input::GetMouseButton(int button) {
  const PointerEventData* p = EventSystem::GetPointer(0);
  return button == 0 && p && p->pressed;
}
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDownNow; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUpNow; }

namespace {
struct Keys {
  std::string pending, now;
};
Keys& K() {
  static Keys k;
  return k;
}
}  // namespace

void Input::Key(char key) { K().pending.push_back(key); }
bool Input::GetKeyDown(char key) { return K().now.find(key) != std::string::npos; }

// Replaces the last frame's state even if nobody read it. Moved-from strings have no guaranteed
// content, hence the explicit clears. The pointer queue is left alone.
void Input::BeginFrame() {
  K().now = std::move(K().pending);
  K().pending.clear();
  internal::InputState& s = S();
  s.escapeNow = s.escapePending;
  s.escapePending = false;
  s.typedNow = std::move(s.typedPending);
  s.typedPending.clear();
  s.submitNow = s.submitPending;
  s.submitPending = false;
  s.mouseDownNow = s.mouseUpNow = false;
  s.frameEvents.clear();
}

}  // namespace ui
