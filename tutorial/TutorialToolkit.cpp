/*
 * Dims the screen, lifts one home control above it with a pulse, locks others, and gives tutorial
 * steps routines that wait for a tap, a closed popup or a consumed item. Events and waits meet in
 * plain flags: a listener sets flag_button_clicked or flag_consumed, and a routine polls it until
 * it is true. Calls therefore come in pairs around the wait: select, listen and wait, then remove
 * the listener and unselect. Both kinds of lifted button switch the render mode of the same home
 * canvas, so the two selections are not independent. Listeners and routines depend on host(), the
 * component that owns the toolkit.
 */
#include "tutorial/TutorialToolkit.h"

#include <fmt/format.h>

#include "foundation/Helper.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/PlayerSettings.h"
#include "home/decoration/AdjustableRoomSkin.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/shell/RoomScreens.h"
#include "home/TutorialControllers.h"
#include "minigames/framework/ArcadeMinigameBox.h"
#include "pet/care/ConsumableBath.h"
#include "pet/care/ConsumableFood.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Tutorial {
namespace {

using engine::SceneObject;

// An added group stays on the object, so later calls find the same one. Its flags cover the
// object's whole subtree, which lets one write lock a button together with its children.
ui::CanvasGroup* GroupOf(SceneObject& o) {
  auto* group = o.GetComponent<ui::CanvasGroup>();
  return group ? group : o.AddComponent<ui::CanvasGroup>();
}

// The home menu's canvas: the root canvas its chrome is drawn on. The
// playroom screen draws on the same one.
ui::Canvas* HomeCanvas() {
  // Reached through the top menu, whose nearest canvas may be a nested one; rootCanvas() then
  // leads to the one that carries the render mode. A missing menu or top bar gives null, and
  // SetHomeCanvasMode then does nothing.
  MenuController* menu = MenuController::Instance();
  SceneObject* top = menu ? menu->topMenu.get() : nullptr;
  ui::Canvas* canvas = top ? top->GetComponentInParent<ui::Canvas>() : nullptr;
  return canvas ? canvas->rootCanvas() : nullptr;
}

void SetHomeCanvasMode(ui::RenderMode mode) {
  if (ui::Canvas* canvas = HomeCanvas()) canvas->SetRenderMode(mode);
}

}  // namespace

// The consumption events are static on ActiveDino and outlive this object, so its handler must be
// taken off them here.
TutorialToolkit::~TutorialToolkit() { StopListeningForConsumption(); }

void TutorialToolkit::Log(std::string_view message) { engine::Log::Info(fmt::format("{0}{1}", Tag(), message)); }

// ---- the dimmed screen --------------------------------------------------------------

void TutorialToolkit::ShowScreenBlend() {
  ui::Image* blend = screenBlend.get();
  if (!blend) {
    Log("no screen blend: the screen is not dimmed");
    return;
  }
  blend->gameObject().SetActive(true);
  // Ends a fade-out still under way. Left running, its completion would switch the image off
  // again: a show 0.1 s after a hide would go dark and then vanish 0.3 s later.
  blendFade_.Kill();
  blend->color = {0.0f, 0.0f, 0.0f, 0.0f};
  blendFade_ = tween::Fade(*blend, kBlendAlpha, kBlendSeconds).SetEase(tween::Ease::Linear);
}

void TutorialToolkit::HideScreenBlend() {
  ui::Image* blend = screenBlend.get();
  if (!blend) return;
  // The new fade starts from the current alpha, so hiding halfway through a fade-in at 0.2 goes
  // from 0.2 down to 0 without a jump.
  blendFade_.Kill();
  // The completion runs later, when the scene may already have destroyed the image; the reference
  // turns null then, where a raw pointer would dangle.
  engine::Ref<ui::Image> ref(blend);
  blendFade_ = tween::Fade(*blend, 0.0f, kBlendSeconds).SetEase(tween::Ease::Linear).OnComplete([ref] {
    if (ui::Image* b = ref.get()) b->gameObject().SetActive(false);
  });
}

// ---- lifting a control --------------------------------------------------------------

