/*
 * Keeps one care bar per need in step with the active dino and drives the bubble beside it. Model
 * events make a bar re-read its value and maximum; the fixed update then glides the drawn
 * percentage towards them and repaints the images, so no event draws by itself. The wobble
 * reschedules itself through a named timer, and the bubble's disappearance runs on two more such
 * timers, one owned by the bar and one by the bubble. Awake registers the bar and its event
 * handlers, and OnDestroy has to take those handlers off again.
 */
#include "pet/care/NeedStatisticButton.h"

#include <cmath>

#include <fmt/format.h>

#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"

namespace {
// Timer names: Invoke and CancelInvoke must use the same one, or a pending call would not be
// cancelled. The first belongs to the bar, the second to the bubble.
constexpr const char* kHideAddInfo = "HideAddInfo";
constexpr const char* kHide = "Hide";
constexpr const char* kRotate = "DoRotateFill";
// The bubble's artwork hangs below the bar: it is drawn mirrored vertically.
const glm::vec3 kBubbleScale{1.0f, -1.0f, 1.0f};

void Fill(const engine::Ref<ui::Image>& image, float f) {
  if (ui::Image* i = image.get()) i->SetFillAmount(f);
}
void Enable(const engine::Ref<ui::Image>& image, bool on) {
  if (ui::Image* i = image.get()) i->SetEnabled(on);
}
// Sets the whole colour to white with this alpha, so a colour given to a band elsewhere is lost.
void Tint(const engine::Ref<ui::Image>& image, float alpha) {
  if (ui::Image* i = image.get()) i->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}
}  // namespace

namespace {
// The live bars by need; a bar that goes leaves its entry empty.
engine::Ref<NeedStatisticButton> gBars[4];
}  // namespace

NeedStatisticButton* NeedStatisticButton::Find(NeedStatType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < 4 ? gBars[i].get() : nullptr;
}

// The result has no upper limit: 15 of 60 gives 25, while 100 of a maximum of 1 gives 10000.
float NeedPercent(float value, float maximum) { return maximum > 0.0f ? value / maximum * 100.0f : 0.0f; }

// ---- the bubble ---------------------------------------------------------------------

void NeedStatisticAddInfo::SetLabel(const std::string& text) {
  if (ui::Text* t = amountLabel.get()) t->SetText(text);
}

// Shows what would be added, as a share of the maximum: 15 on a need with a maximum of 60 reads
// "+25%". MOOD is taken against 100, so its value is already the percentage. It starts no hide
// timer; that is left to the caller.
void NeedStatisticAddInfo::ShowStatChange(float value, NeedStatType type) {
  gameObject().SetActive(true);
  Dedu* dino = ActiveDino::dino();
  float maximum = 100.0f;
  if (dino && type != NeedStatType::MOOD) {
    const DinoNeed* need = pet::FindNeed(type);
    maximum = need ? dino->Max(*need) : 100.0f;
  }
  // The cast drops the fraction, so 12.9 shows as 12.
  SetLabel(fmt::format("+{0}%", static_cast<int>(NeedPercent(value, maximum))));
  // A shrink still running would work against the growth, so it is killed before the scale is
  // reset.
  tween::Kill(transform());
  transform().SetLocalScale(glm::vec3(0.0f));
  scaleTween_ = tween::Scale(transform(), kBubbleScale, 0.5f).SetEase(tween::Ease::OutBack);
}

// Shows the current share and hides itself after 1.5 seconds. Calling it again while shown renews
// the label and restarts the countdown without replaying the growth.
void NeedStatisticAddInfo::ShowStatPreview(NeedStatType type) {
  gameObject().SetActive(true);
  Dedu* dino = ActiveDino::dino();
  const DinoNeed* need = pet::FindNeed(type);
  float percent = dino && need ? NeedPercent(dino->Value(*need), dino->Max(*need)) : 0.0f;
  SetLabel(fmt::format("{0}%", static_cast<int>(percent)));
  if (!IsShown) {
    transform().SetLocalScale(glm::vec3(0.0f));
    scaleTween_ = tween::Scale(transform(), kBubbleScale, 0.5f).SetEase(tween::Ease::OutBack);
  }
  IsShown = true;
  CancelInvoke(kHide);
  Invoke(kHide, 1.5f, [this] { Hide(); });
}

