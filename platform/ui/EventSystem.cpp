/*
 * Turns queued pointer input into calls on event handlers. Process takes entries in order, drops
 * those refused while multi-touch is off, and passes the rest to the down, move or up step. Those
 * steps share one PointerEventData per pointer id, in which a press records the targets that later
 * moves and the release act on. Handlers may destroy objects in the middle of a step, so targets
 * are held as Refs and read again after calls.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputState.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInternal.h"

namespace ui {

int EventSystem::pixelDragThreshold = 10;

namespace {

using internal::InputKind;
using internal::QueuedInput;

struct RoutingState {
  // Entries outlive the release, because the next press compares itself with lastPress and
  // clickTime to count clicks.
  std::map<int, PointerEventData> pointers;
  std::vector<Raycaster*> raycasters;
  GraphicRaycaster graphics;
  engine::Ref<engine::SceneObject> selected;
  int primaryPointer = -1;  // the pointer followed while multi-touch is off
  std::set<int> ignored;    // pointers dropped while multi-touch is off
};

RoutingState& S() {
  static RoutingState s;
  return s;
}
internal::InputState& In() { return internal::Inputs(); }

constexpr double kDoubleClickSeconds = 0.3;

// Without an engine the clock stands at 0, so no time passes between presses.
double Now() { return engine::Engine::Exists() ? engine::Time::unscaledTime() : 0.0; }

std::vector<engine::Ref<engine::SceneObject>> Chain(engine::SceneObject* o) {
  std::vector<engine::Ref<engine::SceneObject>> out;
  for (; o; o = o->parent()) out.emplace_back(o);
  return out;
}

bool InChain(const std::vector<engine::Ref<engine::SceneObject>>& chain, engine::SceneObject* o) {
  return std::any_of(chain.begin(), chain.end(), [&](auto& r) { return r.get() == o; });
}

// Moving from a child B to its sibling C exits B and enters C, while their shared parent hears
// nothing. Exit handlers still see the old pointerEnter, enter handlers the new one. The early
// return leaves out a null target, so leaving everything still runs the exits for whatever remains
// in hovered.
void ProcessEnterExit(PointerEventData& p, engine::SceneObject* newEnter) {
  if (p.pointerEnter.get() == newEnter && newEnter) return;
  auto newChain = Chain(newEnter);
  // Exits from the old object up to (not including) the shared ancestors.
  auto old = p.hovered;
  for (auto& h : old) {
    engine::SceneObject* o = h.get();
    if (!o || InChain(newChain, o)) continue;
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
  }
  p.pointerEnter = newEnter;
  for (auto& h : newChain) {
    engine::SceneObject* o = h.get();
    if (!o || InChain(old, o)) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
  }
  p.hovered = std::move(newChain);
}

void UpdateRaycast(PointerEventData& p) {
  auto results = EventSystem::RaycastAll(p);
  p.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

void ProcessDrag(PointerEventData& p) {
  if (!p.pointerDrag || !p.pressed) return;
  if (!p.dragging) {
    glm::vec2 moved = p.position - p.pressPosition;
    float threshold = float(EventSystem::pixelDragThreshold);
    // Squared lengths are compared, which needs no root. With a threshold of 10, a move of (6, 8)
    // gives 100 and starts the drag, while (6, 7) gives 85 and does not.
    if (!p.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      p.eligibleForClick = false;
      ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
      p.dragging = true;
    }
  }
  if (!p.dragging) return;
  // When the drag belongs to another object than the press, such as a scroll view around a button,
  // the pressed object gets its up now and the release will not reach it again. An object that is
  // both keeps its press until the release.
  if (p.pointerPress && p.pointerPress != p.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    p.pointerPress.reset();
    p.rawPointerPress.reset();
  }
  // The begin-drag handler may have handed the drag on; the current receiver gets it.
  if (p.pointerDrag) ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

// With multi-touch off, the first pointer down becomes the primary one and others that go down
// meanwhile are ignored. An ignored pointer stays so until its own up, even if the primary lifts
// first, so its later moves never arrive without a down.
bool Accept(const QueuedInput& in) {
  RoutingState& s = S();
  if (Input::multiTouchEnabled) return true;
  if (in.kind == InputKind::Down) {
    bool otherDown = s.primaryPointer >= 0 && s.primaryPointer != in.id;
    if (otherDown) {
      s.ignored.insert(in.id);
      return false;
    }
    s.primaryPointer = in.id;
    return true;
  }
  if (s.ignored.count(in.id)) {
    if (in.kind == InputKind::Up) s.ignored.erase(in.id);
    return false;
  }
  return true;
}

void HandleDown(const QueuedInput& in) {
  RoutingState& s = S();
  PointerEventData& p = s.pointers[in.id];
  p.pointerId = in.id;
  p.position = in.pos;
  p.Reset();
  UpdateRaycast(p);
  // Handlers may destroy objects at once; re-read the hit through its Ref.
  engine::Ref<engine::SceneObject> hitRef = p.pointerCurrentRaycast.gameObject;
  // Hover is settled before the press, so enter handlers run ahead of down handlers.
  ProcessEnterExit(p, hitRef.get());
  engine::SceneObject* hit = hitRef.get();

  p.pressed = true;
  p.eligibleForClick = true;
  p.delta = glm::vec2(0.0f);
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = in.pos;
  p.pointerPressRaycast = p.pointerCurrentRaycast;

  // A tap elsewhere ends text entry.
  if (InputField* f = InputField::focused())
    if (!hit || (hit != &f->gameObject() && !hit->IsChildOf(&f->gameObject()))) f->DeactivateInputField();
  hit = hitRef.get();

  engine::SceneObject* press =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  hit = hitRef.get();
  // With no down handler in the hierarchy, the object that would take the click counts as pressed,
  // so that the release can match it.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  double now = Now();
  // Time is measured from press to press: presses on one object at 1.0, 1.2 and 1.6 seconds count
  // 1, 2 and 1. The object must also have been the pressed one at the last release.
  if (press && press == p.lastPress.get() && now - p.clickTime < kDoubleClickSeconds)
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.clickTime = now;
  p.pointerPress = press;
  p.rawPointerPress = hit;
  // Pressing where nothing takes the press leaves the selection as it was.
  if (press) s.selected = press;

  p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hitRef.get());
  if (p.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        p.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
  if (in.id == 0) In().mouseDownNow = true;
  In().frameEvents.push_back({internal::FramePointerEvent::Down, in.pos, in.pos, in.id});
}

void HandleMove(const QueuedInput& in) {
  RoutingState& s = S();
  PointerEventData& p = s.pointers[in.id];
  p.pointerId = in.id;
  // Must come before the position is overwritten, or the delta would always be zero.
  p.delta = in.pos - p.position;
  p.position = in.pos;
  UpdateRaycast(p);
  ProcessEnterExit(p, p.pointerCurrentRaycast.gameObject.get());
  ProcessDrag(p);
}

void HandleUp(const QueuedInput& in) {
  RoutingState& s = S();
  auto it = s.pointers.find(in.id);
  // An up without a matching down is dropped, for instance after Reset has cleared the pointers.
  if (it == s.pointers.end() || !it->second.pressed) return;
  PointerEventData& p = it->second;
  // A release at a new position is first played as a move, so a last jump past the threshold still
  // starts a drag and cancels the click. Otherwise only the hit is refreshed, as objects may have
  // moved under a resting pointer.
  if (in.pos != p.position)
    HandleMove(in);
  else
    UpdateRaycast(p);
  engine::Ref<engine::SceneObject> over = p.pointerCurrentRaycast.gameObject;

  ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  engine::SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
  // The click needs the same handler at both ends: pressing one button and releasing over another
  // clicks neither.
  if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.pointerDrag && p.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.get(), [&](IDropHandler& h) { h.OnDrop(p); });

  p.eligibleForClick = false;
  // Saved before the press is cleared, since the next down needs it to count clicks.
  p.lastPress = p.pointerPress;
  p.pointerPress.reset();
  p.rawPointerPress.reset();
  if (p.pointerDrag && p.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.pointerDrag.reset();
  p.dragging = false;
  p.pressed = false;
  // A finger lifted leaves whatever it was over.
  ProcessEnterExit(p, nullptr);
  if (s.primaryPointer == in.id) s.primaryPointer = -1;
  if (in.id == 0) In().mouseUpNow = true;
  In().frameEvents.push_back({internal::FramePointerEvent::Up, in.pos, p.pressPosition, in.id});
}

}  // namespace

namespace internal {
const std::vector<FramePointerEvent>& FrameEvents() { return Inputs().frameEvents; }
int PressedPointerCount() {
  int n = 0;
  // Released pointers stay in the map, so its size would count too many.
  for (auto& [id, p] : S().pointers)
    if (p.pressed) ++n;
  return n;
}
}  // namespace internal

void EventSystem::AddRaycaster(Raycaster* r) {
  auto& v = S().raycasters;
  if (r && std::find(v.begin(), v.end(), r) == v.end()) v.push_back(r);
}
void EventSystem::RemoveRaycaster(Raycaster* r) {
  auto& v = S().raycasters;
  v.erase(std::remove(v.begin(), v.end(), r), v.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& e) {
  std::vector<RaycastResult> results;
  S().graphics.Raycast(e, results);
  auto modules = S().raycasters;  // a raycaster may remove itself
  for (Raycaster* r : modules) {
    size_t first = results.size();
    r->Raycast(e, results);
    for (size_t i = first; i < results.size(); ++i) {
      results[i].module = r;
      results[i].modulePriority = r->priority();
    }
  }
  // A stable sort keeps ties in the order gathered: graphics first, then raycasters in the order
  // they were added.
  std::stable_sort(results.begin(), results.end(), RaycastComesFirst);
  return results;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
  PointerEventData e;
  e.position = screen;
  return RaycastAll(e);
}

void EventSystem::Process() {
  auto& queue = In().queue;
  while (!queue.empty()) {
    // The entry is copied and removed before any handler runs, and input queued by a handler is
    // still dispatched in this loop.
    QueuedInput in = queue.front();
    queue.pop_front();
    if (!Accept(in)) continue;
    switch (in.kind) {
      case InputKind::Down: HandleDown(in); break;
      case InputKind::Move: HandleMove(in); break;
      case InputKind::Up: HandleUp(in); break;
    }
  }
}

const PointerEventData* EventSystem::GetPointer(int id) {
  auto it = S().pointers.find(id);
  return it == S().pointers.end() ? nullptr : &it->second;
}

// Asks the graphic raycaster alone, so hits from added raycasters do not count.
bool EventSystem::IsPointerOverGameObject(int id) {
  const PointerEventData* p = GetPointer(id);
  if (!p) return false;
  std::vector<RaycastResult> results;
  S().graphics.Raycast(*p, results);
  return !results.empty();
}

engine::SceneObject* EventSystem::currentSelected() { return S().selected.get(); }
void EventSystem::SetSelectedGameObject(engine::SceneObject* o) { S().selected = o; }

// Sends no up, exit or end-drag calls. Added raycasters stay registered.
void EventSystem::Reset() {
  RoutingState& s = S();
  s.pointers.clear();
  s.selected.reset();
  s.primaryPointer = -1;
  s.ignored.clear();
  In() = internal::InputState{};
}

}  // namespace ui
