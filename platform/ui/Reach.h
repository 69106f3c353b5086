#pragma once
// Where a finger can reach: the one rule the scripted player (`--play`) and
// the scenario harness tap, drag and drop by, so that neither reaches what a
// player could not (an object off screen, clipped away by its scroll view,
// or under another).
//
// A UI object is tapped at the centre of its rect as seen: the screen rect
// cut to the screen and to every enabled RectMask2D above it. The tap reaches
// it when the receivers found from the top-most raycast hit there (the press
// and the click receiver, up the parents, as the event system finds them)
// are the ones found from the object itself. An object with no rect but a
// collider is tapped at its collider's centre, as projected by the camera
// whose raycaster sees its layer, by the same check; one with neither (a
// board cell) at its own position through that camera, reached unless the
// interface covers it there.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

struct Reach {
  bool ok = false;
  glm::vec2 point{0.0f};  // where the finger goes: screen pixels, origin bottom left
  // Why not, when not ok: "not found", "off screen", "clipped by PATH",
  // "covered by PATH", "of no size", "not hit at X,Y".
  std::string why;
  explicit operator bool() const { return ok; }
};

// A tap on the object reaches it (press and click go where they would for a
// tap on the object itself).
Reach TapReach(engine::SceneObject* target);
// A drag from the object's centre starts on it: the top hit there is the
// object or inside it (a child may hand the drag on to its scroll view).
Reach DragReach(engine::SceneObject* target);
// A drop at the object's centre reaches its drop receiver (the first drop
// handler up its parents; the object itself when there is none).
Reach DropReach(engine::SceneObject* onto);

// The part of the object's rect a finger can see, or why nothing is left.
struct VisibleRect {
  bool ok = false;
  Rect rect;  // screen pixels
  std::string why;
};
VisibleRect VisiblePart(engine::SceneObject* target);

// Where a finger taps an object that has no rect: a raycaster that hits
// colliders registers one while enabled, since the UI knows no collider.
class ScreenPointSource {
 public:
  virtual ~ScreenPointSource() = default;
  // Screen pixels, z the distance in front of the camera; none when this
  // source cannot hit the object.
  virtual std::optional<glm::vec3> ScreenPointOf(const engine::SceneObject& object) const = 0;
};
void AddScreenPointSource(ScreenPointSource* source);
void RemoveScreenPointSource(ScreenPointSource* source);

}  // namespace ui
