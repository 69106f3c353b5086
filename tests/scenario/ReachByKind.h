#pragma once
// Whether a finger reaches a UI object: its whole rect lies on screen and the
// top hit at its centre leads to the same handler (of kind H) as the object
// itself, as pointer events are routed.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFind.h"

namespace harness {

template <class H = ui::IPointerClickHandler>
::testing::AssertionResult Reachable(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  if (!o) return ::testing::AssertionFailure() << path << " is not shown";
  const ui::RectTransform* rt = ui::RectTransform::Of(o);
  if (!rt) return ::testing::AssertionFailure() << path << " has no rect";
  const ui::Rect r = rt->screenRect();
  const glm::vec2 screen = ui::Screen::size();
  if (r.x < -0.5f || r.y < -0.5f || r.xMax() > screen.x + 0.5f || r.yMax() > screen.y + 0.5f)
    return ::testing::AssertionFailure() << path << " lies off screen";
  auto hits = ui::EventSystem::RaycastAll(r.center());
  engine::SceneObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
  engine::SceneObject* want = ui::ExecuteEvents::GetEventHandler<H>(o);
  if (!want || ui::ExecuteEvents::GetEventHandler<H>(top) != want)
    return ::testing::AssertionFailure() << path << " is covered by " << (top ? top->name() : std::string("nothing"));
  return ::testing::AssertionSuccess();
}

}  // namespace harness
