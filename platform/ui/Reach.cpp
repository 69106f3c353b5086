#include "platform/ui/Reach.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFind.h"

namespace ui {

namespace {

std::vector<ScreenPointSource*>& Sources() {
  static std::vector<ScreenPointSource*> s;
  return s;
}

std::optional<glm::vec3> ScreenPointOf(const engine::SceneObject& o) {
  for (ScreenPointSource* s : Sources())
    if (auto p = s->ScreenPointOf(o)) return p;
  return std::nullopt;
}

bool Empty(const Rect& r) { return !(r.width > 0.0f) || !(r.height > 0.0f); }

Rect Cut(const Rect& a, const Rect& b) {
  glm::vec2 mn = glm::max(a.min(), b.min());
  glm::vec2 mx = glm::min(a.max(), b.max());
  return Rect::MinMax(mn, glm::max(mn, mx));
}

// Press goes where HandleDown sends it (a down handler, else a click
// handler), the click where HandleUp sends it.
struct Receivers {
  engine::SceneObject* press = nullptr;
  engine::SceneObject* click = nullptr;
  bool any() const { return press || click; }
  bool operator==(const Receivers&) const = default;
};

Receivers ReceiversOf(engine::SceneObject* o) {
  Receivers r;
  r.press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(o);
  r.click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(o);
  if (!r.press) r.press = r.click;
  return r;
}

bool Inside(engine::SceneObject* o, engine::SceneObject* target) {
  return o && (o == target || o->IsChildOf(target));
}

engine::SceneObject* TopHit(glm::vec2 p) {
  auto hits = EventSystem::RaycastAll(p);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

std::string NotHit(glm::vec2 p) { return fmt::format("not hit at {:.0f},{:.0f}", p.x, p.y); }

// Where the finger goes for the object: its visible centre, or its
// collider's projected centre; `why` says when there is no such place.
Reach Aim(engine::SceneObject* target) {
  Reach r;
  if (!target || !target->activeInHierarchy() || target->isDestroying()) {
    r.why = "not found";
    return r;
  }
  if (RectTransform::Of(target)) {
    VisibleRect v = VisiblePart(target);
    if (!v.ok) {
      r.why = v.why;
      return r;
    }
    r.point = v.rect.center();
    r.ok = true;
    return r;
  }
  auto p = ScreenPointOf(*target);
  if (!p) {
    r.why = "no rect and no collider a camera sees";
    return r;
  }
  glm::vec2 screen = Screen::size();
  if (!(p->z > 0.0f) || p->x < 0.0f || p->y < 0.0f || p->x > screen.x || p->y > screen.y) {
    r.why = "off screen";
    return r;
  }
  r.point = {p->x, p->y};
  r.ok = true;
  return r;
}

}  // namespace

void AddScreenPointSource(ScreenPointSource* s) {
  auto& v = Sources();
  if (s && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}
void RemoveScreenPointSource(ScreenPointSource* s) {
  auto& v = Sources();
  v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

VisibleRect VisiblePart(engine::SceneObject* target) {
  VisibleRect v;
  RectTransform* rt = RectTransform::Of(target);
  if (!rt) {
    v.why = "no rect";
    return v;
  }
  v.rect = rt->screenRect();
  if (Empty(v.rect)) {
    v.why = "of no size";
    return v;
  }
  // A scroll view clips through the mask on its viewport: every enabled mask
  // above cuts the part a finger can see. A row scrolled out of its view is
  // clipped by the view even where the view runs past the screen's edge.
  for (engine::SceneObject* o = target->parent(); o; o = o->parent()) {
    auto* mask = o->GetComponent<RectMask2D>();
    RectTransform* mrt = RectTransform::Of(o);
    if (!mask || !mask->isActiveAndEnabled() || !mrt) continue;
    v.rect = Cut(v.rect, mrt->screenRect());
    if (Empty(v.rect)) {
      v.why = "clipped by " + PathOf(o);
      return v;
    }
  }
  v.rect = Cut(v.rect, Rect{0.0f, 0.0f, float(Screen::width()), float(Screen::height())});
  if (Empty(v.rect)) {
    v.why = "off screen";
    return v;
  }
  v.ok = true;
  return v;
}

namespace {

// Aims at the target's visible centre and asks `reached` of the top hit
// there; names what stands in the way when it says no.
template <class Reached>
Reach AimAndCheck(engine::SceneObject* target, Reached reached) {
  Reach r = Aim(target);
  if (!r.ok) return r;
  engine::SceneObject* hit = TopHit(r.point);
  if (!reached(hit)) {
    r.ok = false;
    r.why = hit ? "covered by " + PathOf(hit) : NotHit(r.point);
  }
  return r;
}

}  // namespace

Reach TapReach(engine::SceneObject* target) {
  return AimAndCheck(target, [&](engine::SceneObject* hit) {
    const Receivers want = ReceiversOf(target);
    // A spot in the world with no handler of its own (a board cell) is
    // reached unless the interface lies over it: what is drawn there takes
    // the tap.
    if (!want.any() && target && !RectTransform::Of(target)) return !hit || !RectTransform::Of(hit);
    // Something with no handler of its own (a picture) is reached when the
    // finger lands on it.
    return want.any() ? ReceiversOf(hit) == want : Inside(hit, target);
  });
}

Reach DragReach(engine::SceneObject* target) {
  return AimAndCheck(target, [&](engine::SceneObject* hit) { return Inside(hit, target); });
}

Reach DropReach(engine::SceneObject* onto) {
  return AimAndCheck(onto, [&](engine::SceneObject* hit) {
    engine::SceneObject* want = ExecuteEvents::GetEventHandler<IDropHandler>(onto);
    return want ? ExecuteEvents::GetEventHandler<IDropHandler>(hit) == want : Inside(hit, onto);
  });
}

}  // namespace ui
