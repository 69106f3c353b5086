/*
 * Eases the shown health of one unit toward its target and draws it as stacked colour bands, while
 * keeping the bar turned to the main camera. Init or SetStatValue sets statValue; Update moves
 * fillValue toward it frame by frame and calls Redraw, which reads only fillValue. The label text
 * goes its own way through ShowChange.
 */
#include "minigames/battle/BattleDinoUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/battle/BattleDino.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/Camera.h"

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

void BattleDinoUI::Update() {
  if (scene3d::Camera* cam = scene3d::Camera::main()) {
    engine::Transform& t = transform();
    const engine::Transform& c = cam->transform();
    t.SetRotation(c.rotation());
    // Distance 5.5 gives k = 0.5 and scale 0.0021; from 11 units on the scale stays at 0.003.
    float k = std::clamp(glm::length(t.position() - c.position()) / 11.0f, 0.0f, 1.0f);
    t.SetLocalScale(glm::vec3(0.0012f + (0.003f - 0.0012f) * k));
  }
  if (std::fabs(statValue - fillValue) <= 1.0f) return;
  float step = fillSpeed * engine::Time::deltaTime();
  // min and max stop the step at the target, so a long frame cannot overshoot.
  fillValue = statValue > fillValue ? std::min(fillValue + step, statValue) : std::max(fillValue - step, statValue);
  Redraw();
}

void BattleDinoUI::Redraw() {
  const float f = fillValue / 100.0f;
  if (ui::Image* b = bar.get()) b->fillAmount = f;
  if (ui::Image* b = bar2.get()) b->fillAmount = 1.0f - f + (fillValue <= 97 ? 0.03f : 0.0f);
  // At 70 green has alpha 0.5 over full orange, and red is hidden.
  auto band = [f](const engine::Ref<ui::Image>& ref, bool shown, float alpha) {
    if (ui::Image* img = ref.get()) {
      img->fillAmount = f;
      img->gameObject().SetActive(shown);
      img->color.a = alpha;
    }
  };
  const float v = fillValue;
  // Each upper colour fades in over the band below it.
  band(greenBar, v >= 60, v >= 80 ? 1.0f : std::clamp((v - 60) / 20, 0.0f, 1.0f));
  band(orangeBar, v >= 20 && v < 80, v >= 40 ? 1.0f : std::clamp((v - 20) / 20, 0.0f, 1.0f));
  band(redBar, v < 40, 1.0f);
}

}  // namespace Minigame_Battle
