#include "minigames/framework/MinigamePowerupBox.h"

#include <algorithm>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Minigame {

void MinigamePowerupBox::Awake() {
  if (!bttnPowerup) bttnPowerup = engine::Ref<ui::Button>(GetComponent<ui::Button>());
}

void MinigamePowerupBox::ShowBadge(bool show) {
  if (ui::Text* label = powerupAmountLabel.get())
    if (engine::SceneObject* badge = label->gameObject().parent()) badge->SetActive(show);
}

void MinigamePowerupBox::SetClickable(bool clickable) {
  if (ui::Button* b = bttnPowerup.get()) b->interactable = clickable;
}

void MinigamePowerupBox::Init(int amount, float duration, std::function<void()> onClick) {
  if (!bttnPowerup) bttnPowerup = engine::Ref<ui::Button>(GetComponent<ui::Button>());
  _powerupDuration = duration;
  SetClickable(true);
  if (ui::Button* b = bttnPowerup.get()) {
    b->onClick.Clear();
    if (onClick) clickListener_ = b->onClick.Add(std::move(onClick));
  }
  if (ui::Image* icon = powerupIcon.get()) icon->SetFillAmount(1.0f);
  SetAmount(amount);
  if (timer_) StopRoutine(timer_);
  timer_ = {};
  ShowBadge(true);
}

void MinigamePowerupBox::SetAmount(int amount) {
  if (ui::Text* label = powerupAmountLabel.get()) label->SetText(std::to_string(amount));
  if (engine::SceneObject* empty = noPowerup.get()) empty->SetActive(amount <= 0);
}

void MinigamePowerupBox::StartTimer(std::function<void()> callback) {
  StopTimer();
  _callbackAfterTimer = std::move(callback);
  ShowBadge(false);
  SetClickable(false);
  timer_ = StartRoutine(Countdown());
}

void MinigamePowerupBox::StopTimer() {
  if (timer_) StopRoutine(timer_);
  timer_ = {};
  ShowBadge(true);
  SetClickable(true);
  if (ui::Image* icon = powerupIcon.get()) icon->SetFillAmount(1.0f);
}

engine::Routine MinigamePowerupBox::Countdown() {
  if (_powerupDuration < 0.0f) co_return;
  const float x = powerupIconFillRange.x, y = powerupIconFillRange.y;
  float t = _powerupDuration;
  if (ui::Image* icon = powerupIcon.get()) icon->SetFillAmount(y);
  while (t > 0.0f) {
    co_await engine::NextFrame{};
    t -= engine::Time::unscaledDeltaTime();
    if (ui::Image* icon = powerupIcon.get())
      icon->SetFillAmount(x + (y - x) * (_powerupDuration > 0.0f ? std::max(t, 0.0f) / _powerupDuration : 0.0f));
  }
  ShowBadge(true);
  SetClickable(true);
  // The callback may start the next countdown; keep ours out of its way.
  timer_ = {};
  if (auto callback = _callbackAfterTimer) callback();
  if (disableAfterTimer) gameObject().SetActive(false);
}

}  // namespace Minigame
