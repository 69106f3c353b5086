#pragma once
// The root of a UI tree. Screen-space canvases fill the screen: the root rect
// is the screen size divided by the scale factor and scaled back up by it, so
// one world unit under the canvas is one screen pixel.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class RectTransform;

class Canvas : public engine::Component {
 public:
  Canvas();
  ~Canvas() override;

  engine::Ref<engine::Component> worldCamera;  // the camera of camera mode
  int sortingOrder = 0;
  // A nested canvas sorts with its parent's order unless this is set.
  bool overrideSorting = false;
  float planeDistance = 100.0f;

  // Camera mode is laid out like overlay (headless: the camera only matters to
  // a renderer); world space keeps the object's own transform.
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The factor the canvas scaler keeps (1 without one).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  // Sorting order raycasts and draw order use.
  int effectiveSortingOrder() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform() const { return rect_.get(); }
  // Lays the root rect out now (reads do this on their own).
  void Layout();

 protected:
  void OnAttached() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1.0f;
  engine::Ref<RectTransform> rect_;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Keeps its canvas's scale factor for the screen size: applied when added,
// when a setting changes and when the screen changes size.
class CanvasScaler : public engine::Component {
 public:
  CanvasScaler();
  ~CanvasScaler() override;

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }  // 0 width, 1 height
  float scaleFactor() const { return scaleFactor_; }                // constant pixel size
  void SetUiScaleMode(ScaleMode m);
  void SetReferenceResolution(glm::vec2 r);
  void SetScreenMatchMode(ScreenMatchMode m);
  void SetMatchWidthOrHeight(float t);
  void SetScaleFactor(float f);

  float ComputeScaleFactor(glm::vec2 screen) const;
  // Applies the factor to the canvas on the same object.
  void Apply();
  void Awake() override { Apply(); }

 protected:
  void OnAttached() override { Apply(); }

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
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
