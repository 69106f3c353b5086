/*
 * Collects the UI graphics under a pointer and appends one result for each hit. Raycast walks the
 * trees of the screen-space root canvases and lets each Graphic test the pointer's position; if it
 * passed an enabled world-space root canvas on the way, it hands over to RaycastWorld, which tests
 * rects and masks against a ray from a camera. Both walks number the graphics in draw order, and
 * hits are appended in that order, not top-most first. RaycastComesFirst is the ordering that
 * turns those numbers into top-most first.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInternal.h"

namespace ui {

// A later key counts only when the earlier ones tie: priority 100 with sorting order 0 still beats
// priority 99 with sorting order 50. Distance runs the other way, smaller first. Equal results
// give false both ways round, as a sort's comparison must.
bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
  if (a.modulePriority != b.modulePriority) return a.modulePriority > b.modulePriority;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.distance < b.distance;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  int depth = 0;
  bool anyWorld = false;
  // Draw order: canvases, then their trees depth first; a later object draws on top.
  auto visit = [&](auto&& self, engine::SceneObject* o) -> void {
    if (!o->activeInHierarchy()) return;
    if (const RectTransform* rt = RectTransform::Of(o)) {
      for (Graphic* g : rt->graphics()) {
        // Counted before the hit test, so a graphic that is missed still takes a number and depth
        // stays the position in draw order. The count runs on across canvases; graphics under
        // inactive objects are not counted.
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
    // Nested canvases are reached through their root's tree; starting from them as well would
    // report their graphics twice.
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    if (c->renderMode() == RenderMode::WorldSpace) {
      anyWorld = true;
      continue;
    }
    visit(visit, &c->gameObject());
  }
  if (anyWorld) RaycastWorld(e, results);
}

namespace {

// Where the ray meets the rect's plane, in the rect's local space; false when
// the plane is behind the ray's start or seen edge-on.
bool RayOnRect(const scene3d::Ray& ray, const RectTransform& rt, glm::vec2& local, float& distance) {
  // Columns 0 and 1 of the matrix are the rect's x and y axes in world space and column 3 is its
  // origin, so the cross product gives the plane's normal.
  const glm::mat4& m = rt.localToWorldMatrix();
  glm::vec3 origin(m[3]);
  glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
  float len = glm::length(normal);
  // A rect scaled to nothing has no normal to divide by. Written as a negated greater-than, the
  // test also turns away NaN.
  if (!(len > 1e-12f)) return false;
  normal /= len;
  float facing = glm::dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-6f) return false;
  // With the plane at z = 10 and a ray from z = 0 along +z, facing is 1 and t is 10. A normal
  // pointing the other way flips both signs and t stays 10, so a rect can be hit from either side.
  float t = glm::dot(origin - ray.origin, normal) / facing;
  if (t < 0.0f) return false;
  glm::vec4 p = rt.worldToLocalMatrix() * glm::vec4(ray.GetPoint(t), 1.0f);
  local = {p.x, p.y};
  distance = t;
  return true;
}

bool RayInsideRect(const scene3d::Ray& ray, const RectTransform& rt, float& distance) {
  glm::vec2 local;
  return RayOnRect(ray, rt, local, distance) && rt.rect().Contains(local);
}

// Inside every enabled mask from the object up to its canvas.
bool RayInsideMasks(const scene3d::Ray& ray, const engine::SceneObject* o) {
  // Starts at the parent, so a mask on the object itself does not clip that object's own graphics.
  // The first ancestor without a RectTransform ends the walk.
  for (const engine::SceneObject* p = o->parent(); p; p = p->parent()) {
    const RectTransform* rt = RectTransform::Of(p);
    if (!rt) break;
    const RectMask2D* mask = p->GetComponent<RectMask2D>();
    float d;
    if (mask && mask->isActiveAndEnabled() && !RayInsideRect(ray, *rt, d)) return false;
  }
  return true;
}

}  // namespace

void GraphicRaycaster::RaycastWorld(const PointerEventData& e, std::vector<RaycastResult>& results) {
  glm::vec2 screen = Screen::size();
  // The size is divided by below, when the pointer becomes a viewport point.
  if (screen.x <= 0 || screen.y <= 0) return;
  struct Entry {
    Canvas* canvas;
    scene3d::Ray ray;
    float distance;
  };
  std::vector<Entry> canvases;
  scene3d::Camera* mainCamera = nullptr;
  bool mainLooked = false;
  for (Canvas* c : internal::Canvases()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas() || c->renderMode() != RenderMode::WorldSpace) continue;
    auto* cam = dynamic_cast<scene3d::Camera*>(c->worldCamera.get());
    // A canvas whose own camera is missing or disabled falls back to the main camera. That is
    // looked up at most once a call: mainLooked also remembers a search that found nothing.
    if (!cam || !cam->isActiveAndEnabled()) {
      if (!mainLooked) {
        // The main camera from the cameras' own list: no search of the scene.
        for (scene3d::Camera* c2 : scene3d::Camera::all())
          if (c2->isActiveAndEnabled() && !c2->isDestroying() && c2->gameObject().tag == "MainCamera") {
            mainCamera = c2;
            break;
          }
        mainLooked = true;
      }
      cam = mainCamera;
    }
    if (!cam) continue;
    // Pixels become shares of the screen: x = 480 on a screen 1920 wide gives 0.25.
    scene3d::Ray ray = cam->ViewportPointToRay({e.position.x / screen.x, e.position.y / screen.y, 0.0f});
    float distance = glm::length(c->transform().position() - ray.origin);
    canvases.push_back({c, ray, distance});
  }
  // Far to near, as they are drawn: a nearer canvas lies on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.distance > b.distance;
  });
  // One count for all the canvases, which is why the sort above matters. With equal sorting orders
  // and three graphics each, a canvas at distance 10 gets depths 1 to 3 and one at distance 4 gets
  // 4 to 6, so the nearer one wins.
  int depth = 0;
  for (const Entry& entry : canvases) {
    auto visit = [&](auto&& self, engine::SceneObject* o) -> void {
      if (!o->activeInHierarchy()) return;
      if (const RectTransform* rt = RectTransform::Of(o)) {
        for (Graphic* g : rt->graphics()) {
          ++depth;
          if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
          float distance = 0;
          if (!RayInsideRect(entry.ray, *rt, distance) || !RayInsideMasks(entry.ray, o)) continue;
          if (!GroupsAllowRaycast(o)) continue;
          RaycastResult r;
          r.gameObject = o;
          r.module = this;
          r.modulePriority = kWorldGraphicPriority;
          r.sortingOrder = entry.canvas->sortingOrder;
          r.depth = depth;
          r.distance = distance;
          r.screenPosition = e.position;
          r.worldPosition = entry.ray.GetPoint(distance);
          results.push_back(r);
        }
      }
      for (auto* ch : o->children()) self(self, ch);
    };
    visit(visit, &entry.canvas->gameObject());
  }
}

}  // namespace ui
