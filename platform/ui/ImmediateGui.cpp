/*
 * Runs the immediate-mode GUI in passes. RunPass calls OnGUI on the active components; the
 * controls called there add draw commands to a list being built and answer at once from the
 * frame's pointer events and typed text. When the pass ends, that list replaces the finished one
 * that drawCommands returns. Between passes only focus, the window drag and the last field rects
 * are kept, so callers must hold on to the text and window rects they get back and pass them in
 * again.
 */
#include "platform/ui/ImmediateGui.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInternal.h"

namespace ui {

// RunPass does not restore it, so a colour set in one OnGUI also tints the components after it and
// the next pass, until something sets it again.
glm::vec4 Gui::color{1.0f, 1.0f, 1.0f, 1.0f};

GuiComponent::GuiComponent() { internal::RegisterGui(this); }
GuiComponent::~GuiComponent() { internal::UnregisterGui(this); }

namespace {
struct WindowContext {
  int id;
  Rect rect;
};

// Controls are numbered by call order, starting at 1, and focusedField holds such a number: after
// a label and a button, a text field is number 3. Focus therefore stays on the same field only
// while the same controls come before it in every pass. For focusedField and draggingWindow -1
// means none, so a window id must not be -1.
struct GuiState {
  std::vector<GuiDrawCommand> building, finished;
  std::vector<WindowContext> windows;
  int nextControl = 0;
  int focusedField = -1;
  std::vector<Rect> fieldRects, lastFieldRects;  // text fields of this and the last pass
  int draggingWindow = -1;
  glm::vec2 dragLast{0.0f};
};

GuiState& G() {
  static GuiState g;
  return g;
}

// Screen points have their origin bottom left; the GUI counts from the top.
glm::vec2 ToGui(glm::vec2 screen) { return {screen.x, float(Screen::height()) - screen.y}; }

// Adds the offset of the innermost open window: in a window at (100, 50), a control at (10, 20)
// lands at (110, 70).
Rect Absolute(const Rect& r) {
  Rect a = r;
  if (!G().windows.empty()) {
    a.x += G().windows.back().rect.x;
    a.y += G().windows.back().rect.y;
  }
  return a;
}

// Half-open on the far edges, so neighbouring cells never both take a tap.
bool Inside(const Rect& r, glm::vec2 gui) {
  return gui.x >= r.x && gui.x < r.x + r.width && gui.y >= r.y && gui.y < r.y + r.height;
}

const GuiStyle& StyleOr(const GuiStyle* s, const GuiStyle& fallback) { return s ? *s : fallback; }

// Style and colour are copied into the command, so changing Gui::color later does not affect what
// is already recorded.
void Record(GuiDrawCommand::Kind kind, const Rect& abs, const std::string& text, const GuiStyle& style) {
  GuiDrawCommand c;
  c.kind = kind;
  c.rect = abs;
  c.text = text;
  c.style = style;
  c.color = Gui::color;
  c.windowId = G().windows.empty() ? -1 : G().windows.back().id;
  G().building.push_back(std::move(c));
}

// A press and release inside the rect, the release in this frame.
bool TappedThisFrame(const Rect& abs) {
  for (auto& e : internal::FrameEvents())
    if (e.kind == internal::FramePointerEvent::Up && Inside(abs, ToGui(e.position)) &&
        Inside(abs, ToGui(e.pressPosition)))
      return true;
  return false;
}
}  // namespace

bool Gui::Button(const Rect& r, const std::string& text, const GuiStyle* style) {
  static const GuiStyle kDefault = GuiStyle::Button();
  ++G().nextControl;
  Rect abs = Absolute(r);
  Record(GuiDrawCommand::Kind::Button, abs, text, StyleOr(style, kDefault));
  return TappedThisFrame(abs);
}

bool Gui::RepeatButton(const Rect& r, const std::string& text, const GuiStyle* style) {
  static const GuiStyle kDefault = GuiStyle::Button();
  ++G().nextControl;
  Rect abs = Absolute(r);
  Record(GuiDrawCommand::Kind::RepeatButton, abs, text, StyleOr(style, kDefault));
  const PointerEventData* p = EventSystem::GetPointer(0);
  // The held case. A press and release that both fall within one frame leave the pointer no longer
  // pressed, and the tap test below still reports those once.
  if (p && p->pressed && Inside(abs, ToGui(p->pressPosition)) && Inside(abs, ToGui(p->position))) return true;
  return TappedThisFrame(abs);
}

void Gui::Box(const Rect& r, const std::string& text, const GuiStyle* style) {
  static const GuiStyle kDefault = GuiStyle::Box();
  ++G().nextControl;
  Record(GuiDrawCommand::Kind::Box, Absolute(r), text, StyleOr(style, kDefault));
}

void Gui::Label(const Rect& r, const std::string& text, const GuiStyle* style) {
  static const GuiStyle kDefault = GuiStyle::Label();
  ++G().nextControl;
  Record(GuiDrawCommand::Kind::Label, Absolute(r), text, StyleOr(style, kDefault));
}

std::string Gui::TextField(const Rect& r, const std::string& text, const GuiStyle* style) {
  static const GuiStyle kDefault = GuiStyle::TextField();
  GuiState& g = G();
  int id = ++g.nextControl;
  Rect abs = Absolute(r);
  g.fieldRects.push_back(abs);
  // Focus is taken before the typed text is read, so characters arriving in the same frame as the
  // tap go into this field.
  if (TappedThisFrame(abs)) g.focusedField = id;
  std::string out = text;
  if (g.focusedField == id) {
    // Typing c, backspace, d onto "ab" gives "abd". Line breaks are dropped, as the field has a
    // single line.
    for (char c : Input::inputString()) {
      if (c == '\b') {
        PopLastCodePoint(out);
      } else if (c != '\n' && c != '\r') {
        out += c;
      }
    }
  }
  Record(GuiDrawCommand::Kind::TextField, abs, out, StyleOr(style, kDefault));
  return out;
}

Rect Gui::Window(int id, const Rect& r, const std::function<void(int)>& fn, const std::string& title,
                 const GuiStyle* style) {
  static const GuiStyle kDefault = GuiStyle::Window();
  ++G().nextControl;
  Record(GuiDrawCommand::Kind::Window, r, title, StyleOr(style, kDefault));
  // Record ran before the window was pushed and so stored the enclosing context's id; the window's
  // own command must carry its own id.
  G().building.back().windowId = id;
  G().windows.push_back({id, r});
  if (fn) fn(id);
  // Read back after fn, because DragWindow changes the rect on the stack. The caller has to pass
  // the result in next time, or the window jumps back.
  Rect moved = G().windows.back().rect;
  G().windows.pop_back();
  return moved;
}

void Gui::DragWindow(const Rect& area) {
  GuiState& g = G();
  if (g.windows.empty()) return;
  WindowContext& w = g.windows.back();
  Rect abs{w.rect.x + area.x, w.rect.y + area.y, area.width, area.height};
  // Only pointer 0 starts a drag, since the movement below is read from pointer 0.
  for (auto& e : internal::FrameEvents())
    if (e.kind == internal::FramePointerEvent::Down && e.pointerId == 0 && Inside(abs, ToGui(e.position))) {
      g.draggingWindow = w.id;
      g.dragLast = ToGui(e.position);
    }
  if (g.draggingWindow != w.id) return;
  const PointerEventData* p = EventSystem::GetPointer(0);
  glm::vec2 now = p ? ToGui(p->position) : g.dragLast;
  // Moves by the step since the last pass: from (200, 100) to (215, 90) shifts the window by 15
  // and -10. Controls drawn after this call in the same window already use the new place.
  w.rect.x += now.x - g.dragLast.x;
  w.rect.y += now.y - g.dragLast.y;
  g.dragLast = now;
  // Checked after the move, so the last step before the release still counts.
  if (!p || !p->pressed) g.draggingWindow = -1;
}

void Gui::DragWindow() { DragWindow(Rect{-1e6f, -1e6f, 2e6f, 2e6f}); }

// The list stays the same while a pass is running; the next RunPass replaces its contents.
const std::vector<GuiDrawCommand>& Gui::drawCommands() { return G().finished; }

void Gui::RunPass() {
  GuiState& g = G();
  g.building.clear();
  g.windows.clear();
  // Restarting the count gives the same controls the same numbers in each pass, which focus relies
  // on.
  g.nextControl = 0;
  // A tap outside every field of the last pass ends text entry before this
  // pass reads the typed text.
  for (auto& e : internal::FrameEvents()) {
    if (e.kind != internal::FramePointerEvent::Up) continue;
    bool onField = false;
    // This pass's rects are not known until OnGUI has run, so the last pass's stand in for them.
    for (const Rect& r : g.lastFieldRects) onField = onField || Inside(r, ToGui(e.position));
    if (!onField) g.focusedField = -1;
  }
  g.fieldRects.clear();
  if (!internal::GuiComponents().empty()) {
    // OnGUI may add or destroy GUI components; go through a snapshot of Refs.
    std::vector<engine::Ref<GuiComponent>> pass(internal::GuiComponents().begin(), internal::GuiComponents().end());
    for (auto& ref : pass)
      if (GuiComponent* c = ref.get(); c && c->isActiveAndEnabled() && !c->isDestroying()) c->OnGUI();
  }
  g.lastFieldRects = std::move(g.fieldRects);
  g.fieldRects.clear();
  g.finished = std::move(g.building);
  g.building.clear();
}

void Gui::Reset() {
  GuiState& g = G();
  // Drops commands, focus and any drag. Registered components are kept outside this state and stay
  // registered; the colour is a separate static and is reset on its own.
  g = GuiState{};
  color = glm::vec4(1.0f);
}

}  // namespace ui
