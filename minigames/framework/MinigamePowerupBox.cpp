/*
 * Runs a power-up button with its stock badge, and builds such a box from code. Init sets the
 * stock, the duration and the click action; StartTimer then locks the button and hides the badge
 * while the icon's fill runs down. When the time is up the box unlocks itself before it calls
 * back, whereas StopTimer resets it without calling back.
 */
#include "minigames/framework/MinigamePowerupBox.h"

#include <algorithm>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChild.h"

namespace Minigame {

void MinigamePowerupBox::Awake() {
  if (!bttnPowerup) bttnPowerup = engine::Ref<ui::Button>(GetComponent<ui::Button>());
}

void MinigamePowerupBox::ShowBadge(bool show) {
  // The label's parent is what gets switched, so the circle and the number in it appear and vanish
  // together.
  if (ui::Text* label = powerupAmountLabel.get())
    if (engine::SceneObject* badge = label->gameObject().parent()) badge->SetActive(show);
}

void MinigamePowerupBox::SetClickable(bool clickable) {
  if (ui::Button* b = bttnPowerup.get()) b->interactable = clickable;
}

void MinigamePowerupBox::Init(int amount, float duration, std::function<void()> onClick) {
  // Repeats the lookup from Awake in case Init comes first; without the button, the click action
  // below would be lost.
  if (!bttnPowerup) bttnPowerup = engine::Ref<ui::Button>(GetComponent<ui::Button>());
  _powerupDuration = duration;
  SetClickable(true);
  if (ui::Button* b = bttnPowerup.get()) {
    // A box may be initialised again, and without clearing, one tap would run the old action as
    // well as the new one.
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
  // An empty stock only shows the cover; the button stays clickable.
  if (engine::SceneObject* empty = noPowerup.get()) empty->SetActive(amount <= 0);
}

void MinigamePowerupBox::StartTimer(std::function<void()> callback) {
  // Must come first, since it shows the badge and unlocks the button, which would undo the two
  // calls below.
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
  // A negative duration means no countdown: the box stays locked with a full icon, and the
  // callback is not run, until StopTimer or Init resets it.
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
  // The unlock comes before the callback, because a callback that starts the next countdown locks
  // the box again and a later unlock would undo that.
  ShowBadge(true);
  SetClickable(true);
  // The callback may start the next countdown; keep ours out of its way.
  timer_ = {};
  if (auto callback = _callbackAfterTimer) callback();
  if (disableAfterTimer) gameObject().SetActive(false);
}

// A power-up box as the 2-D minigames' panels show it, standing on the
// panel's bottom edge at `x`: the icon fills round as the power-up runs, the
// badge holds the stock, a dim cover shows an empty stock.
MinigamePowerupBox* BuildPowerupBox(engine::SceneObject& panel, const char* name, const char* icon, float x) {
  engine::SceneObject* o = ui::CreateUiChild(panel, name, {x, 0}, {200, 200});
  auto* rt = o->GetComponent<ui::RectTransform>();
  rt->SetAnchorMin({0.5f, 0});
  rt->SetAnchorMax({0.5f, 0});
  rt->SetPivot({0.5f, 0});
  // Set after the anchors and pivot, which it is measured from: x counts from the panel's middle,
  // and the box's lower edge sits 60 above the panel's.
  rt->SetAnchoredPosition({x, 60});
  auto* frame = o->AddComponent<ui::Image>();
  // Fully transparent; the frame is there to take taps over the whole box, since the pictures
  // above it give up theirs.
  frame->color = {1, 1, 1, 0.0f};
  // Added before the box, so that the box's Awake can find it on the same object.
  auto* button = o->AddComponent<ui::Button>();
  auto* box = o->AddComponent<MinigamePowerupBox>();
  box->bttnPowerup = button;
  auto* picture = ui::CreateUiChild(*o, "Icon", {0, 0}, {200, 200})->AddComponent<ui::Image>();
  picture->sprite = icon;
  // The fill amount that the countdown sets only shows on an image of the filled type.
  picture->type = ui::Image::Type::Filled;
  picture->fillMethod = ui::Image::FillMethod::Radial360;
  picture->raycastTarget = false;
  button->targetGraphic = picture;
  box->powerupIcon = picture;
  engine::SceneObject* badge = ui::CreateUiChild(*o, "Badge", {70, 70}, {70, 70});
  auto* badgeImage = badge->AddComponent<ui::Image>();
  badgeImage->sprite = "info_circle";
  badgeImage->raycastTarget = false;
  auto* amount = ui::CreateUiChild(*badge, "Amount", {0, 0}, {70, 70})->AddComponent<ui::Text>();
  amount->raycastTarget = false;
  box->powerupAmountLabel = amount;
  engine::SceneObject* empty = ui::CreateUiChild(*o, "NoPowerup", {0, 0}, {200, 200});
  auto* dim = empty->AddComponent<ui::Image>();
  dim->color = {0, 0, 0, 0.45f};
  dim->raycastTarget = false;
  empty->SetActive(false);
  box->noPowerup = empty;
  return box;
}

}  // namespace Minigame
