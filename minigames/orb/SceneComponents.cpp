/*
 * Moves the scene's camera, background and clouds and turns objects towards one another. The
 * turning components get their angle from PlaneAngle in degrees and convert it to radians for the
 * quaternion. LookAtMe publishes its object in Awake and LookAt picks it up in Start, so the
 * marked object has to be awake by then.
 */
#include "minigames/orb/SceneComponents.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Orb {

// Ignores z. From (0,0) to (0,2) gives 90, to (-1,0) gives 180; two equal points give 0.
float PlaneAngle(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = to - from;
  return std::atan2(d.y, d.x) * 57.29578f;
}

void SimpleCamFollow::LateUpdate() {
  engine::SceneObject* t = target.get();
  if (!t) return;
  whereCameraShouldBe = t->transform().position() + generalOffset;
  // A laziness of 10 covers a tenth of the remaining gap per frame: 5 units become 4.5, then 4.05.
  // Zero, or a positive value up to 1, jumps the whole way.
  const float fraction = std::clamp(laziness != 0.0f ? 1.0f / laziness : 1.0f, 0.0f, 1.0f);
  engine::Transform& self = transform();
  self.SetPosition(self.position() + (whereCameraShouldBe - self.position()) * fraction);
  if (lookAtTarget) self.LookAt(t->transform().position());
}

void BackgroundController::BackgroundStep() {
  engine::SceneObject* cam = bgCamera.get();
  if (!cam) return;
  const float y = cam->transform().position().y;
  // The step counts from where the camera is now, and the ceiling cuts it: from 9.5 with a step of
  // 1 it goes to 10.
  tween::MoveY(cam->transform(), std::min(y + stepDinstance, yMinMax.y), stepDuration);
}

void BackgroundController::Reset() {
  engine::SceneObject* cam = bgCamera.get();
  if (!cam) return;
  // A step still running would carry the camera up again after the reset.
  tween::Kill(cam->transform());
  cam->transform().SetPosition({0.0f, yMinMax.x, -10.0f});
}

void BackgroundController::OnDisable() {
  if (engine::SceneObject* cam = bgCamera.get()) tween::Kill(cam->transform());
}

engine::Ref<engine::SceneObject>& LookAtMe::Instance() {
  static engine::Ref<engine::SceneObject> instance;
  return instance;
}

void LookAtMe::Awake() { Instance() = &gameObject(); }

void LookAt::Start() { _player = LookAtMe::Instance(); }

void LookAt::Update() {
  engine::SceneObject* p = _player.get();
  if (!p) return;
  const float theta = PlaneAngle(transform().position(), p->transform().position());
  transform().SetRotation(glm::angleAxis(glm::radians(theta), glm::vec3(0, 0, -1)));
}

void SetPostionForLine::Awake() {
  engine::SceneObject* node = gameObject().parent();
  if (!node) return;
  ChildIndex = static_cast<int>(node->GetSiblingIndex());
  // A first child gets no target, so Start leaves its rotation as it is.
  if (ChildIndex == 0) return;
  if (engine::SceneObject* level = node->parent())
    if (engine::SceneObject* next = level->GetChild(node->GetSiblingIndex() + 1)) Player = next->GetChild(0);
}

void SetPostionForLine::Start() {
  engine::SceneObject* p = Player.get();
  if (!p) return;
  transform().SetRotation(
      glm::angleAxis(glm::radians(PlaneAngle(transform().position(), p->transform().position())), glm::vec3(0, 0, 1)));
}

void CloudMovement::Awake() { _transform = &gameObject(); }

void CloudMovement::Update() {
  engine::Transform& t = transform();
  t.Translate({speed * engine::Time::deltaTime(), 0.0f, 0.0f});
  const glm::vec3 p = t.position();
  if (p.x >= xPosBounds.y) t.SetPosition({xPosBounds.x, p.y, 0.0f});
}

}  // namespace Minigame_Orb
