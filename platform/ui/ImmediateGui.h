#pragma once
// Immediate-mode GUI for developer panels. Components derived from
// GuiComponent draw in OnGUI once a frame (the FrameEnd hook); each call
// records a draw command, and the controls answer from the pointer input of
// that frame. Coordinates are pixels from the screen's top left.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ui {

struct GuiStyle {
  int fontSize = 14;
  glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wordWrap = false;
  static GuiStyle Label() { return {}; }
  static GuiStyle Button() { return {14, {1, 1, 1, 1}, TextAlignment::Center, false}; }
  static GuiStyle Box() { return {14, {1, 1, 1, 1}, TextAlignment::Top, false}; }
  static GuiStyle Window() { return {14, {1, 1, 1, 1}, TextAlignment::Top, false}; }
  static GuiStyle TextField() { return {14, {1, 1, 1, 1}, TextAlignment::Left, false}; }
};

struct GuiDrawCommand {
  enum class Kind { Box, Label, Button, RepeatButton, TextField, Window };
  Kind kind = Kind::Label;
  Rect rect;  // absolute, top-left origin
  std::string text;
  GuiStyle style;
  glm::vec4 color{1.0f};  // Gui::color when drawn
  int windowId = -1;      // the window it was drawn in, -1 outside windows
};

class GuiComponent : public engine::Component {
 public:
  GuiComponent();
  ~GuiComponent() override;
  virtual void OnGUI() = 0;
};

class Gui {
 public:
  static glm::vec4 color;  // tint of what is drawn next
  static bool Button(const Rect& r, const std::string& text, const GuiStyle* style = nullptr);
  // True every frame the pointer is held on it.
  static bool RepeatButton(const Rect& r, const std::string& text, const GuiStyle* style = nullptr);
  static void Box(const Rect& r, const std::string& text, const GuiStyle* style = nullptr);
  static void Label(const Rect& r, const std::string& text, const GuiStyle* style = nullptr);
  // Tap to focus; typed text (Input::TypeText) edits the focused field.
  static std::string TextField(const Rect& r, const std::string& text, const GuiStyle* style = nullptr);
  // Draws fn inside the window (its contents use coordinates relative to the
  // window) and returns the window's rect, moved when DragWindow dragged it.
  static Rect Window(int id, const Rect& r, const std::function<void(int)>& fn, const std::string& title = "",
                     const GuiStyle* style = nullptr);
  // Inside a window: dragging within `area` (window-relative) moves it.
  static void DragWindow(const Rect& area);
  static void DragWindow();  // the whole window

  // Commands of the last finished pass.
  static const std::vector<GuiDrawCommand>& drawCommands();
  // Runs one pass: clears the list, calls OnGUI of every active GuiComponent.
  static void RunPass();
  static void Reset();
};

}  // namespace ui
