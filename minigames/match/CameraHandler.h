#pragma once
// The match camera: it slides in from the left while it zooms until the
// board fits the view's free area, then opens play; it slides out at a
// level's end and shakes on a blast.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace scene3d {
class Camera;
}

namespace Minigame_Match::Scripts {

class CameraHandler : public engine::Component {
 public:
  static engine::Ref<CameraHandler> Instance;

  engine::Ref<scene3d::Camera> cam;
  // The share of the view's height and width the board may take (the goals
  // bar and the score bar take the rest).
  float heightShare = 0.62f;
  float widthShare = 0.92f;
  float zoomSpeed = 10.0f;
  float slideSeconds = 1.0f;
  float startX = -15.0f;

  void CameraEntryAnimation();
  void CameraExitAnimation();
  void Shake(float seconds = 0.3f, float strength = 0.2f);
  void StartGame();
  // The orthographic size at which the board fits the free area.
  float FitSize() const;
  bool shaking = false;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Entry();
  engine::Routine Exit();
  engine::Routine ShakeRoutine(float seconds, float strength);
  engine::RoutineHandle move_;
};

}  // namespace Minigame_Match::Scripts
