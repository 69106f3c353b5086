/*
 * Runs the dino screen while it is open and the two tabs beside it. Opening puts the avatar into
 * the selection set and subscribes RefreshScreen to the change of active dino; closing undoes
 * both. RefreshScreen reads the active dino and decides which blocks, tabs and automatic-care
 * controls show. The tabs share one static reference to the selected tab: a click moves that
 * selection, then has the screen swap its panels. Buying or toggling automatic care changes the
 * active dino's state first and then restarts the care.
 */
#include "home/dino/DinoScreen.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/tables/TSV.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"

using engine::SceneObject;

namespace {

constexpr const char* TAG = "[DinoScreen] ";
// Shared by the list's pop-in and the block animations, so everything on the screen settles
// together.
constexpr float kBlockSeconds = 0.5f;
constexpr float kTabRestX = DinoScreenModeButton::kRestX;
constexpr float kTabSelectedX = DinoScreenModeButton::kSelectedX;
constexpr float kTabOtherX = DinoScreenModeButton::kOtherX;

// Skips a reference that is unset or whose object is gone, so callers pass their fields unchecked.
void Show(const engine::Ref<SceneObject>& o, bool show) {
  if (SceneObject* object = o.get()) object->SetActive(show);
}

EnvironmentController* Enviro() { return EnvironmentController::Instance(); }
HomeDinoAvatarController* Avatar() { return HomeDinoAvatarController::Instance(); }

}  // namespace

