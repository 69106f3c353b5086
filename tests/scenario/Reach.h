#pragma once
// Whether a finger reaches a UI object: its rectangle, cut to the screen,
// holds its centre inside every mask above it, and the top-most hit there
// is the object or lies inside it. Tests tap through the harness; this
// says, where it matters, why a tap would go astray.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFind.h"

namespace scenario {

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

}  // namespace scenario
