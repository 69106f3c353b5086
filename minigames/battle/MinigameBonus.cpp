/*
 * Runs one bonus offer at a time for a bound unit. Init clears what the last offer left, shows the
 * panel and starts two routines: Spawn adds collectables at short intervals, and Despawn waits,
 * removes them in the same order and hides the panel. Both share the collectables list. A tap goes
 * from the button to Collect, which turns the object off and applies the heal or the strength
 * bonus according to bonusType.
 */
#include "minigames/battle/MinigameBonus.h"

#include <fmt/format.h>

#include "foundation/tables/TSV.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Selectable.h"

namespace Minigame_Battle {

int MinigameBonus::DrawAmount() {
  const std::vector<int>& count = TSV::Data().minigame_battle_core.powerup_count;
  // With fewer than two values Spawn adds nothing, yet Despawn still runs and hides the panel
  // after its wait.
  if (count.size() < 2) {
    engine::Log::Error("[MinigameBonus] powerup_count needs two values; no collectables");
    return 0;
  }
  return engine::Random::Range(count[0], count[1]);
}

bool MinigameBonus::IsShown() const { return gameObject().activeInHierarchy(); }

void MinigameBonus::Init(BattleDino* unit, MinigameBonusType type) {
  // The old routines must stop before the list is refilled, or an earlier Despawn would remove the
  // new collectables too soon and hide the panel under them.
  StopAllRoutines();
  for (auto& c : collectables)
    if (engine::SceneObject* o = c.get()) engine::Destroy(o);
  collectables.clear();
  bonusType = type;
  _battleDino = unit;
  gameObject().SetActive(true);
  StartRoutine(Spawn());
  StartRoutine(Despawn());
}

engine::Routine MinigameBonus::Spawn() {
  int amount = DrawAmount();
  // Any type other than HEALTH takes the damage template, the same split Collect makes.
  const std::string& name = bonusType == MinigameBonusType::HEALTH ? healthBonusTemplate : damageBonusTemplate;
  for (int i = 0; i < amount; ++i) {
    glm::vec2 pos(0.0f);
    // The box's anchored position is the low corner of the area: a 300 by 200 box at (10, 20)
    // gives x between 10 and 310 and y between 20 and 220. Without a box the collectable sits at
    // the origin.
    if (ui::RectTransform* box = spawnBox.get()) {
      glm::vec2 size = box->sizeDelta();
      pos =
          box->anchoredPosition() + glm::vec2(engine::Random::Range(0.0f, size.x), engine::Random::Range(0.0f, size.y));
    }
    engine::SceneObject* c = name.empty() ? nullptr : engine::Instantiate(name, &gameObject());
    if (!c) c = engine::SceneObject::Create("Collectable", &gameObject());
    ui::RectTransform* rt = c->GetComponent<ui::RectTransform>();
    if (!rt) rt = c->AddComponent<ui::RectTransform>();
    rt->SetAnchoredPosition(pos);
    c->SetActive(true);
    engine::Ref<engine::SceneObject> ref(c);
    if (ui::Button* button = c->GetComponentInChildren<ui::Button>(true)) {
      // The handler keeps Refs instead of raw pointers, so a tap after the panel is gone does
      // nothing.
      engine::Ref<MinigameBonus> self(this);
      button->onClick += [self, ref] {
        if (MinigameBonus* panel = self.get()) panel->Collect(ref);
      };
    }
    collectables.push_back(ref);
    // The same 0.1 s step as in Despawn, so each collectable stays for about the same time however
    // many there are.
    co_await engine::Seconds{0.1f};
  }
}

engine::Routine MinigameBonus::Despawn() {
  co_await engine::Seconds{2.0f};
  // By index: the spawn may still be adding (it must not, with at most 20).
  for (size_t i = 0; i < collectables.size(); ++i) {
    if (engine::SceneObject* o = collectables[i].get()) engine::Destroy(o);
    co_await engine::Seconds{0.1f};
  }
  gameObject().SetActive(false);
}

// A collectable counts once: it goes as it is touched.
void MinigameBonus::Collect(engine::Ref<engine::SceneObject> collectable) {
  engine::SceneObject* o = collectable.get();
  if (!o || !o->activeSelf()) return;
  // Turned off before the reward is given, so a second tap fails the activeSelf check above;
  // Despawn still destroys the object later.
  o->SetActive(false);
  if (bonusType == MinigameBonusType::HEALTH)
    HealthCollected();
  else
    DamageCollected();
}

void MinigameBonus::HealthCollected() {
  BattleDino* unit = _battleDino.get();
  if (!unit) return;
  // The table value is a percentage of full health: 10 with a max_health of 200 heals 20.
  unit->Heal(unit->max_health * static_cast<float>(TSV::Data().minigame_battle_core.powerup_health) / 100.0f);
  Call(Hooks().playCollectPowerup);
}

void MinigameBonus::DamageCollected() {
  BattleDino* unit = _battleDino.get();
  if (!unit) return;
  // Adds up over several pickups; with strength() at 40 and a table value of 25, this one adds 10.
  unit->bonus_strength +=
      unit->strength() * static_cast<float>(TSV::Data().minigame_battle_core.powerup_damage) / 100.0f;
  Call(Hooks().playCollectPowerup);
}

}  // namespace Minigame_Battle
