/*
 * Registers a renderer in a live list from attachment to destruction, gives it a private material
 * copy on demand, and works out visibility from component state and camera layers.
 */
#include "platform/scene3d/Renderer.h"

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LiveInstances.h"

namespace scene3d {

using Live = LiveInstances<Renderer>;

const std::vector<Renderer*>& Renderer::all() { return Live::list(); }
void Renderer::OnAttached() { Live::Add(this); }
Renderer::~Renderer() { Live::Remove(this); }

Material& Renderer::material() {
  // The copy is made again once the front slot no longer holds instance_, so a material set later
  // through SetSharedMaterial is copied afresh instead of being edited for its other users.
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
