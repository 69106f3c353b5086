/*
 * Flies reward icons to their counters, counts the balance labels and fills in the top bar.
 * CoinsAnimation turns a start point into canvas units, sets targetPosition and has Fly borrow
 * icons from coinsQueue, which Land gives back. SoftHardMenuAnimation hears of balance changes
 * from ShopManager and walks its label to the new balance in a routine that a newer change
 * replaces. TopMenuController reads the active dino, the shop and the remote config into the bar,
 * and reads the dino again on its events. The event callbacks hold this, so OnDisable removes
 * them.
 */
#include "home/shell/TopMenuController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/RemoteConfig.h"
#include "foundation/tables/TSV.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/MenuController.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Animations {

// ---- fly-in ----------------------------------------------------------------------

void CoinsAnimation::Awake() { _canvas = gameObject().GetComponentInParent<ui::Canvas>(); }

void CoinsAnimation::Start() { BuildPool(); }

// Runs once: a later call finds the pool filled and returns. With the default of 10 coins it makes
// 40 icons, enough for four currency fly-ins at the same time. Both vectors get their full
// capacity here, so coinsQueue doesn't grow when icons land.
void CoinsAnimation::BuildPool() {
  if (!pool_.empty() || coinTemplate.empty()) return;
  const int count = numberOfCoins * 4;
  pool_.reserve(static_cast<size_t>(count));
  coinsQueue.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* icon = engine::Instantiate(coinTemplate, &gameObject());
    ui::Image* image = icon ? icon->GetComponent<ui::Image>() : nullptr;
    // A copy without an image ends the build. The stray object is destroyed and the pool keeps the
    // icons made so far; if there are none, Fly launches nothing.
    if (!image) {
      if (icon) engine::Destroy(icon);
      break;
    }
    icon->SetActive(false);
    pool_.emplace_back(image);
    coinsQueue.emplace_back(image);
  }
}

// Flattens the depth, projects through the UI camera and divides by the canvas scale, because Fly
// places icons in canvas units: a screen x of 1080 at scale 2 becomes 540. Without a camera the
// world point itself counts as the screen point, and without a canvas the scale is 1.
glm::vec2 CoinsAnimation::WorldToCanvas(glm::vec3 world) const {
  EnvironmentController* environment = EnvironmentController::Instance();
  scene3d::Camera* camera = environment ? environment->uiCamera.get() : nullptr;
  world.z = 0.0f;
  const glm::vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
  const float scale = _canvas ? _canvas->scaleFactor() : 1.0f;
  return glm::vec2(screen) / scale;
}

// Works like WorldToCanvas, but leaves the point's depth as given.
glm::vec2 CoinsAnimation::ViewportToCanvas(glm::vec3 viewport) const {
  EnvironmentController* environment = EnvironmentController::Instance();
  scene3d::Camera* camera = environment ? environment->uiCamera.get() : nullptr;
  const glm::vec3 screen = camera ? camera->ViewportToScreenPoint(viewport) : viewport;
  const float scale = _canvas ? _canvas->scaleFactor() : 1.0f;
  return glm::vec2(screen) / scale;
}

