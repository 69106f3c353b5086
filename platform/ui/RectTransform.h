#pragma once
// Rectangle layout of UI objects. A rect is placed inside its parent's rect
// by anchors (fractions of the parent), a pivot (fraction of itself), the
// anchored position (pivot offset from the anchor reference point) and the
// size delta (size beyond the anchors' span). Rotation and scale come from
// the object's transform; the local x/y of the transform is kept in step with
// the layout whenever the layout is read, so world positions agree.
//
// Overlay canvases put their root rect so that world units are screen pixels
// (origin bottom left), which makes world corners and screen rects the same.
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace ui {

class Canvas;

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

class RectTransform : public engine::Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // The parent's rect transform, or nullptr at a root.
  RectTransform* parentRect() const;

  // Local rect: pivot at the origin.
  Rect rect() const;
  glm::vec2 size() const;
  // Pivot position in the parent's local space (x, y); z from the transform.
  glm::vec3 localPosition() const;
  // Writes the layout into the transform's local x/y (see the file comment).
  void SyncTransform();
  glm::mat4 localToWorldMatrix() const;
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
  void SetAnchoredPositionX(float x) { anchoredPosition.x = x; }
  void SetAnchoredPositionY(float y) { anchoredPosition.y = y; }

  // Local point of this rect under a screen point (overlay canvases).
  glm::vec2 ScreenToLocalPoint(glm::vec2 screen) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // The canvas this rect is drawn by (nearest in its parents), or nullptr.
  Canvas* canvas() const;

  // Size of a root rect that has no parent rect and no canvas.
  glm::vec2 rootSize() const;
};

// The object's rect transform, added on first use (UI objects always have one).
RectTransform* GetRectTransform(engine::SceneObject* object);
// Creates a UI object with a rect transform under parent.
engine::SceneObject* CreateUiObject(std::string name, engine::SceneObject* parent);

}  // namespace ui
