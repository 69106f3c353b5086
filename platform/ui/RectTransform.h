#pragma once
// Rectangle layout of UI objects. A rect is placed inside its parent's rect
// by anchors (fractions of the parent), a pivot (fraction of itself), the
// anchored position (pivot offset from the anchor reference point) and the
// size delta (size beyond the anchors' span). Rotation and scale come from
// the object's transform.
//
// The rect is the one source of truth for a UI object's position: its
// transform's local x/y is what the layout makes of it, and a position set
// on the transform lands in the anchored position. Every setter (and every
// rotation, scale or parent change of the transform, the screen size and the
// canvas scale) marks the rect and its subtree dirty; size, rect and world
// matrix are cached until then. A dirty rect is laid out when something
// reads it (a draw, a raycast, a game script), parents first: a rect that
// turns or moves every frame while nothing looks at it (a headless game, a
// covered screen) costs only the dirty mark, and once its subtree is dirty
// that mark stops at its first child.
//
// Overlay canvases put their root rect so that world units are screen pixels
// (origin bottom left), which makes world corners and screen rects the same.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace ui {

class Canvas;
class Graphic;
class RectMask2D;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Inclusive on all edges.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
  static Rect MinMax(glm::vec2 mn, glm::vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
};

class RectTransform : public engine::Component, public engine::TransformObserver {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  ~RectTransform() override;

  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  const glm::vec2& pivot() const { return pivot_; }
  const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }

  // The object's rect transform (nullptr without one), found without a cast.
  static RectTransform* Of(const engine::SceneObject* object);
  // The parent's rect transform, or nullptr at a root.
  RectTransform* parentRect() const;
  // The canvas this rect is drawn by (its own or the nearest above), or nullptr.
  Canvas* canvas() const;
  // The nearest canvas strictly above this object, or nullptr.
  Canvas* canvasAbove() const;
  // Graphics on this object, in the order they were added.
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  // Local rect: pivot at the origin.
  Rect rect() const;
  glm::vec2 size() const;
  // Pivot position in the parent's local space (x, y); z from the transform.
  glm::vec3 localPosition() const;
  // Lays the rect out now if it is dirty (reads do this on their own).
  void SyncTransform() override;
  const glm::mat4& localToWorldMatrix() const;
  const glm::mat4& worldToLocalMatrix() const;
  glm::vec3 position() const;  // world pivot
  // Moves the rect so that its pivot lands on the world point.
  void SetPosition(const glm::vec3& world);
  void SetLocalPosition(const glm::vec2& local);

  // Bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // Axis-aligned bounds of the world corners in screen pixels.
  Rect screenRect() const;
  glm::vec2 screenCenter() const { return screenRect().center(); }

  // Sets the size along an axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, inset from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Position of the anchor-min corner offset and anchor-max corner offset.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);

  // Local point of this rect under a screen point (overlay canvases).
  glm::vec2 ScreenToLocalPoint(glm::vec2 screen) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // Inside every enabled mask above (RectMask2D on an ancestor rect).
  bool InsideMasks(glm::vec2 screen) const;

  // Size of a root rect that has no parent rect and no canvas.
  glm::vec2 rootSize() const { return sizeDelta_; }

  // Marks this rect and its subtree for layout.
  void MarkDirty();
  // Parent, canvas and mask links of this rect and its subtree are out of
  // date too (re-parenting, a canvas or mask added or removed).
  void MarkHierarchyDirty();
  bool isLayoutDirty() const { return dirty_; }

  // TransformObserver
  void OnLocalPositionSet(const glm::vec3& local) override;
  void OnTransformChanged() override { MarkDirty(); }
  void OnHierarchyChanged() override { MarkHierarchyDirty(); }
  glm::mat4 LayoutWorldMatrix() const override { return localToWorldMatrix(); }

 protected:
  void OnAttached() override;

 private:
  friend class Graphic;
  void Clean() const;
  void EnsureLinks() const;
  bool IsScreenRoot() const;
  bool MaySetRotationAndScale() const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 anchoredPosition_{0.0f, 0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};

  // Links, refreshed when the hierarchy around the rect changes.
  mutable engine::Ref<RectTransform> parentRect_;
  mutable engine::Ref<Canvas> ownCanvas_;
  mutable engine::Ref<Canvas> canvasAbove_;
  mutable engine::Ref<RectMask2D> ownMask_;
  mutable engine::Ref<RectTransform> maskAbove_;  // nearest rect above with a mask
  std::vector<Graphic*> graphics_;

  // Layout, valid while not dirty.
  mutable glm::vec2 size_{0.0f};
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
  mutable bool dirty_ = true;
  mutable bool linksValid_ = false;
  mutable bool inverseValid_ = false;
  bool attached_ = false;
};

// The object's rect transform, added on first use (UI objects always have one).
RectTransform* GetRectTransform(engine::SceneObject* object);
// Creates a UI object with a rect transform under parent.
engine::SceneObject* CreateUiObject(std::string name, engine::SceneObject* parent);

}  // namespace ui
