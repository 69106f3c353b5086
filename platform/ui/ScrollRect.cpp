/*
 * Scrolls a content rect inside a view rect by changing the content's anchored position. Drag
 * events move it relative to where the drag began, and LateUpdate then does the gliding, the
 * elastic return and the change event. Both rely on CalculateOffset, which compares content and
 * view bounds in the view's local space and says how far the content must move to close a gap at
 * an edge. The velocity links the two phases: it is measured during a drag and spent after it.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace ui {
namespace {
// Resistance past an edge: the result grows ever more slowly and stays below the view size.
// Pulling 100 past the edge of a view of 1000 gives 1000 * (1 - 1 / 1.055), about 52.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (elastic return).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step went past the target; the value then lands on the target with no velocity
  // left, so the spring does not swing.
  if ((originalTo - current > 0.0f) == (out > originalTo)) {
    out = originalTo;
    velocity = dt > 0 ? (out - originalTo) / dt : 0.0f;
  }
  return out;
}
}  // namespace

// The rect is made here, not on a read: a const getter must not change the object.
void ScrollRect::OnAttached() { rect_ = GetRectTransform(&gameObject()); }

RectTransform* ScrollRect::viewRect() const {
  if (auto* v = viewport.get()) return v;
  return rect_.get();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = viewRect()->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  if (!c) return {};
  // Corners pass through world space into the view's space, so content that is scaled or turned is
  // still measured in view units.
  const glm::mat4& toView = viewRect()->worldToLocalMatrix();
  auto corners = c->GetWorldCorners();
  Bounds b;
  for (size_t i = 0; i < corners.size(); ++i) {
    glm::vec2 p(toView * glm::vec4(corners[i], 1.0f));
    b.min = i == 0 ? p : glm::min(b.min, p);
    b.max = i == 0 ? p : glm::max(b.max, p);
  }
  // Content smaller than the view is treated as view-sized, placed by its pivot.
  Bounds view = ViewBounds();
  glm::vec2 size = b.size(), center = b.center();
  glm::vec2 excess = view.size() - size;
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0) {
      // Keeps the edge the pivot names in place. Content 100 high in a view of 400 with pivot y 1
      // has its centre lowered by 150, so its top stays where it was and the spare room lies
      // below.
      center[a] -= excess[a] * (c->pivot()[a] - 0.5f);
      size[a] = view.size()[a];
    }
  }
  return {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction needed after moving the content by delta, zero while it covers the view.
// If the content's top would end 30 below the view's top, offset.y is 30.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds view = ViewBounds(), cb = ContentBounds();
  glm::vec2 mn = cb.min, mx = cb.max;
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    if (mn.x > view.min.x)
      offset.x = view.min.x - mn.x;
    else if (mx.x < view.max.x)
      offset.x = view.max.x - mx.x;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    if (mx.y < view.max.y)
      offset.y = view.max.y - mx.y;
    else if (mn.y > view.min.y)
      offset.y = view.min.y - mn.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  // An axis that does not scroll keeps its current value, whatever the caller computed.
  if (!horizontal) p.x = c->anchoredPosition().x;
  if (!vertical) p.y = c->anchoredPosition().y;
  c->SetAnchoredPosition(p);
}

float ScrollRect::Normalized(int axis) const {
  if (!content) return 0.0f;
  Bounds view = ViewBounds(), cb = ContentBounds();
  float hidden = cb.size()[axis] - view.size()[axis];
  // With nothing hidden there is no fraction to compute and the division must be avoided, so the
  // answer is one end or the other.
  if (hidden <= 0.0f) return view.min[axis] > cb.min[axis] ? 1.0f : 0.0f;
  return (view.min[axis] - cb.min[axis]) / hidden;
}
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int axis, float v) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view = ViewBounds(), cb = ContentBounds();
  float hidden = cb.size()[axis] - view.size()[axis];
  // The inverse of Normalized: with a view from -200 to 200 and content 1000 high, 600 is hidden,
  // so 0.5 puts the content's lower edge at -500.
  float targetMin = view.min[axis] - v * hidden;
  float move = targetMin - cb.min[axis];
  if (std::fabs(move) > 0.01f) {
    glm::vec2 p = c->anchoredPosition();
    p[axis] += move;
    c->SetAnchoredPosition(p);
  }
  // Stops a glide still under way, which would carry the content off the position just set.
  velocity_[axis] = 0.0f;
}
void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}

glm::vec2 ScrollRect::LocalCursor(glm::vec2 screen) const { return viewRect()->ScreenToLocalPoint(screen); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // Pressing on gliding content stops it, even if no drag follows.
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  // Both starting points are kept, so OnDrag works from the total movement and no error builds up
  // from event to event.
  pointerStartLocal_ = LocalCursor(e.position);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  glm::vec2 pointerDelta = LocalCursor(e.position) - pointerStartLocal_;
  glm::vec2 position = contentStartPosition_ + pointerDelta;
  // CalculateOffset measures from where the content is now, so it is given the step from there and
  // not the whole drag.
  glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    // The offset has already put the content back at the edge; this lets it out again by the
    // damped amount, so a pull of 100 shows as about 52 in a view of 1000.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Unscaled time keeps the scrolling independent of the game's time scale.
  float dt = engine::Time::unscaledDeltaTime();
  if (!hasPrev_) {
    // Starts from the current place, so the first frame shows no false movement or change event.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
  }
  glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(c->anchoredPosition()[a], c->anchoredPosition()[a] + offset[a], speed, elasticity, dt);
        // Small speeds are cut to zero, so the motion ends instead of creeping on.
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia) {
        // Raising the rate to the frame time makes the decay independent of frame rate: at a rate
        // of 0.1, a velocity of 1000 is 100 after one second.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    glm::vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the latest speed, by a fifth for a frame of 0.02 seconds, so one uneven frame
    // does not decide the glide. It needs prevPosition_ from the last frame, so it runs before the
    // update below.
    velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10.0f));
  }
  if (c->anchoredPosition() != prevPosition_) {
    onValueChanged.Raise(normalizedPosition());
    // Read again after the event, so a listener that moves the content does not cause another
    // event next frame.
    prevPosition_ = c->anchoredPosition();
  }
}

ScrollRect* HandDragToScrollView(engine::Component* from, PointerEventData& e) {
  if (!from) return nullptr;
  // The search begins at the parent, so a scroll view on the component's own object is not chosen.
  engine::SceneObject* parent = from->gameObject().parent();
  ScrollRect* scroll = parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
  if (!scroll || !scroll->isActiveAndEnabled()) return nullptr;
  e.pointerDrag = &scroll->gameObject();
  // The scroll view takes over in mid-gesture, so it gets the two opening calls here; without
  // OnBeginDrag its OnDrag would ignore the movement.
  scroll->OnInitializePotentialDrag(e);
  scroll->OnBeginDrag(e);
  return scroll;
}

bool IsMostlyHorizontal(const PointerEventData& e) {
  glm::vec2 d = e.position - e.pressPosition;
  // Measured from the press, not the last event; an exact diagonal counts as not horizontal.
  return std::fabs(d.x) > std::fabs(d.y);
}

}  // namespace ui