// Launches up to count icons and drops the rest when the queue runs out: 10 asked for with 4 idle
// gives 4. Callers set targetPosition first, since the moves are built from it here.
void CoinsAnimation::Fly(glm::vec2 start, const std::string& sprite, int count, const Flight& flight) {
  for (int i = 0; i < count && !coinsQueue.empty(); ++i) {
    engine::Ref<ui::Image> icon = coinsQueue.back();
    coinsQueue.pop_back();
    ui::Image* image = icon.get();
    // The reference has already left the queue, so an icon that was destroyed isn't tried again.
    // It still uses up one of the count.
    if (!image) continue;
    ui::RectTransform* rect = image->rectTransform();
    engine::Transform& t = image->transform();
    image->sprite = sprite;
    image->gameObject().SetActive(true);
    rect->SetAnchoredPosition(start);
    const float d = engine::Random::Range(0.3f, 0.5f);
    const glm::vec2 spread{engine::Random::Range(-animationSpread.x, animationSpread.x),
                           engine::Random::Range(-animationSpread.y, animationSpread.y)};
    // Icons are reused, so each launch resets the opacity and size that the last flight left
    // behind.
    image->color = {1.0f, 1.0f, 1.0f, 0.0f};
    t.SetLocalScale(glm::vec3(0.0f));
    const float flightSeconds = engine::Random::Range(flight.flightMin, flight.flightMax);
    tween::Sequence s = tween::NewSequence();
    // The three tweens at time 0 run together for d seconds while the icon pops out to its spread
    // point, and the move to the target follows. With d at 0.4 and a flight of 0.8 the icon lands
    // after 1.2 seconds. The Join below must come after the appended move, as it runs alongside
    // the latest appended tween.
    s.Append(tween::AnchorPos(*rect, start + spread, d).SetEase(tween::Ease::OutBack))
        .Insert(0.0f, tween::Fade(*image, 1.0f, d))
        .Insert(0.0f, tween::Scale(t, flight.appearScale, d).SetEase(tween::Ease::OutBack))
        .Append(tween::Move(t, targetPosition, flightSeconds).SetEase(tween::Ease::InBack));
    if (flight.scaleBackInFlight) s.Join(tween::Scale(t, 1.0f, flightSeconds).SetEase(tween::Ease::Linear));
    // Small enough for the callback's own storage, so landing allocates
    // nothing. The tween drops the callback when the icon goes, and the
    // icons are children of this object, so both are alive when it runs.
    const size_t slot = SlotOf(image);
    s.SetTarget(t).OnComplete([this, slot] { Land(slot); });
  }
}

// Returns the pool's size when the image isn't in it, a slot that Land turns away.
size_t CoinsAnimation::SlotOf(const ui::Image* image) const {
  for (size_t i = 0; i < pool_.size(); ++i)
    if (pool_[i].get() == image) return i;
  return pool_.size();
}

// Hides the icon before it goes back to the queue, where the next Fly may take it at once. The
// bounds check covers the not-found value of SlotOf.
void CoinsAnimation::Land(size_t slot) {
  ui::Image* icon = slot < pool_.size() ? pool_[slot].get() : nullptr;
  if (!icon) return;
  icon->gameObject().SetActive(false);
  coinsQueue.push_back(pool_[slot]);
}

// Every currency but SOFT flies to hardTarget. If the chosen target isn't set, targetPosition
// keeps its last value and the icons fly there.
void CoinsAnimation::DOAnimateCurrency(glm::vec2 startPosition, CurrencyType currencyType) {
  ui::RectTransform* target = (currencyType == CurrencyType::SOFT ? softTarget : hardTarget).get();
  if (target) targetPosition = target->position();
  Fly(startPosition, GameAssets::GetCurrencySprite(currencyType), numberOfCoins, {1.0f, 0.5f, 1.0f, false});
}

void CoinsAnimation::DoAnimateCurrency_WtS(glm::vec3 worldPosition, CurrencyType currencyType) {
  DOAnimateCurrency(WorldToCanvas(worldPosition), currencyType);
}
void CoinsAnimation::DoAnimateCurrency_VtS(glm::vec3 viewportPos, CurrencyType currencyType) {
  DOAnimateCurrency(ViewportToCanvas(viewportPos), currencyType);
}

// Launches three icons that pop up at double size and shrink to normal size during the flight.
void CoinsAnimation::DOAnimateExp(glm::vec2 startPosition) {
  if (ui::RectTransform* target = expTarget.get()) targetPosition = target->position();
  Fly(startPosition, GameAssets::gameAssets().expIcon, 3, {2.0f, 0.5f, 1.0f, true});
}

