#pragma once
// The result icons of one attack: a good or critical hit, a block that held
// or failed. Each pops in and fades away on its own.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Battle {

class BattleInfoLabel : public engine::Component {
 public:
  static BattleInfoLabel* Instance();
  engine::Ref<engine::SceneObject> defendSuccessIcon, defendFailIcon, attackGoodIcon, attackGoodCritIcon;

  void Awake() override;
  void ShowAttackGood() { Show(attackGoodIcon); }
  void ShowAttackCritGood() { Show(attackGoodCritIcon); }
  void ShowDefendSuccess() { Show(defendSuccessIcon); }
  void ShowDefendFail() { Show(defendFailIcon); }

 private:
  void Show(const engine::Ref<engine::SceneObject>& icon);
};

}  // namespace Minigame_Battle