namespace UI::Screens {

// ---- the screen ------------------------------------------------------------------------------

std::optional<int> DinoScreen::AutoregenPrice() {
  // Index 1 is the second row, so a table of one row already counts as having no price. The label
  // then shows 0 and BttnBuyAutoregen refuses to sell.
  const auto& rows = TSV::Data().auto_regen.rows();
  if (rows.size() < 2) return std::nullopt;
  return rows[1].auto_regen_hard;
}

void DinoScreen::ScreenOpened() {
  ScreenPanel::ScreenOpened();
  // The id is -1 while nothing is subscribed, so a second opening without a close between them
  // does not add a second handler.
  if (refreshHandler_ < 0) {
    engine::Ref<DinoScreen> self(this);
    refreshHandler_ = DinoManager::onActiveDinoChanged += [self] {
      if (DinoScreen* s = self.get()) s->RefreshScreen();
    };
  }
  if (EnvironmentController* e = Enviro()) e->OpenSelectionEnviro();
  if (MenuController* menu = MenuController::Instance()) {
    menu->ShowSettingsButton(false);
    menu->ShowAdjustmentButton(false);
  }
  if (HomeDinoAvatarController* avatar = Avatar()) {
    avatar->EnableAvatarRotation(true);
    avatar->EnableAvatarTapping(false);
  }
  if (EnvironmentController* e = Enviro()) e->SetSelectionAvatarCamera();
  RefreshScreen();
  if (SceneObject* list = dinoListObj.get()) {
    // A pop-in still running from an earlier opening would go on writing the scale after it is set
    // back to 0.
    tween::Kill(list->transform());
    list->transform().SetLocalScale(glm::vec3(0.0f));
    tween::Scale(list->transform(), 1.0f, kBlockSeconds).SetEase(tween::Ease::OutBack);
  }
}

void DinoScreen::ScreenClosed() {
  ScreenPanel::ScreenClosed();
  // Completed rather than killed, so the list is left at full scale and not stuck halfway through
  // its pop-in.
  if (SceneObject* list = dinoListObj.get()) tween::Complete(list->transform());
  StopBlockTweens();
  if (refreshHandler_ >= 0) DinoManager::onActiveDinoChanged -= refreshHandler_;
  // Back to -1, or the next ScreenOpened would take itself for subscribed and miss changes of
  // dino.
  refreshHandler_ = -1;
  if (MenuController* menu = MenuController::Instance()) {
    menu->ShowSettingsButton(true);
    menu->ShowAdjustmentButton(true);
  }
  if (HomeDinoAvatarController* avatar = Avatar()) {
    avatar->EnableAvatarRotation(false);
    avatar->EnableAvatarTapping(true);
  }
  if (EnvironmentController* e = Enviro()) e->SetHomeAvatarCamera();
}

// Covers a screen destroyed while still open. After a normal close the id is already -1 and
// nothing is removed.
void DinoScreen::OnDestroy() {
  if (refreshHandler_ >= 0) DinoManager::onActiveDinoChanged -= refreshHandler_;
  refreshHandler_ = -1;
}

// Scale tweens run on the transform and the slide of the care block runs on its rect, so both are
// killed for each block.
void DinoScreen::StopBlockTweens() {
  for (const engine::Ref<SceneObject>* o : {&dinoRegenObj, &dinoElementObj, &dinoNameObj})
    if (SceneObject* object = o->get()) {
      tween::Kill(object->transform());
      if (ui::RectTransform* rect = ui::RectTransform::Of(object)) tween::Kill(*rect);
    }
}

// Sets each start value before its tween, so a refresh in the middle of an animation restarts it
// cleanly: the care block slides in x from -115 to 130 and keeps its y, while element and name
// grow from scale 0 to 1.
void DinoScreen::AnimateBlocks() {
  StopBlockTweens();
  if (SceneObject* regen = dinoRegenObj.get())
    if (ui::RectTransform* rect = ui::RectTransform::Of(regen)) {
      rect->SetAnchoredPosition({kRegenFromX, rect->anchoredPosition().y});
      tween::AnchorPosX(*rect, kRegenToX, kBlockSeconds).SetEase(tween::Ease::OutBack);
    }
  for (const engine::Ref<SceneObject>* o : {&dinoElementObj, &dinoNameObj})
    if (SceneObject* object = o->get()) {
      object->transform().SetLocalScale(glm::vec3(0.0f));
      tween::Scale(object->transform(), 1.0f, kBlockSeconds).SetEase(tween::Ease::OutBack);
    }
}

void DinoScreen::RefreshScreen() {
  // Hidden up front and shown again only in the branch for a dino past the egg, so neither an egg
  // nor an empty slot keeps the block of the dino before it.
  Show(dinoRegenObj, false);
  Dedu* dino = ActiveDino::dino();
  MenuController* menu = MenuController::Instance();
  // No active dino and an egg are treated alike: without name, element and tabs, only the
  // selection side is left to use.
  if (!dino || dino->dinoAge() == DinoAge::EGG) {
    if (menu) menu->ShowBottomMenu(false);
    Show(dinoNameObj, false);
    Show(dinoElementObj, false);
    Show(bttnsObj, false);
  } else {
    if (menu) menu->ShowBottomMenu(true);
    Show(dinoNameObj, true);
    Show(dinoElementObj, true);
    Show(bttnsObj, true);
    AnimateBlocks();
    // Automatic care is offered from the first adult dino on.
    if (DinoManager::IsAnyDinoAdult()) Show(dinoRegenObj, true);
  }
  // A neutral dino has no element picture: the lookup answers its error
  // picture (none) and never reads the list at -1.
  if (ui::Image* element = dinoElementImage.get(); element && dino)
    element->sprite = GameAssets::GetDinoElementSprite(dino->dinoElement());

  // Three outcomes follow. Care that is active shows the icon alone, care that is unlocked but
  // switched off shows neither icon nor button, and locked care shows the buy button with its
  // price, provided there is a dino.
  Show(bttnBuyAutoregen, false);
  if (ActiveDino::IsAutoregenActive()) {
    Show(autoregenActiveIcon, true);
    return;
  }
  Show(autoregenActiveIcon, false);
  if (!ActiveDino::IsAutoregenUnlocked() && dino) {
    Show(bttnBuyAutoregen, true);
    if (SceneObject* cost = autoregenCost.get())
      if (auto* label = cost->GetComponentInChildren<ui::Text>(true))
        label->text = fmt::format("{0}", AutoregenPrice().value_or(0));
  }
}

// Mirror of OpenDinoProgressPanel: each shows its own panel and hides the other, so the two are
// not left open together.
void DinoScreen::OpenDinoSelectionPanel() {
  Show(dinoSelectonPanel, true);
  Show(dinoProgressPanel, false);
  if (MenuController* menu = MenuController::Instance()) menu->ShowBottomMenu(true);
}

void DinoScreen::OpenDinoProgressPanel() {
  Show(dinoSelectonPanel, false);
  Show(dinoProgressPanel, true);
  if (MenuController* menu = MenuController::Instance()) menu->ShowBottomMenu(false);
}

void DinoScreen::ShowPopupChangeDinoName() {
  // Passes false for a rename by button; DinoSelectionPanel passes true for the naming that
  // follows a hatch.
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupDinoChangeName(false);
}

void DinoScreen::ShowPopupAutoRegenInfo() {
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupAutoRegenInfo();
}

// Every check comes before the debit, and the unlock comes right after it, so a purchase that is
// turned down leaves both balance and dino untouched.
void DinoScreen::BttnBuyAutoregen() {
  DinoData* data = ActiveDino::dinoData();
  const std::optional<int> price = AutoregenPrice();
  if (!data || !price) {
    engine::Log::Warning(fmt::format("{}Automatic care has no price row", TAG));
    return;
  }
  // Bought once per dino; a second tap before the button hides must not pay twice.
  if (data->autoregenUnlocked) return;
  ShopManager* shop = ShopManager::Instance();
  // Affordability has to be asked here, because nothing is read back from DebitBalance below.
  if (!shop || !shop->PurchasePossible(*price, CurrencyType::HARD)) {
    if (MenuPopupController* popups = MenuPopupController::Instance())
      popups->ShowPopupNotEnoughCurrency(*price, static_cast<int>(CurrencyType::HARD));
    return;
  }
  shop->DebitBalance(*price, CurrencyType::HARD);
  AnalyticsManager::purchase_autocare_dino_x(ActiveDino::ID());
  data->autoregenUnlocked = true;
  // A purchase also switches the care on, and both flags are set before the restart so that it
  // runs on the new state.
  data->autoregenActive = true;
  ActiveDino::RestartAutoRegen();
  // Only these two objects are updated. A full RefreshScreen would replay the block animations.
  Show(bttnBuyAutoregen, false);
  Show(autoregenActiveIcon, true);
}

void DinoScreen::BttnToogleAutoregen() {
  // While care is locked the button explains it instead of toggling.
  if (!ActiveDino::IsAutoregenUnlocked()) {
    ShowPopupAutoRegenInfo();
    return;
  }
  const bool on = !ActiveDino::IsAutoregenActive();
  ActiveDino::SetAutoregenActive(on);
  Show(autoregenActiveIcon, on);
  ActiveDino::RestartAutoRegen();
}

}  // namespace UI::Screens

