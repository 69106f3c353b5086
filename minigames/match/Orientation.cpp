/*
 * Compares the screen's size with the last reported state on each update and raises a shared event
 * when they differ. The camera handler subscribes while enabled, ignores the orientation it is
 * passed and reads the current size again to fit its view. The last state is static, so all
 * listeners share it.
 */
#include "minigames/match/Orientation.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Screen.h"

namespace Minigame_Match::Scripts::GameGUI {

engine::Event<ScreenOrientation> OrientationListener::OnOrientationChanged;
ScreenOrientation OrientationListener::previousOrientation = ScreenOrientation::Unknown;
float OrientationListener::previousAspect = 0;

namespace {
// Statics outlive an engine, so each new one starts with no subscribers and no remembered aspect.
const bool kResetStatics = [] {
  engine::Engine::OnCreated([] {
    OrientationListener::OnOrientationChanged.Clear();
    OrientationListener::previousOrientation = ScreenOrientation::Unknown;
    OrientationListener::previousAspect = 0;
  });
  return true;
}();

// Both values are stored before the event is raised, so a subscriber that reads them sees the new
// state.
void Report(ScreenOrientation o, float aspect) {
  OrientationListener::previousAspect = aspect;
  OrientationListener::previousOrientation = o;
  OrientationListener::OnOrientationChanged.Raise(o);
}
}  // namespace

void OrientationListener::Update() {
  (void)kResetStatics;
  Check(ui::Screen::width(), ui::Screen::height());
}

void OrientationListener::Check(int width, int height) {
  // A window being made has a side of 0 for a moment: no aspect to compare.
  if (width <= 0 || height <= 0) return;
  // Height over width, the inverse of the ratio AspectRatio works with.
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  if (width > height && previousOrientation != ScreenOrientation::LandscapeLeft)
    Report(ScreenOrientation::LandscapeLeft, aspect);
  else if (aspect != previousAspect)
    Report(ScreenOrientation::LandscapeLeft, aspect);
  else if (height > width && previousOrientation != ScreenOrientation::Portrait)
    Report(ScreenOrientation::Portrait, aspect);
}

void OrientationCameraHandle::OnEnable() {
  // The callback holds a reference it can test, not a bare pointer, so it does nothing once the
  // handler is gone.
  engine::Ref<OrientationCameraHandle> self(this);
  sub_ = OrientationListener::OnOrientationChanged.Add([self](ScreenOrientation) {
    if (self) self->OnOrientation(ui::Screen::width(), ui::Screen::height());
  });
}

void OrientationCameraHandle::OnDisable() {
  OrientationListener::OnOrientationChanged.Remove(sub_);
  sub_ = -1;
}

void OrientationCameraHandle::OnOrientation(int width, int height) {
  if (width <= 0 || height <= 0) return;
  currentAspectRatio = AspectRatio(width, height);
  currentCameraRect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  // The orthographic size is half the visible height: 1080 × 1920 gives 15.3 / 1080 × 1920 × 0.5 =
  // 13.6.
  if (scene3d::Camera* c = mainCamera.get())
    c->orthographicSize = kWorldWidth / static_cast<float>(width) * static_cast<float>(height) * 0.5f;
}

glm::vec2 OrientationCameraHandle::AspectRatio(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0};
  const double ratio = static_cast<double>(width) / height;
  // n = height always gives the width itself, so the search ends by then.
  for (int n = 1; n <= height; ++n) {
    // Rounding absorbs the division's error. For 1280 × 1024 the ratio 1.25 gives 1.25, 2.5, 3.75
    // and then 5 at n = 4, so the result is (5, 4).
    const double v = std::round(ratio * n * 100.0) / 100.0;
    if (v == std::round(v)) return {static_cast<float>(v), static_cast<float>(n)};
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace Minigame_Match::Scripts::GameGUI
