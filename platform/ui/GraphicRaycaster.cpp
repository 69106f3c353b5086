#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInternal.h"

namespace ui {

bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
  if (a.modulePriority != b.modulePriority) return a.modulePriority > b.modulePriority;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.distance < b.distance;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  int depth = 0;
  // Draw order: canvases, then their trees depth first; a later object draws on top.
  auto visit = [&](auto&& self, engine::SceneObject* o) -> void {
    if (!o->activeInHierarchy()) return;
    if (const RectTransform* rt = RectTransform::Of(o)) {
      for (Graphic* g : rt->graphics()) {
        ++depth;
        if (!g->Raycast(e.position)) continue;
        RaycastResult r;
        r.gameObject = o;
        r.module = this;
        r.modulePriority = priority();
        Canvas* c = g->canvas();
        r.sortingOrder = c ? c->effectiveSortingOrder() : 0;
        r.depth = depth;
        r.screenPosition = e.position;
        r.worldPosition = glm::vec3(e.position, rt->position().z);
        results.push_back(r);
      }
    }
    for (auto* ch : o->children()) self(self, ch);
  };
  const auto& canvases = internal::Canvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    if (!c->isActiveAndEnabled() || c->renderMode() == RenderMode::WorldSpace || !c->isRootCanvas()) continue;
    visit(visit, &c->gameObject());
  }
}

}  // namespace ui
