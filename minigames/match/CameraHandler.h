#pragma once
// The match camera: it slides in from the left while it zooms until the
// board fits the interface's free area, then opens play; it slides out at a
// level's end and shakes on a blast.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"

namespace scene3d {
class Camera;
}
namespace Minigame_Match::Scripts::LevelHandle {
class Field;
}

namespace Minigame_Match::Scripts {

class CameraHandler : public engine::Component {
 public:
  static engine::Ref<CameraHandler> Instance;

  engine::Ref<LevelHandle::Field> field;
  engine::Ref<ui::RectTransform> rect;  // where the board must fit
  glm::vec3 _savedPos{0};
  bool _doShake = false;

  static constexpr float kStartX = -15.0f;
  static constexpr float kZ = -10.0f;
  static constexpr float kZoomPerSecond = 10.0f;
  static constexpr float kFitTolerance = 0.1f;

  void CameraEntryAnimation();
  void CameraExitAnimation();
  void Shake();
  void StartGame();
  // The world rectangle of `rect` as the camera sees it now.
  ui::Rect TargetRect() const;
  // True while the entry's zoom is still fitting.
  bool Fitting() const { return fitting_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Entry();
  scene3d::Camera* Cam() const;
  LevelHandle::Field* Board() const;
  engine::RoutineHandle move_;
  bool fitting_ = false;
};

}  // namespace Minigame_Match::Scripts
