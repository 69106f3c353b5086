/*
 * Scales a canvas tree to the screen, resolves its sorting order and combines group settings up
 * the object tree. A scaler computes a factor and pushes it into the canvas on the same object,
 * which stores it and marks its rect dirty so that layout follows. Nested canvases are reached
 * through the rect's link to the canvas above, while groups are collected object by object through
 * the parents.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInternal.h"

namespace ui {

Canvas::Canvas() { internal::RegisterCanvas(this); }

Canvas::~Canvas() {
  internal::UnregisterCanvas(this);
  // The rects below draw with another canvas now (not while the tree goes).
  if (RectTransform* rt = rect_.get(); rt && !gameObject().isDestroying()) rt->MarkHierarchyDirty();
}

void Canvas::OnAttached() {
  rect_ = GetRectTransform(&gameObject());
  rect_->MarkHierarchyDirty();
  // A scaler attached before the canvas had nothing to write to, so its factor is fetched here.
  if (auto* scaler = GetComponent<CanvasScaler>()) scaler->Apply();
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  if (RectTransform* rt = rect_.get()) rt->MarkDirty();
}

void Canvas::SetScaleFactor(float f) {
  // The negated test also catches NaN, which fails every comparison; zero, negative and NaN
  // factors all become 1.
  if (!(f > 0.0f)) f = 1.0f;
  if (f == scaleFactor_) return;
  scaleFactor_ = f;
  if (RectTransform* rt = rect_.get()) rt->MarkDirty();
}

bool Canvas::isRootCanvas() const {
  const RectTransform* rt = rect_.get();
  return !rt || !rt->canvasAbove();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const RectTransform* rt = root->rect_.get(); rt; rt = root->rect_.get()) {
    Canvas* above = rt->canvasAbove();
    if (!above) break;
    root = above;
  }
  return root;
}

int Canvas::effectiveSortingOrder() const {
  // A nested canvas with order 5 and no override, under a root of order 2, sorts at 2. The
  // recursion ends at the first override or at a canvas with none above.
  if (overrideSorting) return sortingOrder;
  const RectTransform* rt = rect_.get();
  const Canvas* above = rt ? rt->canvasAbove() : nullptr;
  return above ? above->effectiveSortingOrder() : sortingOrder;
}

void Canvas::Layout() {
  if (RectTransform* rt = rect_.get()) rt->SyncTransform();
}

CanvasScaler::CanvasScaler() { internal::RegisterScaler(this); }
CanvasScaler::~CanvasScaler() { internal::UnregisterScaler(this); }

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
  uiScaleMode_ = m;
  Apply();
}
void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
  referenceResolution_ = r;
  Apply();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
  screenMatchMode_ = m;
  Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float t) {
  matchWidthOrHeight_ = t;
  Apply();
}
void CanvasScaler::SetScaleFactor(float f) {
  scaleFactor_ = f;
  Apply();
}

// With a 1080x1920 reference and a 2160x1920 screen, sx is 2 and sy is 1: Expand gives 1, Shrink
// gives 2, and matching at 0.5 gives about 1.41.
float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
  float sx = screen.x / referenceResolution_.x;
  float sy = screen.y / referenceResolution_.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blend in log space, so that matching halfway between a screen twice as
      // wide and one half as tall gives 1.
      float t = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
      return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
    }
  }
}

void CanvasScaler::Apply() {
  // Set-up and screen changes only, so the lookup stays off the frame.
  if (auto* c = GetComponent<Canvas>()) c->SetScaleFactor(ComputeScaleFactor(Screen::size()));
}

namespace {
// Returns false as soon as f refuses a group, true otherwise, also for a null object. A group that
// ignores its parents still counts itself, and its siblings on the same object are visited before
// the walk stops.
template <class F>
bool WalkGroups(const engine::SceneObject* o, F&& f) {
  for (; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      // A disabled group has no say and cannot stop the walk either.
      if (!g->enabled()) continue;
      if (!f(*g)) return false;
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}
}  // namespace

float EffectiveGroupAlpha(const engine::SceneObject* object) {
  float a = 1.0f;
  WalkGroups(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool GroupsAllowRaycast(const engine::SceneObject* object) {
  return WalkGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

bool GroupsAllowInteraction(const engine::SceneObject* object) {
  return WalkGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

}  // namespace ui
