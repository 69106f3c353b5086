/*
 * Drives small looping decoration effects, each as its own component. The LED strip runs a
 * coroutine, while ghost, moon and ball play a tween sequence and use Invoke to start the next one
 * with fresh random values. Their OnDisable methods stop the timer or routine before killing
 * tweens, so nothing restarts on a disabled object. The chair instead pauses and resumes one
 * endless tween, and the clouds and the shadow move by direct position changes per step.
 */
#include "home/decoration/DecorAnimations.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"

namespace Environment::Animations {

using engine::Seconds;

// ---- LEDs ------------------------------------------------------------------------

void LEDsAnimation::Awake() { led_mode = engine::Random::Range(1, 3); }

// Both patterns use the same routine name, so OnDisable can stop whichever one is running. The
// mode is drawn in Awake and stays the same when the strip is disabled and enabled again.
void LEDsAnimation::OnEnable() {
  if (led_mode == 2)
    StartRoutine("LEDs", Blink());
  else
    StartRoutine("LEDs", Chase());
}

void LEDsAnimation::OnDisable() {
  StopRoutine("LEDs");
  StopLeds();
}

void LEDsAnimation::StopLeds() {
  for (const engine::Ref<ui::Image>& ref : ledStrip)
    if (ui::Image* led = ref.get()) tween::Kill(*led);
}

// An index outside the colour list changes nothing, which also covers an empty list. The alpha
// stored in the list is replaced by the strip's brightness.
void LEDsAnimation::SetColor(ui::Image& led, int c) {
  if (c < 0 || c >= static_cast<int>(ledColors.size())) return;
  glm::vec4 colour = ledColors[static_cast<size_t>(c)];
  colour.a = brightness;
  led.color = colour;
}

// Starts from dark and replaces any fade still running on this LED, so two fades never fight over
// its alpha.
void LEDsAnimation::FadeIn(ui::Image& led) {
  led.SetAlpha(0.0f);
  tween::Kill(led);
  tween::Fade(led, brightness, fade_in_duration).SetEase(tween::Ease::OutQuad);
}

void LEDsAnimation::FadeOut(ui::Image& led) {
  led.SetAlpha(brightness);
  tween::Kill(led);
  tween::Fade(led, 0.0f, fade_out_duration).SetEase(tween::Ease::InCubic);
}

// Moves the colours along the strip by one place per step. With 3 colours at step 1, LEDs 0 to 3
// show colours 1, 2, 0, 1. With no colours, step stays 0 and SetColor ignores the index.
engine::Routine LEDsAnimation::Chase() {
  const int colors = static_cast<int>(ledColors.size());
  int step = 0;
  while (true) {
    for (size_t i = 0; i < ledStrip.size(); ++i)
      if (ui::Image* led = ledStrip[i].get()) SetColor(*led, ChaseColor(static_cast<int>(i), step, colors));
    if (++step >= colors) step = 0;
    // Hands control back between steps; without a wait this loop would never return.
    co_await Seconds{delay_1};
  }
}

// With the default timings one cycle lasts 1 second fading in, 1 second lit and 2 seconds fading
// out.
engine::Routine LEDsAnimation::Blink() {
  const int colors = static_cast<int>(ledColors.size());
  auto all = [this, colors](bool fadeIn) {
    for (const engine::Ref<ui::Image>& ref : ledStrip)
      if (ui::Image* led = ref.get()) {
        SetColor(*led, colors > 0 ? engine::Random::Range(0, colors) : 0);
        fadeIn ? FadeIn(*led) : FadeOut(*led);
      }
  };
  // The strip starts lit and fades out first, so the loop always begins from dark.
  all(false);
  co_await Seconds{fade_out_duration};
  while (true) {
    all(true);
    co_await Seconds{fade_in_duration};
    co_await Seconds{delay_1};
    // No new colour is picked here: each LED fades out in the colour it lit up with.
    for (const engine::Ref<ui::Image>& ref : ledStrip)
      if (ui::Image* led = ref.get()) FadeOut(*led);
    co_await Seconds{fade_out_duration};
  }
}

// ---- ghost -----------------------------------------------------------------------

void GhostAnimation::Awake() {
  if (!ghostImage) ghostImage = GetComponent<ui::Image>();
}

void GhostAnimation::OnEnable() {
  Squash();
  Fade();
}

void GhostAnimation::OnDisable() {
  CancelInvoke("Squash");
  CancelInvoke("Fade");
  // Both sequences name the transform as their target, the image fade included, so this one call
  // ends both.
  tween::Kill(transform());
}

void GhostAnimation::Squash() {
  const float d = engine::Random::Range(1.5f, 2.5f);
  tween::Sequence s = tween::NewSequence();
  s.Append(tween::Scale(transform(), {1.0f, engine::Random::Range(0.9f, 0.94f), 1.0f}, d))
      .Append(tween::Scale(transform(), 1.0f, d));
  s.SetTarget(transform());
  // The sequence has two parts of d seconds each, so the next squash begins as this one ends; d =
  // 2 gives a delay of 4 seconds.
  Invoke("Squash", 2.0f * d, [this] { Squash(); });
}

void GhostAnimation::Fade() {
  ui::Image* image = ghostImage.get();
  const float d = engine::Random::Range(3.0f, 6.0f);
  if (image) {
    tween::Sequence s = tween::NewSequence();
    s.Append(tween::Fade(*image, engine::Random::Range(0.0f, 0.4f), d))
        .Append(tween::Fade(*image, 1.0f, d).SetEase(tween::Ease::OutQuad));
    s.SetEase(tween::Ease::OutBack).SetTarget(transform());
  }
  // Outside the image check, so the timer keeps running while there is no image and fading begins
  // once one is set.
  Invoke("Fade", 2.0f * d, [this] { Fade(); });
}

// ---- moon ------------------------------------------------------------------------

void HalloweenMoonAnimation::Awake() {
  if (!moonImage) moonImage = GetComponent<ui::Image>();
}

void HalloweenMoonAnimation::OnEnable() {
  Darken();
  // The first shake comes at once, and the interval equals the 6 second length of a shake, so they
  // follow each other without a gap.
  InvokeRepeating("Shake", 0.0f, 6.0f, [this] { Shake(); });
}

void HalloweenMoonAnimation::OnDisable() {
  CancelInvoke("Darken");
  CancelInvoke("Shake");
  tween::Kill(transform());
  // The darkening targets the image and the shake the transform, so each needs its own kill.
  if (ui::Image* image = moonImage.get()) tween::Kill(*image);
}

void HalloweenMoonAnimation::Darken() {
  const float d = engine::Random::Range(2.0f, 3.0f);
  if (ui::Image* image = moonImage.get()) {
    tween::Kill(*image);
    // One factor for red, green and blue darkens the picture without tinting it.
    const float k = engine::Random::Range(0.7f, 0.8f);
    tween::Sequence s = tween::NewSequence();
    s.Append(tween::Color(*image, {k, k, k, 1.0f}, d))
        .Append(tween::Color(*image, glm::vec4(1.0f), d).SetEase(tween::Ease::OutQuad));
    s.SetEase(tween::Ease::InQuad).SetTarget(*image);
  }
  Invoke("Darken", 2.0f * d, [this] { Darken(); });
}

void HalloweenMoonAnimation::Shake() {
  tween::ShakePosition(transform(), 6.0f, glm::vec3(20.0f, 20.0f, 0.0f), 0, 180.0f, false, true)
      .SetEase(tween::Ease::OutQuad);
}

// ---- ball and chair --------------------------------------------------------------

void BallAnimation::OnEnable() { Squash(); }

void BallAnimation::OnDisable() {
  CancelInvoke("Squash");
  tween::Kill(transform());
}

// Only the height is squeezed, to between 94 and 98 percent, before it springs back.
void BallAnimation::Squash() {
  const float d = engine::Random::Range(1.5f, 2.5f);
  tween::Sequence s = tween::NewSequence();
  s.Append(tween::Scale(transform(), {1.0f, engine::Random::Range(0.94f, 0.98f), 1.0f}, d))
      .Append(tween::Scale(transform(), 1.0f, d).SetEase(tween::Ease::OutElastic));
  s.SetEase(tween::Ease::InBack).SetTarget(transform());
  Invoke("Squash", 2.0f * d, [this] { Squash(); });
}

// Being relative, the move goes 25 units down from wherever the chair was placed, and the yoyo
// brings it back, so it does not drift.
void SpaceChairAnimation::Start() {
  tween::LocalMove(transform(), {0.0f, -25.0f, 0.0f}, 3.0f)
      .SetRelative()
      .SetLoops(-1, tween::LoopType::Yoyo)
      .SetEase(tween::Ease::InOutBack);
}

// Pausing instead of killing keeps the endless tween, which Start creates only once, and lets it
// go on from the same point.
void SpaceChairAnimation::OnEnable() { tween::Play(transform()); }
void SpaceChairAnimation::OnDisable() { tween::Pause(transform()); }

}  // namespace Environment::Animations

namespace Environment {

void ScrollingClouds::FixedUpdate() {
  if (coulds.size() < 2) return;
  ui::RectTransform* a = coulds[0].get();
  ui::RectTransform* b = coulds[1].get();
  if (!a || !b) return;
  // Speed is in units per second; scaling by the fixed step keeps it independent of the step
  // length, and the minus sign moves the strips left.
  const float dx = -(speed * engine::Time::fixedDeltaTime());
  a->transform().Translate({dx, 0.0f, 0.0f}, false);
  b->transform().Translate({dx, 0.0f, 0.0f}, false);
  if (b->anchoredPosition().x <= changeXPos) {
    a->SetAnchoredPositionX(a->anchoredPosition().x + a->rect().width);
    std::swap(coulds[0], coulds[1]);
  }
}

}  // namespace Environment

// Copies only x, so the shadow keeps its own height and depth when the followed object jumps.
void FakeShadow::Update() {
  engine::SceneObject* follow = followObject.get();
  if (!follow) return;
  glm::vec3 p = transform().position();
  p.x = follow->transform().position().x;
  transform().SetPosition(p);
}