void LiftControl(SceneObject& control) {
  // The marker is the record that the control is lifted, so a second call changes nothing.
  if (control.GetComponent<PointerHitTester>()) return;
  auto* canvas = control.GetComponent<ui::Canvas>();
  if (!canvas) canvas = control.AddComponent<ui::Canvas>();
  // Without the override a nested canvas keeps its parent's place in the drawing order and the
  // number below has no effect.
  canvas->overrideSorting = true;
  canvas->sortingOrder = TutorialToolkit::kLiftedSortingOrder;
  control.AddComponent<PointerHitTester>();
}

void LowerControl(SceneObject& control) {
  auto* tester = control.GetComponent<PointerHitTester>();
  if (!tester) return;
  // Removed at once and not at the end of the frame, so a LiftControl later in the same frame does
  // not meet the old marker and return early.
  engine::DestroyImmediate(tester);
  if (auto* canvas = control.GetComponent<ui::Canvas>()) engine::DestroyImmediate(canvas);
}

tween::Tween TutorialToolkit::StartPulse(SceneObject* object, Pulse pulse) {
  if (!object) return {};
  // Each loop is one half of the beat, up or back. kSummaryPulse with 6 halves of 0.3 s gives
  // three beats in 1.8 s and ends at the starting scale; with -1 the pulse runs until the caller
  // kills the returned tween.
  return tween::Scale(object->transform(), pulse.target, pulse.halfCycleSeconds)
      .SetLoops(pulse.halfCycles, tween::LoopType::Yoyo)
      .SetEase(tween::Ease::Linear);
}

SceneObject* TutorialToolkit::NeedButton(NeedStatType type) {
  MenuController* menu = MenuController::Instance();
  if (!menu) return nullptr;
  switch (type) {
    case NeedStatType::ENERGY:
      return menu->energyBttn.get();
    case NeedStatType::HYGIENE:
      return menu->hygieneBttn.get();
    case NeedStatType::STARVATION:
      return menu->starvationBttn.get();
    case NeedStatType::MOOD:
      return menu->moodBttn.get();
  }
  return nullptr;
}

void TutorialToolkit::SelectStatBttn(NeedStatType type) {
  SceneObject* button = NeedButton(type);
  // One button is remembered at a time, so unselect the current one before selecting another.
  _stat_bttn = button;
  if (!button) {
    Log(fmt::format("no need button {0}: nothing is lifted", static_cast<int>(type)));
    return;
  }
  ui::CanvasGroup* group = GroupOf(*button);
  // Undoes the lock of DisableNeedButtonsClick for this one button; the other need buttons stay
  // locked.
  group->interactable = true;
  group->blocksRaycasts = true;
  SetHomeCanvasMode(ui::RenderMode::ScreenSpaceOverlay);
  LiftControl(*button);
  statPulse_.Kill();
  statPulse_ = StartPulse(button, kControlPulse);
}

void TutorialToolkit::UnselectStatBttn() {
  SceneObject* button = _stat_bttn.get();
  // Nothing selected means nothing to undo, and the canvas mode is left alone too. The reference
  // is cleared at the end, so a repeated call stops here.
  if (!button) return;
  // Stopped where it stands: the next step may pulse it again from there.
  statPulse_.Kill();
  ui::CanvasGroup* group = GroupOf(*button);
  // Locks the button again, the state DisableNeedButtonsClick leaves the need buttons in.
  group->interactable = false;
  group->blocksRaycasts = false;
  LowerControl(*button);
  SetHomeCanvasMode(ui::RenderMode::ScreenSpaceCamera);
  _stat_bttn = nullptr;
}

void TutorialToolkit::SelectMinigamePlayBttn(MinigameType type) {
  auto* playroom = UI::Screens::PlayroomScreen::Instance();
  SceneObject* main = playroom ? playroom->arcadeMainPanel.get() : nullptr;
  if (!main) {
    Log("no arcade panel: no play button is lifted");
    return;
  }
  UI::Arcade::ArcadeMinigameBox* tile = nullptr;
  // The true takes in inactive tiles, so the tile is found even while the arcade is hidden.
  for (auto* box : main->GetComponentsInChildren<UI::Arcade::ArcadeMinigameBox>(true))
    if (box->minigameType == type) {
      tile = box;
      break;
    }
  if (!tile) {
    Log(fmt::format("no arcade tile of minigame {0}: no play button is lifted", static_cast<int>(type)));
    return;
  }
  SceneObject* row = tile->bttns_var1.get();
  // A tile has two button rows. The first is used if its own active flag is set, whatever its
  // parents' state; otherwise the second is taken, and FindChild logs if that is missing as well.
  if (!row || !row->activeSelf()) row = tile->bttns_var2.get();
  SceneObject* play = FindChild(row, "Play");
  _minigame_play_bttn = play;
  if (!play) return;
  SetHomeCanvasMode(ui::RenderMode::ScreenSpaceOverlay);
  LiftControl(*play);
  playPulse_.Kill();
  playPulse_ = StartPulse(play, kControlPulse);
}