using UI::Screens::DinoScreen;

// ---- tabs -------------------------------------------------------------------------------------

DinoScreenMode DinoScreenModeButton::selectedMode() {
  // Falls back to the selection tab when no tab was selected yet or the selected one no longer
  // exists.
  DinoScreenModeButton* b = selectedModeBttn.get();
  return b ? b->screenMode : DinoScreenMode::DINO_SELECTION;
}

void DinoScreenModeButton::Awake() { _rectTransform = ui::RectTransform::Of(&gameObject()); }

void DinoScreenModeButton::OnEnable() {
  ui::RectTransform* rect = _rectTransform.get();
  // Every enable starts from the rest position, so the slide-in replays each time the tabs appear.
  if (rect) rect->SetAnchoredPosition({kTabRestX, rect->anchoredPosition().y});
  // Only a screen that is opening takes a tab: a scene that wakes its closed
  // screens must not show their panels.
  DinoScreen* screen = DinoScreen::Instance();
  if (screen && screen->IsActive() && screenMode == DinoScreenMode::DINO_SELECTION) {
    Selected();
    OpenPanel();
  }
  engine::Ref<DinoScreenModeButton> self(this);
  // Staggers the tabs by their order under the parent: the first moves after 0 s, the second after
  // 0.1 s.
  const float delay = 0.1f * static_cast<float>(gameObject().GetSiblingIndex());
  Invoke("DoMove", delay, [self] {
    if (DinoScreenModeButton* b = self.get()) b->DoMove();
  });
}

void DinoScreenModeButton::DoMove() {
  ui::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  // The target is chosen when the move starts, not when it was scheduled, so a tab clicked during
  // the delay still goes to the selected position.
  const float to = selectedModeBttn.get() == this ? kTabSelectedX : kTabOtherX;
  tween::AnchorPosX(*rect, to, 0.7f).SetEase(tween::Ease::OutBack);
}

void DinoScreenModeButton::Selected() {
  // Selecting the tab that is already selected must not fade it out first, hence the test against
  // this.
  if (DinoScreenModeButton* before = selectedModeBttn.get(); before && before != this) before->Unselected();
  selectedModeBttn = this;
  if (ui::Image* sprite = selectedSprite.get()) {
    // Unselected switches the picture off at the end of its fade, so it has to be on again before
    // it can fade in.
    sprite->gameObject().SetActive(true);
    // Also stops a fade-out still running, whose completion would switch the picture off again.
    tween::Kill(*sprite);
    tween::Fade(*sprite, 1.0f, 0.3f);
  }
  if (ui::Image* icon = selectedIcon.get()) {
    tween::Kill(*icon);
    tween::Fade(*icon, 1.0f, 0.3f);
  }
  if (ui::RectTransform* rect = _rectTransform.get()) tween::AnchorPosX(*rect, kTabSelectedX, 0.3f);
}

void DinoScreenModeButton::Unselected() {
  if (ui::RectTransform* rect = _rectTransform.get()) tween::AnchorPosX(*rect, kTabOtherX, 0.3f);
  if (ui::Image* icon = selectedIcon.get()) {
    tween::Kill(*icon);
    tween::Fade(*icon, 0.0f, 0.3f);
  }
  if (ui::Image* sprite = selectedSprite.get()) {
    tween::Kill(*sprite);
    engine::Ref<ui::Image> ref(sprite);
    // Switched off only once the fade has reached 0, or the picture would vanish at once. The
    // reference is checked because the tab may be gone by then.
    tween::Fade(*sprite, 0.0f, 0.3f).OnComplete([ref] {
      if (ui::Image* s = ref.get()) s->gameObject().SetActive(false);
    });
  }
}

void DinoScreenModeButton::OpenPanel() {
  DinoScreen* screen = DinoScreen::Instance();
  if (!screen) return;
  if (screenMode == DinoScreenMode::DINO_SELECTION)
    screen->OpenDinoSelectionPanel();
  else
    screen->OpenDinoProgressPanel();
}

void DinoScreenModeButton::BttnModeClicked() {
  // A click on the selected tab changes nothing, so its panel is not opened a second time.
  if (selectedModeBttn.get() == this) return;
  Selected();
  OpenPanel();
}
