#pragma once
// A camera: where the view is from, how it projects, which layers it draws.
// Camera space is left-handed with +Z forward, like every transform of the
// game. Viewport points run from (0,0) bottom-left to (1,1) top-right, screen
// points are the same in pixels, and their z is the distance in front of the
// camera along its forward axis.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/Ray.h"

namespace scene3d {

class Camera : public engine::Component {
 public:
  // The first active and enabled camera whose object is tagged "MainCamera".
  // Looked up among the enabled cameras only, so a per-frame call costs the
  // handful of cameras, not the scene.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  int cullingMask = LayerMask::kEverything;
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

  void SetCullingMask(std::initializer_list<std::string_view> layerNames) {
    cullingMask = LayerMask::GetMask(layerNames);
  }
  bool Renders(int layer) const { return LayerMask::Contains(cullingMask, layer); }

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  void SetPixelSize(int width, int height);

  // Width over height: the pixel size's unless set.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.0f; }

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ViewportPointToRay(const glm::vec3& viewport) const;

  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // Every camera there is, enabled or not, in creation order (for drawing passes).
  static const std::vector<Camera*>& all();
  ~Camera() override;

 protected:
  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half extents of the view at one unit in front (perspective) or in world
  // units (orthographic).
  glm::vec2 HalfExtents() const;
  int pixelWidth_ = 1080;
  int pixelHeight_ = 1920;
  float aspect_ = 0.0f;
  // Creation order, kept by the enabled list so main() answers what a walk of
  // the scene in creation order would.
  uint64_t sequence_ = 0;
};

}  // namespace scene3d