void TutorialToolkit::UnselectMinigamePlayBttn() {
  // Done even when no play button was lifted, unlike UnselectStatBttn. A need button lifted at
  // that moment would lose the overlay mode as well.
  SetHomeCanvasMode(ui::RenderMode::ScreenSpaceCamera);
  if (SceneObject* play = _minigame_play_bttn.get()) LowerControl(*play);
  playPulse_.Kill();
  _minigame_play_bttn = nullptr;
}

// ---- locks ------------------------------------------------------------------------------

void TutorialToolkit::DisableNeedButtonsClick(bool hide) {
  constexpr NeedStatType kOrder[] = {NeedStatType::ENERGY, NeedStatType::STARVATION, NeedStatType::HYGIENE,
                                     NeedStatType::MOOD};
  for (NeedStatType type : kOrder)
    if (SceneObject* button = NeedButton(type)) {
      ui::CanvasGroup* group = GroupOf(*button);
      group->blocksRaycasts = false;
      group->interactable = false;
    }
  if (!hide) return;
  // Hiding comes on top of the lock. ShowNeedButton brings a button back into view but leaves it
  // locked; SelectStatBttn is what makes it respond again.
  for (NeedStatType type : kOrder)
    if (SceneObject* button = NeedButton(type)) button->SetActive(false);
}

void TutorialToolkit::ShowNeedButton(NeedStatType type) {
  if (SceneObject* button = NeedButton(type)) button->SetActive(true);
}

void TutorialToolkit::DisableTopMenuClick() {
  MenuController* menu = MenuController::Instance();
  SceneObject* top = menu ? menu->topMenu.get() : nullptr;
  if (!top) {
    Log("no top menu: it stays as it is");
    return;
  }
  // blocksRaycasts is left as it is, so the bar can still catch taps and they do not fall through
  // to what lies behind it.
  GroupOf(*top)->interactable = false;
}

void TutorialToolkit::HideTopButtons() {
  MenuController* menu = MenuController::Instance();
  if (!menu) return;
  menu->ShowSettingsButton(false);
  menu->ShowAdjustmentButton(false);
  menu->ShowTopMenuShop(false);
}

Environment::AdjustableRoomSkin* TutorialToolkit::RoomObject(RoomSkinType slot) {
  EnvironmentController* environment = EnvironmentController::Instance();
  Environment::AdjustableRoomSkin* skin = environment ? environment->FindAdjustable(slot) : nullptr;
  if (!skin) Log(fmt::format("no room object of slot {0}: skipped", static_cast<int>(slot)));
  return skin;
}

void TutorialToolkit::LockRoomObject(RoomSkinType slot, bool locked) {
  Environment::AdjustableRoomSkin* skin = RoomObject(slot);
  if (!skin) return;
  ui::Button* button = skin->button.get();
  if (!button) {
    Log(fmt::format("room object {0} has no button: skipped", skin->gameObject().name()));
    return;
  }
  // Writes the flag both ways, so the same call with locked false opens the object again.
  button->interactable = !locked;
}

// ---- looking up, waiting on a tap -------------------------------------------------------

SceneObject* TutorialToolkit::FindChild(SceneObject* parent, std::string_view part) {
  if (!parent) {
    Log(fmt::format("nothing to look for \"{0}\" in: skipped", part));
    return nullptr;
  }
  SceneObject* child = Helper::FindChildWithString(parent, part);
  if (!child) Log(fmt::format("no child \"{0}\" under {1}: skipped", part, parent->name()));
  return child;
}

engine::Routine TutorialToolkit::ShowTutorialPopup(std::string tutorialTextID) {
  MenuPopupController* popups = MenuPopupController::Instance();
  if (!popups) {
    Log(fmt::format("no popup factory: text {0} is not shown", tutorialTextID));
    co_return;
  }
  popups->ShowPopupTutorialInfo(tutorialTextID);
  // Waits for every popup to be gone, not just the text: another one opened on top of it holds the
  // step as well.
  co_await engine::Until{[] { return !UI::Popups::PopupManager::AnyPopupActive(); }};
}

