#pragma once
// The root of a UI tree. Screen-space canvases fill the screen: the root rect
// is the screen size divided by the scale factor and scaled back up by it, so
// one world unit under the canvas is one screen pixel.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public engine::Component {
 public:
  // Camera mode is laid out like overlay (headless: the camera only matters to
  // a renderer); world space keeps the object's own transform.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  engine::Ref<engine::Component> worldCamera;  // the camera of camera mode
  int sortingOrder = 0;
  // A nested canvas sorts with its parent's order unless this is set.
  bool overrideSorting = false;
  float planeDistance = 100.0f;

  float scaleFactor() const;
  void SetScaleFactor(float f) { scaleFactor_ = f; }
  // Sorting order raycasts and draw order use.
  int effectiveSortingOrder() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Sets the root rect to cover the screen (done when read, too).
  void Layout();

  void Awake() override;

 private:
  float scaleFactor_ = 1.0f;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public engine::Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
  float scaleFactor = 1.0f;         // constant pixel size

  float ComputeScaleFactor(glm::vec2 screen) const;
  // Applies the factor to the canvas on the same object.
  void Apply();
  void Awake() override { Apply(); }
  void Update() override { Apply(); }
};

// Alpha and input switches for a subtree.
class CanvasGroup : public engine::Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Product of the enabled groups' alphas from the object up (stopping at a
// group that ignores its parents).
float EffectiveGroupAlpha(const engine::SceneObject* object);
bool GroupsAllowRaycast(const engine::SceneObject* object);
bool GroupsAllowInteraction(const engine::SceneObject* object);

}  // namespace ui
