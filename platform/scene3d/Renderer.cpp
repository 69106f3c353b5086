#include "platform/scene3d/Renderer.h"

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Camera.h"

namespace scene3d {

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
}  // namespace

const std::vector<Renderer*>& Renderer::all() { return Registry(); }
void Renderer::OnAttached() { Registry().push_back(this); }
Renderer::~Renderer() { std::erase(Registry(), this); }

Material& Renderer::material() {
  if (!instance_ || sharedMaterials.empty() || sharedMaterials.front() != instance_) {
    MaterialPtr src = sharedMaterial();
    auto copy = src ? std::make_shared<Material>(*src) : std::make_shared<Material>();
    if (src) copy->name = src->name + " (Instance)";
    if (sharedMaterials.empty())
      sharedMaterials.push_back(copy);
    else
      sharedMaterials.front() = copy;
    instance_ = copy;
  }
  return *sharedMaterials.front();
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  return isActiveAndEnabled() && camera.isActiveAndEnabled() && camera.Renders(gameObject().layer);
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  for (Camera* c : Camera::allCameras())
    if (IsVisibleFrom(*c)) return true;
  return false;
}

}  // namespace scene3d
