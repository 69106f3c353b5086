#pragma once
// A scroll view: the content rect moves inside the viewport when dragged,
// keeps moving with inertia after release (in unscaled time, so it works while
// the game is paused) and is held inside the viewport by its movement type.
// Drags that start on children reach it unless a child handles drags itself;
// such a child can hand the drag over (HandDragToScrollView).
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class ScrollRect : public engine::Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  engine::Ref<RectTransform> content;
  engine::Ref<RectTransform> viewport;  // empty: the scroll view's own rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  float scrollSensitivity = 1.0f;
  engine::Event<glm::vec2> onValueChanged;

  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool isDragging() const { return dragging_; }

  // 0 at the left/bottom end of the content, 1 at the right/top.
  glm::vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(glm::vec2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  // The content's anchored position, moved only along the enabled axes.
  void SetContentAnchoredPosition(glm::vec2 p);

  // The viewport, else the scroll view's own rect (made when it was added).
  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void OnAttached() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetNormalized(int axis, float v);
  float Normalized(int axis) const;
  glm::vec2 LocalCursor(glm::vec2 screen) const;

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStartLocal_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  bool hasPrev_ = false;
  engine::Ref<RectTransform> rect_;
};

// Hands the ongoing drag of `from` to the nearest scroll view above it (its
// own object excluded): the scroll view begins the drag now and receives the
// rest of it. Returns the scroll view, or nullptr when there is none.
ScrollRect* HandDragToScrollView(engine::Component* from, PointerEventData& e);
// Whether a drag so far is more sideways than up or down.
bool IsMostlyHorizontal(const PointerEventData& e);

}  // namespace ui
