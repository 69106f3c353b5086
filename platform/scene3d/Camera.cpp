#include "platform/scene3d/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene3d/LiveInstances.h"

namespace scene3d {

using Live = LiveInstances<Camera>;

namespace {

// The cameras between OnEnable and OnDisable (or destruction), in creation order.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> list;
  return list;
}
uint64_t g_nextSequence = 0;

}  // namespace

const std::vector<Camera*>& Camera::all() { return Live::list(); }
void Camera::OnAttached() {
  sequence_ = ++g_nextSequence;
  Live::Add(this);
}
Camera::~Camera() {
  Live::Remove(this);
  std::erase(Enabled(), this);
}

void Camera::OnEnable() {
  auto& list = Enabled();
  auto at = std::find_if(list.begin(), list.end(), [this](const Camera* c) { return c->sequence_ > sequence_; });
  if (std::find(list.begin(), at, this) == at) list.insert(at, this);
}
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  if (!engine::Engine::Exists()) return nullptr;
  // The tag is a plain field that may change at any time, so it is read here
  // rather than kept in the list.
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled() && !c->isDestroying() && c->gameObject().tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!engine::Engine::Exists()) return out;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled() && !c->isDestroying()) out.push_back(c);
  return out;
}

void Camera::SetPixelSize(int width, int height) {
  pixelWidth_ = width > 0 ? width : 1;
  pixelHeight_ = height > 0 ? height : 1;
}

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

glm::vec2 Camera::HalfExtents() const {
  float h = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  return {h * aspect(), h};
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Position and rotation only: the camera object's scale does not warp the view.
  const engine::Transform& t = transform();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(m);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    glm::vec2 h = HalfExtents();
    return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 p = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  glm::vec2 h = HalfExtents();
  glm::vec2 ndc;
  if (orthographic) {
    ndc = glm::vec2(p.x / h.x, p.y / h.y);
  } else {
    // A point level with the camera has no projection; keep it finite.
    float z = std::fabs(p.z) < 1e-6f ? 1e-6f : p.z;
    ndc = glm::vec2(p.x / (z * h.x), p.y / (z * h.y));
  }
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, p.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
  glm::vec2 h = HalfExtents();
  glm::vec3 local =
      orthographic ? glm::vec3(ndc.x * h.x, ndc.y * h.y, v.z) : glm::vec3(ndc.x * h.x * v.z, ndc.y * h.y * v.z, v.z);
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
  return {s.x / static_cast<float>(pixelWidth_), s.y / static_cast<float>(pixelHeight_), s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
  glm::vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform().forward());
  return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace scene3d
