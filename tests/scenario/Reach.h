#pragma once
// The finger rule of platform/ui/Reach.h as test assertions, for tests that
// check what a player can reach without tapping it (harness Tap, Drag and
// Drop check it themselves), and the screen at the sizes players have.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Reach.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFind.h"

namespace scenario {

// The screen at another size for one scope; the tests' own size after.
class ScreenSize {
 public:
  ScreenSize(int width, int height) { ui::Screen::SetSize(width, height); }
  ~ScreenSize() { ui::Screen::SetSize(1080, 1920); }
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;
};

inline std::string PathOf(const engine::SceneObject* o) { return ui::PathOf(o); }

// A tap on the object reaches it. `throughChild`: a press that lands inside
// the object counts (a switch laid over its slider is how the slider is
// pressed).
inline testing::AssertionResult Reachable(engine::SceneObject* o, bool throughChild = false) {
  ui::Reach r = ui::TapReach(o);
  if (!r && throughChild && ui::DragReach(o)) return testing::AssertionSuccess();
  if (r) return testing::AssertionSuccess();
  return testing::AssertionFailure() << (o ? ui::PathOf(o) : std::string("(none)")) << ": " << r.why;
}

inline testing::AssertionResult Reachable(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  if (!o) return testing::AssertionFailure() << path << ": not found";
  return Reachable(o);
}

// Empty when a tap reaches the object, else why not.
inline std::string Unreachable(const std::string& path) {
  ui::Reach r = ui::TapReach(ui::FindByPath(path));
  return r ? std::string() : r.why;
}

// The whole rectangle lies on screen (where a Part asks that it rest fully on
// screen, beyond the finger's reach).
inline bool WhollyOnScreen(engine::SceneObject* o) {
  ui::RectTransform* rect = o ? ui::RectTransform::Of(o) : nullptr;
  if (!rect) return false;
  const ui::Rect r = rect->screenRect();
  const glm::vec2 screen = ui::Screen::size();
  const float slack = 0.5f;  // rounding of the scaled layout
  return r.x >= -slack && r.y >= -slack && r.xMax() <= screen.x + slack && r.yMax() <= screen.y + slack;
}
inline bool WhollyOnScreen(const std::string& path) { return WhollyOnScreen(ui::FindByPath(path)); }

}  // namespace scenario
