#include "minigames/match/CameraHandler.h"

#include <algorithm>
#include <cmath>

#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/Camera.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/WorldRect.h"

namespace Minigame_Match::Scripts {

engine::Ref<CameraHandler> CameraHandler::Instance;

void CameraHandler::Awake() { Instance = this; }

void CameraHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

scene3d::Camera* CameraHandler::Cam() const { return GetComponent<scene3d::Camera>(); }

LevelHandle::Field* CameraHandler::Board() const {
  return field ? field.get() : LevelHandle::Field::Instance.get();
}

ui::Rect CameraHandler::TargetRect() const {
  scene3d::Camera* c = Cam();
  if (!c || !rect) return {};
  return ui::WorldRectThrough(*rect, *c);
}

void CameraHandler::CameraEntryAnimation() {
  tween::Kill(&transform());
  StopRoutine(move_);
  const glm::vec3 p = transform().position();
  transform().SetPosition({kStartX, p.y, kZ});
  move_ = StartRoutine(Entry());
}

void CameraHandler::CameraExitAnimation() {
  tween::Kill(&transform());
  StopRoutine(move_);
  fitting_ = false;
  tween::MoveX(transform(), kStartX, 1.0f);
}

void CameraHandler::StartGame() {
  _savedPos = transform().position();
  if (LevelManager* lm = LevelManager::Instance.get()) lm->SetGameState(GameState::Playing);
}

engine::Routine CameraHandler::Entry() {
  fitting_ = true;
  co_await engine::Until{[this] {
    LevelHandle::Field* f = Board();
    return f && f->worldRect.width > 0 && f->worldRect.height > 0;
  }};
  scene3d::Camera* c = Cam();
  for (;;) {
    LevelHandle::Field* f = Board();
    c = Cam();
    if (!f || !c || !rect) break;
    const ui::Rect board = f->worldRect;
    const ui::Rect target = TargetRect();
    if (!(target.width > 0) || !(target.height > 0)) break;
    const bool lower = board.height < target.height, narrower = board.width < target.width;
    if ((std::abs(board.width - target.width) < kFitTolerance && lower) ||
        (std::abs(board.height - target.height) < kFitTolerance && narrower))
      break;
    // The rectangle scales with the size: the size at which the board just
    // fits is known, and a step never passes it, so a long frame cannot jump
    // over the window where the stop holds and swing the zoom for ever.
    const float size = c->orthographicSize;
    const float fit = size * std::max(board.width / target.width, board.height / target.height);
    const float step = kZoomPerSecond * static_cast<float>(engine::Time::deltaTime());
    const bool smaller = board.width < target.width && board.height < target.height;
    const float next = smaller ? std::max(size - step, fit) : std::min(size + step, fit);
    c->orthographicSize = next;
    if (next == fit) break;  // on the fit itself one side matches exactly
    co_await engine::NextFrame{};
  }
  fitting_ = false;
  // Centre the board on the rectangle: the offset is measured where the
  // camera is, and the slide keeps the height it lands on.
  const glm::vec3 cp = transform().position();
  glm::vec2 d(0.0f);
  if (LevelHandle::Field* f = Board(); f && rect && c) d = TargetRect().center() - f->worldRect.center();
  transform().SetPosition({kStartX, cp.y - d.y, kZ});
  engine::Ref<CameraHandler> self(this);
  tween::Move(transform(), {cp.x - d.x, cp.y - d.y, cp.z}, 1.0f).OnComplete([self] {
    if (self) self->StartGame();
  });
}

void CameraHandler::Shake() {
  if (_doShake) return;
  _doShake = true;
  engine::Ref<CameraHandler> self(this);
  tween::ShakePosition(transform(), 0.2f, 1.0f, 10, 180, false, true).OnComplete([self] {
    if (!self) return;
    self->transform().SetPosition(self->_savedPos);
    self->_doShake = false;
  });
}

}  // namespace Minigame_Match::Scripts