void TutorialToolkit::AddBttnClickListener(SceneObject* control) {
  // A tap left over from an earlier step must not end the new wait.
  flag_button_clicked = false;
  // WaitBttnClick watches this reference, so a null control stored here makes it end at once.
  _object = control;
  if (!control) {
    Log("no control to wait on: the wait ends at once");
    return;
  }
  auto* button = control->GetComponent<ui::Button>();
  if (!button) {
    // The control gets a button of its own so that it can report taps. RemoveBttnClickListener
    // takes off the listener but leaves the button.
    button = control->AddComponent<ui::Button>();
    button->targetGraphic = control->GetComponent<ui::Image>();
  }
  // One listener is kept at a time. The old one goes first, or a tap on the previous control would
  // set the flag for this one.
  if (clickListener_ >= 0)
    if (SceneObject* old = clickTarget_.get())
      if (auto* b = old->GetComponent<ui::Button>()) b->onClick.Remove(clickListener_);
  // The toolkit is no component itself, so the host's reference stands in for its lifetime. The
  // button may outlive the controller, and self may be touched only while that reference is alive.
  engine::Ref<engine::Component> alive(&host());
  TutorialToolkit* self = this;
  clickListener_ = button->onClick.Add([alive, self] {
    if (alive.get()) self->BttnClicked();
  });
  clickTarget_ = control;
}

void TutorialToolkit::RemoveBttnClickListener(SceneObject* control) {
  // Cleared whatever control is passed. Call this after WaitBttnClick has ended, or a tap it has
  // not yet seen is lost.
  flag_button_clicked = false;
  if (control && clickListener_ >= 0 && control == clickTarget_.get())
    if (auto* button = control->GetComponent<ui::Button>()) button->onClick.Remove(clickListener_);
  // Also true when both are null: if the target was destroyed, passing null still drops the stale
  // listener id.
  if (control == clickTarget_.get()) {
    clickListener_ = -1;
    clickTarget_ = nullptr;
  }
}

void TutorialToolkit::BttnClicked() { flag_button_clicked = true; }

engine::Routine TutorialToolkit::WaitBttnClick() {
  // A control that is missing (or gone) cannot be tapped: the wait ends.
  co_await engine::Until{[this] { return flag_button_clicked || !_object; }};
}

// ---- the drag hint ------------------------------------------------------------------------

void TutorialToolkit::ShowDragHint(ConsumableFoodItem* item) {
  if (!item) {
    Log("no food item to hint at: skipped");
    return;
  }
  ShowDragHint(item->draggableItem.get(), item->foodImage.get(), DragKind::Food);
}

void TutorialToolkit::ShowDragHint(ConsumableBathItem* item) {
  if (!item) {
    Log("no bath item to hint at: skipped");
    return;
  }
  ShowDragHint(item->draggableItem.get(), item->bathImage.get(), DragKind::Bath);
}

void TutorialToolkit::ShowDragHint(ui::Image* copy, ui::Image* itemImage, DragKind kind) {
  if (!copy || !itemImage) {
    Log("the item has no drag image: no hint");
    return;
  }
  // Ends the previous hint first, restoring its image and stopping its watcher, before the members
  // are reused below.
  StopDragHint();
  copy->sprite = itemImage->sprite;
  copy->gameObject().SetActive(true);
  ui::RectTransform* rect = copy->rectTransform();
  if (ui::RectTransform* own = itemImage->rectTransform(); rect && own) {
    // Size and position must be set before the move is built, because it reads its start from
    // anchoredPosition. From y 40 the image rises to 190 in one second, then jumps back to 40.
    rect->SetSizeDelta(own->size());
    copy->transform().SetPosition(itemImage->transform().position());
  }
  copy->color = {1.0f, 1.0f, 1.0f, 0.1f};
  hintImage_ = copy;
  // Restarting loops: every second it rises again from the item.
  if (rect)
    hintMove_ = tween::AnchorPosY(*rect, rect->anchoredPosition().y + 150.0f, 1.0f)
                    .SetEase(tween::Ease::Linear)
                    .SetLoops(-1, tween::LoopType::Restart);
  hintFade_ = tween::Fade(*copy, 0.8f, 1.0f).SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Restart);
  // The loops are endless, so this watcher ends them when the player begins a drag of the same
  // kind.
  hintWatch_ = host().StartRoutine(WatchDragStart(kind));
}