// IsShown drops at once but the object stays active until the shrink ends, so a preview during
// those 0.2 seconds counts as a new showing and grows from zero.
void NeedStatisticAddInfo::Hide() {
  CancelInvoke(kHide);
  IsShown = false;
  tween::Kill(transform());
  scaleTween_ = tween::Scale(transform(), 0.0f, 0.2f).SetEase(tween::Ease::Linear).OnComplete([this] {
    gameObject().SetActive(false);
  });
}

void NeedStatisticAddInfo::OnDisable() {
  IsShown = false;
  // Brings the running scale tween to its end, so the bubble is not left at a size in between.
  scaleTween_.Complete();
}

// ---- the bar ------------------------------------------------------------------------

void NeedStatisticButton::Awake() {
  // Same range check as in Find(): a need outside 0 to 3 gets no entry.
  if (int i = static_cast<int>(statType); i >= 0 && i < 4) gBars[i] = this;
  // Starting from empty makes a new bar glide up to its value. The remainder image, bar2, is the
  // complement and starts full.
  fillValue = 0.0f;
  for (auto* band : {&greenBar, &orangeBar, &redBar, &bar}) Fill(*band, 0.0f);
  Fill(bar2, 1.0f);
  // Each handler captures this, so its id is kept for OnDestroy. A bar listens to all four needs
  // but re-reads just its own.
  handlers_[0] = DinoManager::onActiveDinoChanged += [this] { UpdateStatValue(); };
  handlers_[1] = ActiveDino::onEnergyValueChanged_ += [this] { UpdateStatValue(); };
  handlers_[2] = ActiveDino::onStarvationValueChanged_ += [this] { UpdateStatValue(); };
  handlers_[3] = ActiveDino::onHygieneValueChanged_ += [this] { UpdateStatValue(); };
  handlers_[4] = ActiveDino::onMoodValueChanged_ += [this] { UpdateStatValue(); };
}

void NeedStatisticButton::OnDestroy() {
  // The indices must match the order used in Awake, since each id belongs to one event.
  DinoManager::onActiveDinoChanged -= handlers_[0];
  ActiveDino::onEnergyValueChanged_ -= handlers_[1];
  ActiveDino::onStarvationValueChanged_ -= handlers_[2];
  ActiveDino::onHygieneValueChanged_ -= handlers_[3];
  ActiveDino::onMoodValueChanged_ -= handlers_[4];
}

void NeedStatisticButton::Start() {
  // The events report changes, so the first value has to be read here.
  UpdateStatValue();
  DoRotateFill();
}

// Stores the target for FixedUpdate and draws nothing. Without a dino or a matching need the last
// numbers stay, and the bar keeps its place.
void NeedStatisticButton::UpdateStatValue() {
  Dedu* dino = ActiveDino::dino();
  const DinoNeed* need = pet::FindNeed(statType);
  if (!dino || !need) return;
  statValue = dino->Value(*need);
  maxStatValue = dino->Max(*need);
}

void NeedStatisticButton::FixedUpdate() {
  float target = NeedPercent(statValue, maxStatValue);
  // Within one point the glide stops, so a bar may rest up to a point from its target and small
  // changes do not repaint it.
  if (std::fabs(target - fillValue) <= 1.0f) return;
  float step = engine::Time::fixedDeltaTime() * fillSpeed;
  const float before = fillValue;
  // The step is cut to the distance left, so the glide cannot overshoot. At a speed of 50, a step
  // of 0.02 seconds moves 1 point.
  fillValue += target > fillValue ? std::min(step, target - fillValue) : -std::min(step, fillValue - target);
  // An egg's needs stand at 100 times its maximum of 1, so its bars glide
  // on far past full for minutes; every value from 100 up draws the same
  // full bar, so only the first such step draws.
  if (before >= 100.0f && fillValue >= 100.0f) return;
  SetFillValue();
}

