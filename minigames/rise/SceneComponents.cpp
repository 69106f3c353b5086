#include "minigames/rise/SceneComponents.h"

#include <utility>

#include "minigames/rise/LevelManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Input.h"

namespace Minigame_Rise {

void ObstacleDragger::LateUpdate() {
  LevelManager* levels = LevelManager::Instance();
  // Behind the pause panel (time scale 0) a finger belongs to the panel:
  // nothing below it is picked up.
  const bool playing = levels && levels->IsPlaying() && engine::Time::timeScale() > 0.0f;
  if (playing && ui::Input::GetMouseButtonDown(0)) {
    scene3d::Camera* cam = raycastCamera.get();
    physics::Collider2D* hit = cam ? physics::Physics2D::OverlapScreenPoint(*cam, ui::Input::mousePosition()) : nullptr;
    if (hit) {
      _selectedObstacle = hit->gameObject().GetComponent<Obstacle>();
      if (Obstacle* o = _selectedObstacle.get()) o->Selected();
    }
    return;
  }
  if (playing && ui::Input::GetMouseButton(0)) return;
  if (Obstacle* o = _selectedObstacle.get()) o->Unselected();
  _selectedObstacle.reset();
}

namespace {
// Moves both tiles down; once the second has reached the middle, the first
// goes above it at the distance they had and they swap places.
void Scroll(std::vector<engine::Ref<engine::SceneObject>>& tiles, float distance) {
  if (tiles.size() < 2) return;
  engine::SceneObject* a = tiles[0].get();
  engine::SceneObject* b = tiles[1].get();
  if (!a || !b) return;
  for (engine::SceneObject* t : {a, b}) {
    const glm::vec3 p = t->transform().position();
    t->transform().SetPosition({p.x, p.y - distance, p.z});
  }
  const glm::vec3 pa = a->transform().position(), pb = b->transform().position();
  if (pb.y > 0.0f) return;
  a->transform().SetPosition({pa.x, pb.y + (pb.y - pa.y), pa.z});
  std::swap(tiles[0], tiles[1]);
}
}  // namespace

void BackgroundMovement::Update() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels || !levels->IsPlaying()) return;
  const float step = engine::Time::deltaTime() * levels->_gameSpeed;
  Scroll(water, waterSpeed * step);
  Scroll(waterLine, waterLineSpeed * step);
}

}  // namespace Minigame_Rise
