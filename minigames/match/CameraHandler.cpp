#include "minigames/match/CameraHandler.h"

#include <algorithm>
#include <cmath>

#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/Camera.h"

namespace Minigame_Match::Scripts {

engine::Ref<CameraHandler> CameraHandler::Instance;

void CameraHandler::Awake() {
  Instance = this;
  if (!cam) cam = GetComponent<scene3d::Camera>();
}

void CameraHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

float CameraHandler::FitSize() const {
  LevelHandle::Field* f = LevelHandle::Field::Instance.get();
  if (!f || !cam) return cam ? cam->orthographicSize : 5.0f;
  const ui::Rect r = f->worldRect;
  const float aspect = std::max(cam->aspect(), 0.01f);
  const float byHeight = r.height * 0.5f / heightShare;
  const float byWidth = r.width * 0.5f / (widthShare * aspect);
  return std::max({byHeight, byWidth, 1.0f});
}

void CameraHandler::CameraEntryAnimation() {
  StopRoutine(move_);
  move_ = StartRoutine(Entry());
}

void CameraHandler::CameraExitAnimation() {
  StopRoutine(move_);
  move_ = StartRoutine(Exit());
}

void CameraHandler::StartGame() {
  if (LevelManager* lm = LevelManager::Instance.get()) lm->SetGameState(GameState::Playing);
}

engine::Routine CameraHandler::Entry() {
  LevelHandle::Field* f = LevelHandle::Field::Instance.get();
  const glm::vec2 center = f ? f->worldRect.center() : glm::vec2(0.0f);
  glm::vec3 p = transform().position();
  transform().SetPosition({center.x + startX, center.y, p.z});
  double t = 0;
  bool fitted = false;
  while (t < slideSeconds || !fitted) {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    t += dt;
    if (scene3d::Camera* c = cam.get()) {
      // A step never passes the size that fits, so the zoom ends at any frame rate.
      const float target = FitSize();
      const float diff = target - c->orthographicSize;
      const float step = zoomSpeed * dt;
      if (std::abs(diff) <= step) {
        c->orthographicSize = target;
        fitted = true;
      } else {
        c->orthographicSize += diff > 0 ? step : -step;
      }
    } else {
      fitted = true;
    }
    const float k = static_cast<float>(std::min(1.0, t / std::max(0.001f, slideSeconds)));
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    p = transform().position();
    transform().SetPosition({center.x + startX * (1.0f - eased), center.y, p.z});
    co_await engine::NextFrame{};
  }
  StartGame();
}

engine::Routine CameraHandler::Exit() {
  const glm::vec3 from = transform().position();
  double t = 0;
  while (t < slideSeconds) {
    t += engine::Time::deltaTime();
    const float k = static_cast<float>(std::min(1.0, t / std::max(0.001f, slideSeconds)));
    transform().SetPosition({from.x - startX * k * k, from.y, from.z});
    co_await engine::NextFrame{};
  }
}

void CameraHandler::Shake(float seconds, float strength) {
  if (shaking) return;  // one shake at a time
  StartRoutine(ShakeRoutine(seconds, strength));
}

engine::Routine CameraHandler::ShakeRoutine(float seconds, float strength) {
  shaking = true;
  double t = 0;
  glm::vec3 offset{0};
  while (t < seconds) {
    t += engine::Time::deltaTime();
    const glm::vec3 next{engine::Random::Range(-strength, strength), engine::Random::Range(-strength, strength), 0};
    transform().SetPosition(transform().position() - offset + next);
    offset = next;
    co_await engine::NextFrame{};
  }
  transform().SetPosition(transform().position() - offset);
  shaking = false;
}

}  // namespace Minigame_Match::Scripts
