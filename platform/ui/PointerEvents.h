#pragma once
// Pointer event data and the handler interfaces components implement.
// Events go to the first object, from the hit object up its parents, that has
// an active and enabled component implementing the interface; every such
// component on that object receives it.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace ui {

class Raycaster;

struct RaycastResult {
  engine::Ref<engine::SceneObject> gameObject;
  Raycaster* module = nullptr;
  float distance = 0.0f;
  int modulePriority = 0;  // higher is hit first (UI above colliders)
  int sortingOrder = 0;    // higher is hit first
  int depth = 0;           // draw order within a canvas; higher is on top
  glm::vec3 worldPosition{0.0f};
  glm::vec3 worldNormal{0.0f, 0.0f, -1.0f};
  glm::vec2 screenPosition{0.0f};
  bool isValid() const { return bool(gameObject); }
};

// Orders raycast results top-most first.
bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b);

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  double clickTime = 0.0;
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool pressed = false;  // the pointer is down

  engine::Ref<engine::SceneObject> pointerEnter;
  engine::Ref<engine::SceneObject> pointerPress;     // receiver of down/up/click
  engine::Ref<engine::SceneObject> rawPointerPress;  // the object hit on down
  engine::Ref<engine::SceneObject> lastPress;
  engine::Ref<engine::SceneObject> pointerDrag;  // receiver of the drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<engine::Ref<engine::SceneObject>> hovered;

  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

 private:
  bool used_ = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};

// Event routing, usable by components that forward events themselves.
namespace ExecuteEvents {
// Whether the object has an active and enabled component implementing H.
template <class H>
bool CanHandle(const engine::SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}
// The first object from o up its parents that handles H, or nullptr.
template <class H>
engine::SceneObject* GetEventHandler(engine::SceneObject* o) {
  for (; o; o = o->parent())
    if (CanHandle<H>(o)) return o;
  return nullptr;
}
// Calls fn on every handler of H on o; false when there was none.
template <class H, class Fn>
bool Execute(engine::SceneObject* o, Fn&& fn) {
  if (!o || !o->activeInHierarchy()) return false;
  std::vector<engine::Ref<engine::Component>> targets;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& t : targets)
    if (auto* c = t.get())
      if (c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  return !targets.empty();
}
// Execute on the first handler up the parents; returns the object that took it.
template <class H, class Fn>
engine::SceneObject* ExecuteHierarchy(engine::SceneObject* o, Fn&& fn) {
  engine::Ref<engine::SceneObject> h = GetEventHandler<H>(o);
  if (h) Execute<H>(h.get(), fn);
  return h.get();  // nullptr when a handler destroyed it
}
}  // namespace ExecuteEvents

}  // namespace ui