void TutorialToolkit::StopDragHint() {
  hintMove_.Kill();
  hintFade_.Kill();
  // The fade stops anywhere between 0.1 and 0.8 alpha, so the image is made opaque again for the
  // real drag.
  if (ui::Image* copy = hintImage_.get()) copy->color = {1.0f, 1.0f, 1.0f, 1.0f};
  hintImage_ = nullptr;
  // A watcher left behind would clear the next hint's tweens at the next drag.
  if (hintWatch_) host().StopRoutine(hintWatch_);
  hintWatch_ = {};
}

// Repeats the clean-up of StopDragHint instead of calling it, because that would stop hintWatch_,
// the very routine running here.
engine::Routine TutorialToolkit::WatchDragStart(DragKind kind) {
  co_await engine::Until{[kind] {
    return kind == DragKind::Food ? ConsumableFoodItem::foodBeingDragged() != nullptr
                                  : ConsumableBathItem::bathBeingDragged() != nullptr;
  }};
  // The real drag takes the image over from here.
  hintMove_.Kill();
  hintFade_.Kill();
  if (ui::Image* copy = hintImage_.get()) copy->color = {1.0f, 1.0f, 1.0f, 1.0f};
  hintImage_ = nullptr;
  hintWatch_ = {};
}

// ---- the consumption check --------------------------------------------------------------

void TutorialToolkit::ListenForConsumption(NeedStatType need) {
  // Must come before consumptionNeed_ is overwritten, since the old need tells which event the old
  // listener is on.
  StopListeningForConsumption();
  flag_consumed = false;
  consumptionNeed_ = need;
  engine::Ref<engine::Component> alive(&host());
  TutorialToolkit* self = this;
  auto handler = [alive, self](float amount) {
    // The bound is strict: an amount of 1.0 leaves the flag unset, 1.5 sets it.
    if (alive.get() && amount > 1.0f) self->flag_consumed = true;
  };
  switch (need) {
    case NeedStatType::ENERGY:
      consumptionListener_ = ActiveDino::onEnergyValueChanged.Add(handler);
      break;
    case NeedStatType::STARVATION:
      consumptionListener_ = ActiveDino::onStarvationValueChanged.Add(handler);
      break;
    case NeedStatType::HYGIENE:
      consumptionListener_ = ActiveDino::onHygieneValueChanged.Add(handler);
      break;
    case NeedStatType::MOOD:
      Log("no item serves the mood: nothing to wait for");
      // Set at once so that WaitConsumption ends instead of waiting for an event nobody listens
      // to.
      flag_consumed = true;
      break;
  }
}

void TutorialToolkit::StopListeningForConsumption() {
  // -1 means no listener, so repeated calls, such as one after WaitConsumption and another from
  // the destructor, do nothing.
  if (consumptionListener_ < 0) return;
  switch (consumptionNeed_) {
    case NeedStatType::ENERGY:
      ActiveDino::onEnergyValueChanged.Remove(consumptionListener_);
      break;
    case NeedStatType::STARVATION:
      ActiveDino::onStarvationValueChanged.Remove(consumptionListener_);
      break;
    case NeedStatType::HYGIENE:
      ActiveDino::onHygieneValueChanged.Remove(consumptionListener_);
      break;
    case NeedStatType::MOOD:
      break;
  }
  consumptionListener_ = -1;
}

engine::Routine TutorialToolkit::WaitConsumption() {
  // Call ListenForConsumption first: it resets the flag and adds the listener that sets it.
  // Without it a fresh toolkit would wait for ever.
  co_await engine::Until{[this] { return flag_consumed; }};
  StopListeningForConsumption();
}

// ---- the skip ---------------------------------------------------------------------------

void TutorialToolkit::Skip() {
  // Only the value: the next frame's commit writes it.
  PlayerSettings::MainTutorialStep(kMainTutorialFinishedStep);
  // Hatching is for an egg; a hatched dino must not become a child again.
  if (Dedu* dino = ActiveDino::dino(); dino && dino->dinoAge() == DinoAge::EGG) dino->CompleteHatch();
  // Comes last, so the finished step is set and an egg is hatched before the home loads again.
  SceneManagerHelper::LoadMainMenu();
}

}  // namespace Tutorial
