#pragma once
// What a renderer would draw, kept on the object: a model id and its
// materials (mesh renderers) or a sprite (sprite renderers).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/scene3d/Material.h"

namespace scene3d {

class Camera;

class Renderer : public engine::Component {
 public:
  std::string modelId;

  // The first shared material, or null.
  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  // Makes it the only material.
  void SetSharedMaterial(MaterialPtr m) { sharedMaterials = {std::move(m)}; }
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
  // This renderer's own copy of its first material, made on first use, so
  // changing it leaves other renderers of the shared material alone. A
  // renderer without material gets an empty one.
  Material& material();
  std::vector<MaterialPtr> sharedMaterials;

  // Drawn by the given camera: enabled, active and on a layer it renders.
  bool IsVisibleFrom(const Camera& camera) const;
  // Drawn by at least one active camera.
  bool isVisible() const;

  // Every renderer there is, in creation order: a drawing pass reads this
  // instead of looking through every component.
  static const std::vector<Renderer*>& all();
  ~Renderer() override;

 protected:
  void OnAttached() override;

 private:
  MaterialPtr instance_;  // the copy material() made
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;
  glm::vec4 color{1.0f};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
};

}  // namespace scene3d
