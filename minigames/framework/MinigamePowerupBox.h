#pragma once
// The in-game button of one power-up: the stock left, the minigame's handler
// on a tap, and while the power-up acts a blocked button whose icon drains
// as a countdown on real time, so slowed or halted time does not stretch it.
#include <functional>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Minigame {

class MinigamePowerupBox : public engine::Component {
 public:
  engine::Ref<ui::Image> powerupIcon;
  engine::Ref<ui::Text> powerupAmountLabel;
  engine::Ref<engine::SceneObject> noPowerup;
  // Icon fill at the end (x) and at the start (y) of the countdown.
  glm::vec2 powerupIconFillRange{0.0f, 1.0f};
  engine::Ref<ui::Button> bttnPowerup;
  float _powerupDuration = -1.0f;
  bool disableAfterTimer = false;
  std::function<void()> _callbackAfterTimer;

  void Awake() override;
  // Duration in seconds; negative: no countdown (blocked until StopTimer).
  void Init(int amount, float duration, std::function<void()> onClick);
  void SetAmount(int amount);
  void StartTimer(std::function<void()> callback = {});
  void StopTimer();

  bool counting() const { return timer_.IsRunning(); }

 private:
  engine::Routine Countdown();
  void ShowBadge(bool show);
  void SetClickable(bool clickable);
  engine::RoutineHandle timer_;
  int clickListener_ = 0;
};

// The box a 2-D minigame's panel shows for a power-up (its picture `icon`),
// bottom-centred at `x`; the caller binds it to its power-up.
MinigamePowerupBox* BuildPowerupBox(engine::SceneObject& panel, const char* name, const char* icon, float x);

}  // namespace Minigame
