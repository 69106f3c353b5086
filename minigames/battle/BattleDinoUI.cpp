#include "minigames/battle/BattleDinoUI.h"

#include <string>

#include "minigames/battle/BattleDino.h"

namespace Minigame_Battle {

void BattleDinoUI::Init() {
  BattleDino* unit = battleDino.get();
  if (!unit) return;
  statValue = unit->HealthPercent();
  if (ui::Text* number = dinoNumber.get()) number->SetText(std::to_string(unit->DinoNumber()));
}

void BattleDinoUI::ShowChange(std::string text) {
  changeText_ = std::move(text);
  if (ui::Text* label = damageLabel.get()) label->SetText(changeText_);
}

}  // namespace Minigame_Battle