// The 200 is added after the conversion, so it is in canvas units and stays the same at any canvas
// scale.
void CoinsAnimation::DoAnimateExp_WtS(glm::vec3 worldPosition) {
  DOAnimateExp(WorldToCanvas(worldPosition) + glm::vec2(0.0f, 200.0f));
}

// With the shop open or the playroom on screen, the icons head for the viewport point (1, 0)
// instead of the shards counter. If there is no camera to place that point, the counter is the
// target after all. One icon flies per shard, as far as idle icons last.
void CoinsAnimation::DOAnimateShards(glm::vec2 startPosition, int shardsAmount) {
  MenuController* menu = MenuController::Instance();
  const bool toCorner =
      menu && (menu->IsShopOpened() || menu->currentActiveScreenType() == UI::Screens::ScreenType::PLAYROOM);
  EnvironmentController* environment = EnvironmentController::Instance();
  scene3d::Camera* camera = environment ? environment->uiCamera.get() : nullptr;
  if (toCorner && camera) {
    glm::vec3 corner = camera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f});
    corner.z = 0.0f;
    targetPosition = corner;
  } else if (ui::RectTransform* target = shardsTarget.get()) {
    targetPosition = target->position();
  }
  if (shardsAmount <= 0) return;
  Fly(startPosition, GameAssets::gameAssets().shardIcon, shardsAmount, {1.5f, 0.7f, 1.0f, true});
}

void CoinsAnimation::DoAnimateShards_WtS(glm::vec3 worldPosition, int shardsAmount) {
  DOAnimateShards(WorldToCanvas(worldPosition), shardsAmount);
}
void CoinsAnimation::DoAnimateShards_VtS(glm::vec3 viewportPos, int shardsAmount) {
  DOAnimateShards(ViewportToCanvas(viewportPos), shardsAmount);
}

// ---- balance counters ------------------------------------------------------------

int SoftHardMenuAnimation::StepFor(int distance) {
  // Each threshold is twice its step, so the count can't run past its target. A distance of 2500
  // takes one step of 1000, fourteen of 100, nine of 10 and ten of 1, 34 in all.
  if (distance >= 2000) return 1000;
  if (distance >= 200) return 100;
  if (distance >= 20) return 10;
  return 1;
}

void SoftHardMenuAnimation::OnEnable() {
  handler_ = ShopManager::BalanceChangedEvent.Add(
      [this](int amount, CurrencyType currency) { DoBalanceChange(amount, currency); });
}

void SoftHardMenuAnimation::Start() { ScheduleWobble(); }

void SoftHardMenuAnimation::OnDisable() {
  ShopManager::BalanceChangedEvent.Remove(handler_);
  handler_ = 0;
  CancelInvoke("Wobble");
  if (ui::RectTransform* icon = currencyIcon.get()) tween::Kill(*icon);
  _sequence.Kill();
  _tween.Kill();
}

// Notes the frame of the write, which Count checks to keep from writing twice in one frame.
void SoftHardMenuAnimation::Show(int value) {
  if (ui::Text* text = currencyText.get()) text->SetText(Helper::SpaceFormatInt(value));
  lastWriteFrame_ = engine::Time::frameCount();
}

// Stops the running count first, so that two routines never write the label in turn. The icon's
// pulse is left to finish if it is still running; starting another on top would have two tweens
// fight over the scale.
void SoftHardMenuAnimation::DoBalanceChange(int changeAmount, CurrencyType currency) {
  if (currency != currencyType) return;
  StopRoutine("Count");
  _changeAmount = changeAmount;
  if (!_tween.IsActive())
    if (ui::RectTransform* icon = currencyIcon.get())
      _tween = tween::Scale(icon->transform(), 1.3f, 0.5f)
                   .SetEase(tween::Ease::InElastic)
                   .SetLoops(2, tween::LoopType::Yoyo);
  if (isActiveAndEnabled()) StartRoutine("Count", Count());
}

