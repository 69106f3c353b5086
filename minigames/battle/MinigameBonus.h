#pragma once
// The bonus panel after a good attack or a block: a few collectables appear
// one after the other inside the spawn box and vanish again after 2 s; each
// one the player touches heals the bound unit or adds to its next attack.
#include <string>
#include <vector>

#include "minigames/battle/BattleTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Minigame_Battle {

class BattleDino;

class MinigameBonus : public engine::Component {
 public:
  engine::Ref<BattleDino> _battleDino;
  MinigameBonusType bonusType = MinigameBonusType::HEALTH;
  // Templates of one collectable with a button.
  std::string healthBonusTemplate, damageBonusTemplate;
  engine::Ref<ui::RectTransform> spawnBox;
  std::vector<engine::Ref<engine::SceneObject>> collectables;

  void Init(BattleDino* unit, MinigameBonusType type);
  void HealthCollected();
  void DamageCollected();
  bool IsShown() const;

  // How many collectables one offer shows: from powerup_count[0] up to, not
  // including, powerup_count[1].
  static int DrawAmount();

 private:
  engine::Routine Spawn();
  engine::Routine Despawn();
  void Collect(engine::Ref<engine::SceneObject> collectable);
};

}  // namespace Minigame_Battle