// Paints fillValue. Neighbouring bands overlap and the upper one fades: at 70 orange is opaque
// under green at alpha 0.5, at 50 orange stands alone, and at 30 red is opaque under orange at
// 0.5. The enable ranges below and the tint branches share their limits and must change together.
void NeedStatisticButton::SetFillValue() {
  float v = fillValue;
  float f = v / 100.0f;
  for (auto* band : {&greenBar, &orangeBar, &redBar, &bar}) Fill(*band, f);
  // A sliver of overlap hides the seam between value and remainder, except
  // when the bar is (nearly) full and the overlap would poke out.
  Fill(bar2, v <= 97.0f ? 1.0f - f + 0.03f : 1.0f - f);
  // Each band is switched once to where it ends: switching all off first
  // would disable and enable the shown ones on every step of a glide.
  Enable(greenBar, v >= 60.0f);
  Enable(orangeBar, v >= 20.0f && v < 80.0f);
  Enable(redBar, !(v >= 40.0f));
  if (v >= 80.0f) {
    Tint(greenBar, 1.0f);
  } else if (v >= 60.0f) {
    Tint(orangeBar, 1.0f);
    Tint(greenBar, (v - 60.0f) / 20.0f);
  } else if (v >= 40.0f) {
    // orange alone, its tint as it was
  } else if (v >= 20.0f) {
    Tint(redBar, 1.0f);
    Tint(orangeBar, (v - 20.0f) / 20.0f);
  } else {
    Tint(redBar, 1.0f);
  }
}

// Tilts the fill by up to 5 degrees either way and back. The tilt takes d and the return d / 2, so
// the next round is due after 1.5 * d: with d = 2, 2 + 1 = 3 seconds. The timer is set even
// without a fill object.
void NeedStatisticButton::DoRotateFill() {
  float d = engine::Random::Range(1.0f, 3.0f);
  if (engine::SceneObject* fill = fillObject.get()) {
    engine::Transform& t = fill->transform();
    _sequence.Kill();
    _sequence = tween::NewSequence();
    _sequence.Append(tween::LocalRotate(t, {0, 0, engine::Random::Range(-5.0f, 5.0f)}, d).SetEase(tween::Ease::Linear))
        .Append(tween::LocalRotate(t, {0, 0, 0}, d / 2.0f).SetEase(tween::Ease::Linear));
  }
  Invoke(kRotate, 1.5f * d, [this] { DoRotateFill(); });
}

void NeedStatisticButton::DoAnimate() {
  scene3d::Animator* a = _animation.get();
  if (!a || !a->runtimeAnimatorController()) return;
  a->speed = 3.0f;
  const auto& layers = a->runtimeAnimatorController()->layers;
  if (layers.empty() || layers.front().states.empty()) return;
  const auto& layer = layers.front();
  // A layer that names no default state plays its first one, which the check above ensures exists.
  a->Play(layer.defaultState.empty() ? layer.states.front().name : layer.defaultState);
}

// Shows the gain for 1.5 seconds; a repeated call restarts that time.
void NeedStatisticButton::PreviewAddInfo(float value) {
  NeedStatisticAddInfo* info = statAddInfo.get();
  if (!info) return;
  info->ShowStatChange(value, statType);
  CancelInvoke(kHideAddInfo);
  Invoke(kHideAddInfo, 1.5f, [this] { HideAddInfo(); });
}

void NeedStatisticButton::ShowAddInfo(float value) {
  NeedStatisticAddInfo* info = statAddInfo.get();
  if (!info) return;
  info->ShowStatChange(value, statType);
  // Drops the hide left by an earlier preview, so this bubble stays until HideAddInfo() is called.
  CancelInvoke(kHideAddInfo);
}

void NeedStatisticButton::HideAddInfo() {
  CancelInvoke(kHideAddInfo);
  NeedStatisticAddInfo* info = statAddInfo.get();
  // An inactive bubble has nothing to shrink, so it is left alone.
  if (info && info->gameObject().activeSelf()) info->Hide();
}

void NeedStatisticButton::OnPointerDown(ui::PointerEventData&) {
  // Stops a release still springing back, so a quick second press shrinks from the current size.
  tween::Kill(transform());
  tween::Scale(transform(), 0.9f, 0.05f).SetEase(tween::Ease::Linear);
}

void NeedStatisticButton::OnPointerUp(ui::PointerEventData&) {
  tween::Scale(transform(), 1.0f, 0.1f).SetEase(tween::Ease::OutBack);
}

void NeedStatisticButton::OnDisable() {
  _sequence.Kill();
  tween::Kill(transform());
  // The wobble turns the fill object's transform, not this one, so it needs its own kill.
  if (engine::SceneObject* fill = fillObject.get()) tween::Kill(fill->transform());
}