// The balance already includes the change, so the count starts at the balance before it. With a
// balance of 150 after a gain of 50, the label runs from 100 in four steps of 10 and ten of 1. A
// loss counts down the same way.
engine::Routine SoftHardMenuAnimation::Count() {
  ShopManager* shop = ShopManager::Instance();
  const int target = shop ? shop->GetBalance(currencyType) : 0;
  int shown = target - _changeAmount;
  const int direction = _changeAmount >= 0 ? 1 : -1;
  for (int steps = 0; steps < kMaxSteps && shown != target; ++steps) {
    // A second change in one frame restarts the count; the label still
    // changes once a frame at most.
    if (lastWriteFrame_ == engine::Time::frameCount()) co_await engine::NextFrame{};
    shown += direction * StepFor(std::abs(target - shown));
    Show(shown);
    co_await engine::NextFrame{};
  }
  // Settles the label when the loop didn't: for a change of 0, which takes no steps, or after
  // kMaxSteps. A gain of 3,000,000 covers 1,000,000 in 1000 steps and jumps the rest.
  Show(target);
}

void SoftHardMenuAnimation::ScheduleWobble() {
  Invoke("Wobble", engine::Random::Range(rotateDelay.x, rotateDelay.y), [this] { Wobble(); });
}

// Swings the icon one way, the other way and back to rest, each leg lasting 1 / rotateSpeed
// seconds: 0.5 at the default speed of 2, so 1.5 in all. It books the next wobble even when there
// is no icon.
void SoftHardMenuAnimation::Wobble() {
  ui::RectTransform* icon = currencyIcon.get();
  if (icon) {
    _sequence.Kill();
    const float step = 1.0f / rotateSpeed;
    engine::Transform& t = icon->transform();
    _sequence = tween::NewSequence();
    _sequence.Append(tween::LocalRotate(t, {0.0f, 0.0f, rotateAngle}, step))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, -rotateAngle}, step))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, 0.0f}, step))
        .SetTarget(t);
  }
  ScheduleWobble();
}

}  // namespace UI::Animations

// ---- top bar -----------------------------------------------------------------------

void TopMenuController::OnEnable() {
  // The events report later changes only, so the avatar is filled in once by hand.
  UpdateDinoAvatar();
  activeDinoHandler_ = DinoManager::onActiveDinoChanged.Add([this] {
    UpdateDinoLevel();
    UpdateDinoAvatar();
  });
  experienceHandler_ = ActiveDino::onExperienceValueChanged_.Add([this] { UpdateDinoLevel(); });
  RefreshAlertIcon();
  Invoke("StarWobble", engine::Random::Range(0.5f, 1.5f), [this] { StarWobble(); });
  Refresh();
}

void TopMenuController::Start() {
  UpdateDinoLevel();
  Refresh();
  RefreshButtonsVariant();
}

void TopMenuController::OnDisable() {
  DinoManager::onActiveDinoChanged.Remove(activeDinoHandler_);
  ActiveDino::onExperienceValueChanged_.Remove(experienceHandler_);
  activeDinoHandler_ = experienceHandler_ = 0;
  CancelInvoke("StarWobble");
  _sequence.Kill();
  if (ui::RectTransform* star = starIcon.get()) tween::Kill(*star);
}

// The swing takes 2.8 seconds and the next comes after 3 at the earliest, so a swing ends before
// its successor replaces it.
void TopMenuController::StarWobble() {
  _sequence.Kill();
  if (ui::RectTransform* star = starIcon.get()) {
    engine::Transform& t = star->transform();
    _sequence = tween::NewSequence();
    _sequence.Append(tween::LocalRotate(t, {0.0f, 0.0f, 10.0f}, 1.0f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, -10.0f}, 0.8f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 1.0f))
        .SetTarget(t);
  }
  Invoke("StarWobble", engine::Random::Range(3.0f, 5.0f), [this] { StarWobble(); });
}

