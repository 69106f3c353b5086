#pragma once
// The screen's orientation as the match scene follows it: one report a frame
// at most, and a camera that keeps 15.3 world units across on every report.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace scene3d {
class Camera;
}

namespace Minigame_Match::Scripts::GameGUI {

enum class ScreenOrientation { Unknown = 0, Portrait = 1, LandscapeLeft = 3 };

class OrientationListener : public engine::Component {
 public:
  static engine::Event<ScreenOrientation> OnOrientationChanged;
  static ScreenOrientation previousOrientation;
  static float previousAspect;

  void Update() override;
  // The rule of one frame on a screen of that size; a side of 0 reports nothing.
  static void Check(int width, int height);
};

class OrientationCameraHandle : public engine::Component {
 public:
  static constexpr float kWorldWidth = 15.3f;
  engine::Ref<scene3d::Camera> mainCamera;
  engine::Ref<engine::SceneObject> objectTransform;
  glm::vec2 currentAspectRatio{0, 0};
  ui::Rect currentCameraRect;

  void OnEnable() override;
  void OnDisable() override;
  void OnOrientation(int width, int height);
  // The smallest n for which width / height × n is whole at two decimals:
  // (that value, n), (16, 9) for 1920 × 1080; (0, 0) for a side of 0.
  static glm::vec2 AspectRatio(int width, int height);

 private:
  int sub_ = -1;
};

}  // namespace Minigame_Match::Scripts::GameGUI
