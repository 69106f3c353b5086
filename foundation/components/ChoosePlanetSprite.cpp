/*
 * On waking, hides the object's direct children and then shows one picked at random, so a single
 * variant stays visible.
 */
#include "foundation/components/ChoosePlanetSprite.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

void ChoosePlanetSprite::Awake() {
  engine::SceneObject& self = gameObject();
  const size_t count = self.childCount();
  // Without children there is no valid index to pick below.
  if (count == 0) return;
  // Copy: activating children may run their hooks.
  std::vector<engine::SceneObject*> children = self.children();
  for (engine::SceneObject* child : children) child->SetActive(false);
  const int chosen = engine::Random::Range(0, static_cast<int>(count));
  children[static_cast<size_t>(chosen)]->SetActive(true);
}
