#pragma once
// The world-space health bar of one battle unit: the target percentage the
// bar fills toward, the unit's number and the label of the last change.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace Minigame_Battle {

class BattleDino;

class BattleDinoUI : public engine::Component {
 public:
  engine::Ref<BattleDino> battleDino;
  engine::Ref<ui::Text> damageLabel;
  engine::Ref<ui::Text> dinoNumber;
  engine::Ref<ui::Image> greenBar, orangeBar, redBar, bar, bar2;
  float fillSpeed = 50;
  float fillValue = 100;
  float statValue = 100;

  // Target from the unit's health, and its number.
  void Init();
  // Target percentage: current health / max_health * 100.
  void SetStatValue(float percent) { statValue = percent; }
  // "-12HP", "+30HP": the last change, also kept when no label is wired.
  void ShowChange(std::string text);
  const std::string& changeText() const { return changeText_; }

  // Faces and scales to the camera, and moves the shown fill toward the target.
  void Update() override;
  // Fills and band colours for a shown percentage.
  void Redraw();

 private:
  std::string changeText_;
};

}  // namespace Minigame_Battle
