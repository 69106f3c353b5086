/*
 * Turns a pointer position into a ray through the camera on the same object and reports the
 * colliders it meets as ui raycast results. It also answers the reverse question, at which screen
 * point an object's collider shows. Both ways need an active camera and raycaster, and both filter
 * layers by the camera's culling mask and eventMask together. Enabling adds the component to the
 * event system and to the screen point sources; disabling or destroying it takes it out of both.
 * The 3D version leaves the query to Physics::RaycastAll, while the 2D version walks the collider
 * registry itself.
 */
#include "platform/physics/PhysicsRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/World.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Screen.h"

namespace physics {

namespace {
// The ray of a pointer through the camera; screen positions are in the ui's
// screen pixels whatever pixel size the camera was given.
bool PointerRay(const engine::Component& self, const ui::PointerEventData& e, scene3d::Ray& ray,
                const scene3d::Camera*& camOut) {
  auto* cam = self.GetComponent<scene3d::Camera>();
  if (!cam || !cam->isActiveAndEnabled() || !self.isActiveAndEnabled()) return false;
  glm::vec2 screen = ui::Screen::size();
  // Without a screen size the divisions below would have no meaning, so there is no ray and the
  // caller adds no results.
  if (screen.x <= 0 || screen.y <= 0) return false;
  // On a 1920 x 1080 screen a pointer at (480, 270) becomes the viewport point (0.25, 0.25).
  ray = cam->ViewportPointToRay({e.position.x / screen.x, e.position.y / screen.y, 0.0f});
  camOut = cam;
  return true;
}

ui::RaycastResult ResultFor(engine::SceneObject& o, const scene3d::Camera& cam, const ui::PointerEventData& e,
                            float distance, glm::vec3 point, glm::vec3 normal) {
  ui::RaycastResult r;
  r.gameObject = &o;
  r.distance = distance;
  // Rounded to a whole number, so cameras at depths 0.8 and 1.2 both get order 1.
  r.sortingOrder = static_cast<int>(std::lround(cam.depth));
  r.worldPosition = point;
  r.worldNormal = normal;
  r.screenPosition = e.position;
  return r;
}
// The collider's centre through the raycaster's camera, for colliders of
// the given kind (2D or 3D) on a layer both see.
std::optional<glm::vec3> ProjectedCentre(const PhysicsRaycaster& self, const engine::SceneObject& o, bool twoD) {
  auto* cam = self.GetComponent<scene3d::Camera>();
  if (!cam || !cam->isActiveAndEnabled() || !self.isActiveAndEnabled() || !o.activeInHierarchy()) return std::nullopt;
  if (!scene3d::LayerMask::Contains(cam->cullingMask & self.eventMask, o.layer)) return std::nullopt;
  glm::vec2 screen = ui::Screen::size();
  auto colliders = o.GetComponents<detail::ColliderBase>();
  for (auto* c : colliders) {
    // The first collider that passes these tests decides the point; later ones on the same object
    // are not looked at.
    if (c->is2D() != twoD || !c->isActiveAndEnabled()) continue;
    if (c->isTrigger && !(twoD ? Physics2D::queriesHitTriggers : Physics::queriesHitTriggers)) continue;
    glm::vec3 v = cam->WorldToViewportPoint(c->worldShape().center);
    return glm::vec3(v.x * screen.x, v.y * screen.y, v.z);
  }
  // An object with no collider at all (a board cell, a marker) is tapped at
  // its own position as the camera shows it; whatever takes taps there gets it.
  if (colliders.empty() && twoD) {
    glm::vec3 v = cam->WorldToViewportPoint(o.transform().position());
    return glm::vec3(v.x * screen.x, v.y * screen.y, v.z);
  }
  // Reached when the object has colliders but none that fits, or has none and the 3D raycaster
  // asks.
  return std::nullopt;
}
}  // namespace

std::optional<glm::vec3> PhysicsRaycaster::ScreenPointOf(const engine::SceneObject& o) const {
  return ProjectedCentre(*this, o, false);
}
std::optional<glm::vec3> Physics2DRaycaster::ScreenPointOf(const engine::SceneObject& o) const {
  return ProjectedCentre(*this, o, true);
}

void PhysicsRaycaster::OnEnable() {
  ui::EventSystem::AddRaycaster(this);
  ui::AddScreenPointSource(this);
}
void PhysicsRaycaster::OnDisable() {
  ui::EventSystem::RemoveRaycaster(this);
  ui::RemoveScreenPointSource(this);
}
// Repeats the removals of OnDisable, so that neither list keeps a pointer to a destroyed
// component.
PhysicsRaycaster::~PhysicsRaycaster() {
  ui::EventSystem::RemoveRaycaster(this);
  ui::RemoveScreenPointSource(this);
}

void PhysicsRaycaster::Raycast(const ui::PointerEventData& e, std::vector<ui::RaycastResult>& results) {
  scene3d::Ray ray;
  const scene3d::Camera* cam = nullptr;
  if (!PointerRay(*this, e, ray, cam)) return;
  // Clip planes at 0.5 and 100 give a reach of 99.5.
  float reach = cam->farClipPlane - cam->nearClipPlane;
  for (const RaycastHit& h : Physics::RaycastAll(ray, reach, cam->cullingMask & eventMask))
    results.push_back(ResultFor(h.collider->gameObject(), *cam, e, h.distance, h.point, h.normal));
}

void Physics2DRaycaster::Raycast(const ui::PointerEventData& e, std::vector<ui::RaycastResult>& results) {
  scene3d::Ray ray;
  const scene3d::Camera* cam = nullptr;
  if (!PointerRay(*this, e, ray, cam)) return;
  int mask = cam->cullingMask & eventMask;
  float reach = cam->farClipPlane - cam->nearClipPlane;
  // Results already in the list come from elsewhere; remembering the start lets the sort below
  // leave them in place.
  size_t first = results.size();
  for (detail::ColliderBase* c : detail::AllColliders()) {
    if (!c->is2D() || !c->isActiveAndEnabled() || !scene3d::LayerMask::Contains(mask, c->gameObject().layer)) continue;
    if (c->isTrigger && !Physics2D::queriesHitTriggers) continue;
    // Where the ray crosses the collider's plane.
    detail::WorldShape s = c->worldShape();
    // A ray almost parallel to the XY plane has no usable crossing, and the division below would
    // blow up.
    if (std::fabs(ray.direction.z) < 1e-6f) continue;
    // From z = -10 with direction z = 1, a collider at z = 0 gives t = 10. A negative t lies
    // behind the ray's origin.
    float t = (s.center.z - ray.origin.z) / ray.direction.z;
    if (t < 0 || t > reach) continue;
    glm::vec3 p = ray.GetPoint(t);
    if (!detail::ContainsPoint(s, p)) continue;
    results.push_back(ResultFor(c->gameObject(), *cam, e, t, p, glm::vec3(0, 0, -1)));
  }
  // Stable, so colliders at the same distance stay in registry order.
  std::stable_sort(results.begin() + static_cast<long>(first), results.end(),
                   [](const ui::RaycastResult& a, const ui::RaycastResult& b) { return a.distance < b.distance; });
}

}  // namespace physics
