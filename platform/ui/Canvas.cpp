#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace ui {

float Canvas::scaleFactor() const {
  if (auto* s = GetComponent<CanvasScaler>()) return s->ComputeScaleFactor(Screen::size());
  return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
}

bool Canvas::isRootCanvas() const {
  engine::SceneObject* p = gameObject().parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (engine::SceneObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return gameObject().parent()->GetComponentInParent<Canvas>()->effectiveSortingOrder();
}

void Canvas::Layout() {
  if (auto* rt = GetRectTransform(&gameObject())) rt->SyncTransform();
}

void Canvas::Awake() { Layout(); }

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  float sx = screen.x / referenceResolution.x;
  float sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blend in log space, so that matching halfway between a screen twice as
      // wide and one half as tall gives 1.
      float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
    }
  }
}

void CanvasScaler::Apply() {
  if (auto* c = GetComponent<Canvas>()) c->SetScaleFactor(ComputeScaleFactor(Screen::size()));
}

namespace {
template <class F>
bool WalkGroups(const engine::SceneObject* o, F&& f) {
  for (; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->GetComponents<CanvasGroup>()) {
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
