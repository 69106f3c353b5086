#pragma once
// What a finger can reach: the object lies whole on the screen and the tap
// at its centre goes to the object's own receiver, not to something drawn
// over it. Tests check this before they tap, and walk a popup's buttons with
// it at the sizes players have.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include <fmt/format.h>

#include "platform/engine/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"

namespace scenario {

// The screen at another size for one scope; the tests' own size after.
class ScreenSize {
 public:
  ScreenSize(int width, int height) { ui::Screen::SetSize(width, height); }
  ~ScreenSize() { ui::Screen::SetSize(1080, 1920); }
  ScreenSize(const ScreenSize&) = delete;
  ScreenSize& operator=(const ScreenSize&) = delete;
};

inline std::string PathOf(const engine::SceneObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

// `throughChild`: a tap taken by a receiver inside the object counts (a
// switch laid over its slider is how the slider is pressed).
inline testing::AssertionResult Reachable(engine::SceneObject* o, bool throughChild = false) {
  if (!o || !o->activeInHierarchy()) return testing::AssertionFailure() << "not shown";
  const std::string name = PathOf(o);
  ui::RectTransform* rect = ui::RectTransform::Of(o);
  if (!rect) return testing::AssertionFailure() << name << " has no rectangle";
  const ui::Rect r = rect->screenRect();
  const glm::vec2 screen = ui::Screen::size();
  constexpr float kSlack = 0.5f;  // rounding of the scaled layout
  if (r.width <= 0.0f || r.height <= 0.0f || r.x < -kSlack || r.y < -kSlack || r.xMax() > screen.x + kSlack ||
      r.yMax() > screen.y + kSlack)
    return testing::AssertionFailure() << name
                                       << fmt::format(" is not whole on the {}x{} screen: ({}, {}) {}x{}", screen.x,
                                                      screen.y, r.x, r.y, r.width, r.height);
  const auto hits = ui::EventSystem::RaycastAll(r.center());
  engine::SceneObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
  // Press and click each go to the first receiver up from the top hit, as
  // the event system sends them.
  using ui::ExecuteEvents::GetEventHandler;
  engine::SceneObject* ownPress = GetEventHandler<ui::IPointerDownHandler>(o);
  engine::SceneObject* ownClick = GetEventHandler<ui::IPointerClickHandler>(o);
  if (!ownPress && !ownClick) return testing::AssertionFailure() << name << " takes no tap";
  engine::SceneObject* press = top ? GetEventHandler<ui::IPointerDownHandler>(top) : nullptr;
  engine::SceneObject* click = top ? GetEventHandler<ui::IPointerClickHandler>(top) : nullptr;
  const bool inside = throughChild && top && top->IsChildOf(o) && (press || click);
  if (!inside && (!top || press != ownPress || click != ownClick))
    return testing::AssertionFailure() << name << " is covered by " << (top ? PathOf(top) : std::string("nothing"));
  return testing::AssertionSuccess();
}

inline testing::AssertionResult Reachable(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  if (!o) return testing::AssertionFailure() << path << " is not shown";
  return Reachable(o);
}

inline bool Within(const engine::SceneObject* o, const engine::SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Empty when reachable, else what stands in the way.
inline std::string Unreachable(const std::string& path) {
  engine::SceneObject* target = ui::FindByPath(path);
  if (!target) return "not found";
  ui::RectTransform* rect = ui::RectTransform::Of(target);
  if (!rect) return "no rectangle";
  const ui::Rect r = rect->screenRect();
  const glm::vec2 lo = glm::max(r.min(), glm::vec2(0.0f));
  const glm::vec2 hi = glm::min(r.max(), ui::Screen::size());
  if (hi.x <= lo.x || hi.y <= lo.y) return "off screen";
  const glm::vec2 centre = (lo + hi) * 0.5f;
  if (!rect->InsideMasks(centre)) return "clipped";
  auto hits = ui::EventSystem::RaycastAll(centre);
  if (hits.empty() || !hits.front().gameObject) return "nothing hit";
  engine::SceneObject* top = hits.front().gameObject.get();
  if (!Within(top, target)) return "covered by " + top->name();
  return {};
}

// The whole rectangle lies on screen.
inline bool WhollyOnScreen(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  ui::RectTransform* rect = o ? ui::RectTransform::Of(o) : nullptr;
  if (!rect) return false;
  const ui::Rect r = rect->screenRect();
  const glm::vec2 screen = ui::Screen::size();
  const float slack = 0.5f;
  return r.x >= -slack && r.y >= -slack && r.xMax() <= screen.x + slack && r.yMax() <= screen.y + slack;
}

// Taps as a finger does, once the object is seen to be reachable.
inline bool FingerTap(harness::GameHarness& h, const std::string& path) {
  testing::AssertionResult reach = Reachable(path);
  EXPECT_TRUE(reach) << "tapping " << path;
  return reach && h.Tap(path);
}

}  // namespace scenario