void TopMenuController::UpdateDinoAvatar() {
  ui::Image* avatar = dinoAvatar.get();
  if (!avatar || !ActiveDino::dino()) return;
  avatar->sprite = GameAssets::GetDinoAvatarSprite(ActiveDino::ID());
  if (ui::RectMask2D* mask = dinoAvatarMask.get()) mask->SetEnabled(ActiveDino::dino_age() != DinoAge::EGG);
}

// An egg shows level 0 whatever its stored level. Without an active dino the label and bar keep
// what they last showed.
void TopMenuController::UpdateDinoLevel() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  const bool egg = dino->dinoAge() == DinoAge::EGG;
  if (ui::Text* label = levelLabel.get()) label->SetText(egg ? "0" : std::to_string(dino->level()));
  ui::Image* bar = progressBar.get();
  if (!bar) return;
  float t = 0.0f;
  // A missing row or an empty range leaves the bar at its start and avoids a division by zero.
  // Experience of 150 in a range from 100 to 300 gives 0.25.
  if (const dino_level_tsv* row = dino->experienceTSV(); row && row->experience_max > row->experience_min)
    t = std::clamp((dino->experience() - row->experience_min) / (row->experience_max - row->experience_min), 0.0f,
                   1.0f);
  // Keeps the fill between the two offsets: at 0.05 an empty level shows 0.05, a full one 0.95,
  // and 0.25 becomes 0.275.
  bar->SetFillAmount(progressBarOffset + (1.0f - 2.0f * progressBarOffset) * t);
}

void TopMenuController::Refresh() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  if (ui::Text* soft = softLabel.get()) soft->SetText(Helper::SpaceFormatInt(shop->GetBalance(CurrencyType::SOFT)));
  if (ui::Text* hard = hardLabel.get()) hard->SetText(Helper::SpaceFormatInt(shop->GetBalance(CurrencyType::HARD)));
}

void TopMenuController::RefreshAlertIcon() {
  engine::SceneObject* alert = alertIcon.get();
  if (!alert) return;
  alert->SetActive(false);
  auto& hooks = home::Hooks();
  if (home::Ask(hooks.hasTasksToClaim) || home::Ask(hooks.hasSeasonPassRewardsToClaim)) alert->SetActive(true);
}

void TopMenuController::SetShopCloseBttn(bool show) {
  if (engine::SceneObject* close = bttnCloseShop.get()) close->SetActive(show);
}

// Swaps layout 0 for the configured one; a variant outside the list changes nothing. In a layout,
// entry 0 is the shop button and entry 3 the close button. Only the first three are switched here,
// so the close button's visibility stays with SetShopCloseBttn.
void TopMenuController::RefreshButtonsVariant() {
  const int v = RemoteConfig::shop_button_variant();
  if (v < 0 || v >= static_cast<int>(buttonsVariants.size())) return;
  auto setLayout = [this](size_t layout, bool active) {
    const auto& objects = buttonsVariants[layout].gameobjects;
    for (size_t i = 0; i < 3 && i < objects.size(); ++i)
      if (engine::SceneObject* o = objects[i].get()) o->SetActive(active);
  };
  // A shop button a tutorial hid stays hidden in the layout that replaces it.
  MenuController* menu = MenuController::Instance();
  // Must be read before the layouts change: switching off layout 0 may switch off this very
  // button, which would then look hidden by a tutorial.
  engine::SceneObject* shop = menu ? menu->topMenuShop.get() : nullptr;
  const bool shopHidden = shop && !shop->activeSelf();
  // Off before on, so that variant 0 ends up visible.
  setLayout(0, false);
  setLayout(static_cast<size_t>(v), true);
  const auto& chosen = buttonsVariants[static_cast<size_t>(v)].gameobjects;
  if (chosen.size() > 3) bttnCloseShop = chosen[3];
  if (engine::SceneObject* button = menu && !chosen.empty() ? chosen[0].get() : nullptr) {
    menu->topMenuShop = button;
    if (shopHidden) button->SetActive(false);
  }
}
