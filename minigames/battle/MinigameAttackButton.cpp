/*
 * Turns a press on the shown button into a success: slow motion ends, the button hides, and
 * onSuccess is called last.
 */
#include "minigames/battle/MinigameAttackButton.h"

#include "minigames/battle/BattleController.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Battle {

void MinigameAttackButton::Show() {
  success = false;
  gameObject().SetActive(true);
}

void MinigameAttackButton::Hide() { gameObject().SetActive(false); }

bool MinigameAttackButton::IsShown() const { return gameObject().activeSelf(); }

void MinigameAttackButton::BulletTimeClick() {
  if (!IsShown()) return;
  BattleController* controller = BattleController::Instance();
  // Toggling is done only while slow motion is on, since it would otherwise switch it.
  if (controller && controller->IsBulletTime) controller->ToogleBulletTime();
  Hide();
  success = true;
  if (auto cb = onSuccess) cb();
}

}  // namespace Minigame_Battle
