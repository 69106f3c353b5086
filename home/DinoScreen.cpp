/*
 * Builds the dino screen and runs it: a selection panel with a carousel, a growth panel with a
 * level track, and two tabs that switch between them. BuildDinoScreen creates the objects and
 * hands their references to the components; RefreshScreen then sets what is visible from the
 * ActiveDino state, on opening and on each change of the active dino while open. A tab tap goes
 * through Selected and OpenPanel to the screen, which shows one panel and hides the other. The
 * growth panel reads tables and points when it is enabled. ScreenClosed sets back the menu
 * buttons, avatar input and camera that ScreenOpened changed.
 */
#include "home/DinoScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/tables/TSV.h"
#include "home/CareWiring.h"
#include "home/DinoSelectionPanel.h"
#include "home/EnvironmentController.h"
#include "home/ItemView.h"
#include "home/MenuController.h"
#include "home/MenuPopupController.h"
#include "pet/ActiveDino.h"
#include "pet/Dedu.h"
#include "pet/DinoManager.h"
#include "pet/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

using engine::SceneObject;

namespace {

constexpr const char* TAG = "[DinoScreen] ";
constexpr float kBlockSeconds = 0.5f;
// The care block slides from the first x to the second. BuildDinoScreen also places it at the
// second, so the built layout and the end of the slide agree.
constexpr float kRegenFromX = -115.0f;
constexpr float kRegenToX = 130.0f;
// Tab positions relative to the right edge: every enabled tab starts at 115, then moves to -80 if
// selected or to -30 if not.
constexpr float kTabRestX = 115.0f;
constexpr float kTabSelectedX = -80.0f;
constexpr float kTabOtherX = -30.0f;
// The span from one box of the track to the next, in bar units.
constexpr float kSpan = 720.0f;
// How one span of 720 is shared out: the right bar of the earlier box draws 0 to 252, the left bar
// of the later box draws the next 250, up to 502, and the later box's own picture fills from 501
// to 720. These numbers and kSpan have to change together, or the bar gets gaps or overlaps.
constexpr float kRightBar = 252.0f;
constexpr float kLeftBar = 250.0f;
constexpr float kOwnFillFrom = 501.0f;
// Stands in for the next box's points on the last box, which has no neighbour to the right. With a
// last box at 20000 and 30000 points, its right bar is (10000 / 40000) * 720 = 180 wide.
constexpr int kLastBoxCeiling = 60000;

// An empty reference is skipped, so the screen's methods also work when some of its objects were
// not wired.
void Show(const engine::Ref<SceneObject>& o, bool show) {
  if (SceneObject* object = o.get()) object->SetActive(show);
}

// Negative widths become 0, which lets the fill code pass in the result of Along for points below
// a box's start. The height is kept.
void Width(const engine::Ref<ui::RectTransform>& r, float width) {
  if (ui::RectTransform* rect = r.get()) rect->SetSizeDelta({std::max(width, 0.0f), rect->sizeDelta().y});
}

float WidthOf(const engine::Ref<ui::RectTransform>& r) {
  ui::RectTransform* rect = r.get();
  return rect ? rect->sizeDelta().x : 0.0f;
}

// (points - from) / (to - from) of the span; a span of no length counts as crossed.
float Along(float points, float from, float to) {
  // Handled first because the division below would be by zero. The result is not clamped: from 100
  // to 200, 150 points give 360, but 90 give -72 and 300 give 1440, so callers have to cap it.
  if (to == from) return points >= from ? kSpan : 0.0f;
  return (points - from) / (to - from) * kSpan;
}

// The value of a per-dino list of the constants row; -1 outside the list.
int Required(const std::vector<int>& list, int birthID) {
  if (birthID < 0 || static_cast<size_t>(birthID) >= list.size()) return -1;
  return list[static_cast<size_t>(birthID)];
}

// Looked up on every use and possibly null, so callers test the result before using it.
EnvironmentController* Enviro() { return EnvironmentController::Instance(); }
HomeDinoAvatarController* Avatar() { return HomeDinoAvatarController::Instance(); }

}  // namespace

namespace UI::Screens {

// ---- the screen ------------------------------------------------------------------------------

std::optional<int> DinoScreen::AutoregenPrice() {
  // The price sits in the second row of the table, so fewer than two rows means there is no price.
  // Callers get nullopt then rather than an index out of range.
  const auto& rows = TSV::Data().auto_regen.rows();
  if (rows.size() < 2) return std::nullopt;
  return rows[1].auto_regen_hard;
}

// Subscribes first, then prepares the surroundings, and calls RefreshScreen itself because the
// handler only reports later changes.
void DinoScreen::ScreenOpened() {
  ScreenPanel::ScreenOpened();
  // A negative handle means not subscribed. The test keeps a second opening without a close from
  // adding another handler, whose handle would overwrite the first and leave that one impossible
  // to remove.
  if (refreshHandler_ < 0) {
    // The handler holds a Ref and asks it again on each event, so it does nothing once the screen
    // is gone.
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
    // An earlier pop may still be running; it is stopped before the scale is set to 0, so that two
    // tweens do not drive the same scale.
    tween::Kill(list->transform());
    list->transform().SetLocalScale(glm::vec3(0.0f));
    tween::Scale(list->transform(), 1.0f, kBlockSeconds).SetEase(tween::Ease::OutBack);
  }
}

// Reverses ScreenOpened: tweens end, the handler is removed, and menu buttons, avatar input and
// camera return to their home settings.
void DinoScreen::ScreenClosed() {
  ScreenPanel::ScreenClosed();
  // Completed rather than killed, so that a screen closed during the half second of the pop leaves
  // the list at full size and not at some scale in between. The blocks can simply be killed, as
  // AnimateBlocks sets their start values on every run.
  if (SceneObject* list = dinoListObj.get()) tween::Complete(list->transform());
  StopBlockTweens();
  if (refreshHandler_ >= 0) DinoManager::onActiveDinoChanged -= refreshHandler_;
  // Marks the handler as removed, so OnDestroy does not remove it again and the next opening
  // subscribes anew.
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

// Covers a screen destroyed while still open; after a normal close the handle is already -1 and
// nothing happens.
void DinoScreen::OnDestroy() {
  if (refreshHandler_ >= 0) DinoManager::onActiveDinoChanged -= refreshHandler_;
  refreshHandler_ = -1;
}

void DinoScreen::StopBlockTweens() {
  for (const engine::Ref<SceneObject>* o : {&dinoRegenObj, &dinoElementObj, &dinoNameObj})
    if (SceneObject* object = o->get()) {
      // The scale tweens run on the transform and the slide runs on the RectTransform. They are
      // separate tween targets, so both are stopped for each block.
      tween::Kill(object->transform());
      if (ui::RectTransform* rect = ui::RectTransform::Of(object)) tween::Kill(*rect);
    }
}

void DinoScreen::AnimateBlocks() {
  // RefreshScreen can run again in the middle of an animation, for instance when the active dino
  // changes twice quickly. Old tweens have to go before the start values are set, or they would
  // overwrite them.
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

// Sets every block from the current state, whatever was visible before, so it can be called at any
// time. It reads ActiveDino afresh and keeps nothing between calls.
void DinoScreen::RefreshScreen() {
  // Hidden up front, so the block stays hidden on the paths that do not show it again: no dino, an
  // egg, or no adult dino yet.
  Show(dinoRegenObj, false);
  Dedu* dino = ActiveDino::dino();
  MenuController* menu = MenuController::Instance();
  // No active dino and an unhatched egg are treated alike: no name, element, tabs or bottom menu,
  // which leaves the selection controls.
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

  // Three outcomes follow. Care running: only the active icon. Unlocked but switched off: neither
  // icon nor button. Not unlocked, with a dino present: only the buy button. Hiding the button
  // before the early return keeps it from lingering after a change of dino.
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

// Both panels are set on each call, so the two are never left visible together. The bottom menu
// goes with the selection panel and is hidden for the growth panel.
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
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupDinoChangeName(false);
}

void DinoScreen::ShowPopupAutoRegenInfo() {
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupAutoRegenInfo();
}

// Checks run from cheapest to final: data and price row, already owned, then balance. Nothing is
// debited until all of them pass, and a missing balance opens the popup with the price and
// currency instead.
void DinoScreen::BttnBuyAutoregen() {
  DinoData* data = ActiveDino::dinoData();
  const std::optional<int> price = AutoregenPrice();
  if (!data || !price) {
    engine::Log::Warning(fmt::format("{}Automatic care has no price row", TAG));
    return;
  }
  // Bought once per dino; a second tap before the button hides must not pay twice.
  if (data->autoregenUnlocked) return;
  // A missing shop takes the same path as too little currency, so care is never unlocked without a
  // debit.
  ShopManager* shop = ShopManager::Instance();
  if (!shop || !shop->PurchasePossible(*price, CurrencyType::HARD)) {
    if (MenuPopupController* popups = MenuPopupController::Instance())
      popups->ShowPopupNotEnoughCurrency(*price, static_cast<int>(CurrencyType::HARD));
    return;
  }
  shop->DebitBalance(*price, CurrencyType::HARD);
  AnalyticsManager::purchase_autocare_dino_x(ActiveDino::ID());
  // Buying also switches care on, so no extra tap on the toggle is needed. Both flags are set
  // before RestartAutoRegen, which therefore runs with the new state.
  data->autoregenUnlocked = true;
  data->autoregenActive = true;
  ActiveDino::RestartAutoRegen();
  // RefreshScreen is not called here, so the button and icon are switched by hand to match what it
  // would show for active care.
  Show(bttnBuyAutoregen, false);
  Show(autoregenActiveIcon, true);
}

// Before the purchase the toggle only explains the feature. Afterwards it flips the state, stores
// it, and only then restarts care, so the restart sees the new value.
void DinoScreen::BttnToogleAutoregen() {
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
  // selectedModeBttn is shared by the tabs. While none is selected, or the selected one is gone,
  // the answer is the selection mode.
  DinoScreenModeButton* b = selectedModeBttn.get();
  return b ? b->screenMode : DinoScreenMode::DINO_SELECTION;
}

void DinoScreenModeButton::Awake() { _rectTransform = ui::RectTransform::Of(&gameObject()); }

// Puts the tab at its start position and lets it slide in after a delay. On an open screen the
// selection tab also selects itself, so opening begins with the carousel whichever tab was chosen
// last.
void DinoScreenModeButton::OnEnable() {
  ui::RectTransform* rect = _rectTransform.get();
  if (rect) rect->SetAnchoredPosition({kTabRestX, rect->anchoredPosition().y});
  // Only a screen that is opening takes a tab: a scene that wakes its closed
  // screens must not show their panels.
  DinoScreen* screen = DinoScreen::Instance();
  if (screen && screen->IsActive() && screenMode == DinoScreenMode::DINO_SELECTION) {
    Selected();
    OpenPanel();
  }
  engine::Ref<DinoScreenModeButton> self(this);
  // Staggers the tabs by their place under the parent: the first moves at once, the second 0.1
  // seconds later.
  const float delay = 0.1f * static_cast<float>(gameObject().GetSiblingIndex());
  Invoke("DoMove", delay, [self] {
    if (DinoScreenModeButton* b = self.get()) b->DoMove();
  });
}

void DinoScreenModeButton::DoMove() {
  ui::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  // Decided when the delay has passed, not when it starts, so a tab tapped in between still slides
  // to the right place.
  const float to = selectedModeBttn.get() == this ? kTabSelectedX : kTabOtherX;
  tween::AnchorPosX(*rect, to, 0.7f).SetEase(tween::Ease::OutBack);
}

// Hands the selection over: the previous tab is put back first, then this one is recorded and
// highlighted. Selecting the same tab again skips the hand-over, as it would otherwise start
// fading itself out.
void DinoScreenModeButton::Selected() {
  if (DinoScreenModeButton* before = selectedModeBttn.get(); before && before != this) before->Unselected();
  selectedModeBttn = this;
  if (ui::Image* sprite = selectedSprite.get()) {
    sprite->gameObject().SetActive(true);
    // A fade-out from Unselected may still be running, and its completion switches this picture
    // off. Killing it keeps a quickly reselected tab from losing its highlight.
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
    // The picture stays active until the fade has ended, since an inactive one would vanish at
    // once. The callback goes through a Ref because the picture may be destroyed during those 0.3
    // seconds.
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
  // A tap on the current tab is ignored, so it neither restarts the tweens nor reopens the panel.
  if (selectedModeBttn.get() == this) return;
  Selected();
  OpenPanel();
}

// ---- track boxes ---------------------------------------------------------------------------

void DinoLevelBox::SetLevel(int level) {
  // The row is copied, so the box does not depend on the table's storage. A level without a row,
  // such as the -1 from Required, leaves the box without a requirement and its claimed icon off.
  const dino_level_tsv* row = TSV::Data().dino_levels.Find(level);
  _requiredLevelTSV = row ? std::optional<dino_level_tsv>(*row) : std::nullopt;
  if (ui::Text* label = levelLabel.get()) label->text = std::to_string(level);
  DinoData* data = ActiveDino::dinoData();
  if (SceneObject* claimed = claimedIcon.get()) claimed->SetActive(row && data && data->level >= row->level);
}

void DinoLevelBox::SetRewardIcon(const std::string& sprite) {
  if (ui::Image* image = rewardImage.get()) image->sprite = sprite;
}

void DinoLevelBox::SetRewardChest(int chestID) {
  if (ui::Image* image = rewardImage.get()) image->sprite = GameAssets::GetChestEggSprite(chestID);
  if (ui::Image* type = eggTypeSprite.get()) type->sprite = GameAssets::GetChestTypeSprite(chestID);
}

void DinoLevelBox::Icons(bool shown) {
  if (SceneObject* o = claimedIcon.get()) o->SetActive(shown);
  if (SceneObject* o = completedIcon.get()) o->SetActive(shown);
}

// The first box has no span on its left, so only its right bar follows the points and its icons
// are shown whatever the points are. With 0 points required here and 100 at the next box, 20
// points give a width of 144, while 40 would give 288 and are capped at 255.
void DinoLevelBox::SetFirstFill(int points, int nextBoxPoints) {
  const float a = requiredLevelExp();
  Width(rightProgress, std::min(Along(static_cast<float>(points), a, static_cast<float>(nextBoxPoints)), 255.0f));
  Icons(true);
}

// Draws this box's share of the two spans beside it. Neighbouring boxes are given the same pair of
// end points for the span between them, which is what makes their bars join. ResetFill has to run
// first, because some paths leave widths untouched.
void DinoLevelBox::SetFill(int points, int previousBoxPoints, int nextBoxPoints) {
  const float a = requiredLevelExp();
  const float p = static_cast<float>(points);
  // A box without a level row has no requirement to compare with and counts as reached for any
  // points from 0 up.
  const bool reached = _requiredLevelTSV ? a <= p : points >= 0;
  if (reached) {
    Width(leftProgress, kLeftBar);
    if (ui::Image* own = boxProgress.get()) own->fillAmount = 1.0f;
    Width(rightProgress, std::min(Along(p, a, static_cast<float>(nextBoxPoints)), kRightBar));
    Icons(true);
    return;
  }
  // Not reached yet, so the position is measured from the previous box to this one. From 100 to
  // 200, 150 points give 360: the left bar is 360 - 252 = 108 wide and the picture stays empty.
  // 190 points give 684: the left bar is full at 250 and the picture is filled to (684 - 501) /
  // 219, about 0.84.
  const float along = Along(p, static_cast<float>(previousBoxPoints), a);
  // Up to here the progress is still inside the previous box's right bar, so this box stays as
  // ResetFill left it.
  if (along < kRightBar) return;
  Width(leftProgress, std::min(along - kRightBar, kLeftBar));
  if (ui::Image* own = boxProgress.get())
    own->fillAmount = std::clamp((along - kOwnFillFrom) / (kSpan - kOwnFillFrom), 0.0f, 1.0f);
}

// Brings the box to its empty state, which SetFill builds on. It also hides both icons, so they
// come back only when a fill call shows them.
void DinoLevelBox::ResetFill() {
  if (ui::Image* own = boxProgress.get()) own->fillAmount = 0.0f;
  Width(rightProgress, 0.0f);
  Width(leftProgress, 0.0f);
  Icons(false);
}

float DinoLevelBox::leftWidth() const { return WidthOf(leftProgress); }
float DinoLevelBox::rightWidth() const { return WidthOf(rightProgress); }
float DinoLevelBox::ownFill() const {
  ui::Image* own = boxProgress.get();
  return own ? own->fillAmount : 0.0f;
}

// ---- growth tab ------------------------------------------------------------------------------

std::string DinoProgressPanel::FormatDecimals(float value, int decimals) {
  // Prints up to the given number of decimals without trailing zeros and without a leading zero.
  // With two decimals, 12.5 gives 12.5, 3 gives 3, 0.5 gives .5 and -0.5 gives -.5. Zero, and
  // values that are not finite, give an empty string.
  if (!std::isfinite(value)) return "";
  std::string text = fmt::format("{:.{}f}", static_cast<double>(value), decimals);
  // Zeros are stripped only behind a decimal point; otherwise 100 printed with no decimals would
  // shrink to 1.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // The sign is set aside so that negative values take the same path. A value like -0.001 rounds
  // to -0.00, is stripped to -0, and comes back empty like a plain zero.
  const bool negative = !text.empty() && text.front() == '-';
  std::string digits = negative ? text.substr(1) : text;
  if (digits == "0") return "";
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  return negative ? "-" + digits : digits;
}

void DinoProgressPanel::OnEnable() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  const DinoType type = dino->dinoType();
  if (DinoLevelBox* b = childBox.get()) b->SetRewardIcon(GameAssets::GetDinoBodySprite(type, 0));
  if (DinoLevelBox* b = teenBox.get()) b->SetRewardIcon(GameAssets::GetDinoBodySprite(type, 1));
  if (DinoLevelBox* b = adultBox.get()) b->SetRewardIcon(GameAssets::GetDinoBodySprite(type, 2));
  const auto& levels = TSV::Data().dino_levels;
  // The chest pictures belong to the current level and the one after it. With no row for that
  // level, or a negative chest id, the box keeps the picture it had.
  if (const dino_level_tsv* row = levels.Find(dino->level()); row && row->chest_id >= 0)
    if (DinoLevelBox* b = currentLevelBox.get()) b->SetRewardChest(row->chest_id);
  if (const dino_level_tsv* row = levels.Find(dino->level() + 1); row && row->chest_id >= 0)
    if (DinoLevelBox* b = nextLevelBox.get()) b->SetRewardChest(row->chest_id);
  RefreshInfo();
  RefreshProgress();
}

void DinoProgressPanel::RefreshInfo() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  if (ui::Text* t = dinoWeightText.get()) t->text = FormatDecimals(ActiveDino::dino_weight(), 2) + " kg";
  if (ui::Text* t = dinoHeightText.get()) t->text = FormatDecimals(ActiveDino::dino_height(), 1) + " cm";
  if (ui::Text* t = dinoBirthText.get()) t->text = dino->GetDinoBirthString();
  if (ui::Text* t = dinoAgeText.get()) t->text = dino->GetDinoAgeString();
}

// Works in a fixed order: levels and visibility first, then sorting, then fills between visible
// neighbours, then positions. Each step uses the result of the one before, so a box hidden later
// would leave the fills measured against the wrong neighbour.
void DinoProgressPanel::RefreshProgress() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  const auto& constants = TSV::Data().constants;
  const int L = dino->level();
  const int birth = dino->data().birthID;
  const int T = Required(constants.teen_dino_level_required, birth);
  const int A = Required(constants.adult_dino_level_required, birth);
  const int E = Required(constants.egg_dino_level_required, birth);

  // An earlier pass, perhaps for another dino or level, may have hidden some boxes, so all start
  // visible again. The egg box then goes if this dino has no egg level.
  for (const auto& b : levelBoxList)
    if (DinoLevelBox* box = b.get()) box->gameObject().SetActive(true);
  if (DinoLevelBox* egg = eggBox.get()) egg->gameObject().SetActive(E >= 0);

  struct Set {
    engine::Ref<DinoLevelBox>* box;
    int level;
  };
  for (const Set& s : {Set{&childBox, 1}, Set{&teenBox, T}, Set{&adultBox, A}, Set{&eggBox, E},
                       Set{&currentLevelBox, L}, Set{&nextLevelBox, L + 1}})
    if (DinoLevelBox* box = s.box->get()) box->SetLevel(s.level);
  // A milestone box stands for its level.
  if (DinoLevelBox* current = currentLevelBox.get(); current && (L == 1 || L == T || L == A || L == E))
    current->gameObject().SetActive(false);
  if (DinoLevelBox* next = nextLevelBox.get(); next && (L + 1 == T || L + 1 == A || L + 1 == E))
    next->gameObject().SetActive(false);

  std::vector<DinoLevelBox*> boxes;
  for (const auto& b : levelBoxList)
    if (DinoLevelBox* box = b.get()) boxes.push_back(box);
  std::vector<DinoLevelBox*> descending = boxes;
  std::stable_sort(descending.begin(), descending.end(),
                   [](DinoLevelBox* x, DinoLevelBox* y) { return x->requiredLevel() > y->requiredLevel(); });
  // Each box is inserted at index 1 and pushes the earlier ones back, so going from the highest
  // level down leaves the lowest in front. Index 0 stays with the TrackStart object.
  for (DinoLevelBox* box : descending) box->gameObject().SetSiblingIndex(1);

  std::vector<DinoLevelBox*> ascending = boxes;
  std::stable_sort(ascending.begin(), ascending.end(),
                   [](DinoLevelBox* x, DinoLevelBox* y) { return x->requiredLevel() < y->requiredLevel(); });
  std::vector<DinoLevelBox*> active;
  for (DinoLevelBox* box : ascending)
    if (box->gameObject().activeSelf()) active.push_back(box);
  // Counted over visible boxes only, so the backgrounds alternate along the track even when boxes
  // are hidden.
  for (size_t i = 0; i < active.size(); ++i)
    if (SceneObject* back = active[i]->background.get()) back->SetActive(i % 2 == 0);

  for (DinoLevelBox* box : active) box->ResetFill();
  const int points = static_cast<int>(dino->experience());
  // The captured list is sorted by level and free of hidden boxes, so i - 1 and i + 1 are the
  // neighbours seen on the track.
  auto exp = [&](size_t i) { return static_cast<int>(active[i]->requiredLevelExp()); };
  for (size_t i = 0; i < active.size(); ++i) {
    if (i == 0)
      active[i]->SetFirstFill(points, active.size() > 1 ? exp(1) : kLastBoxCeiling);
    else if (i + 1 < active.size())
      active[i]->SetFill(points, exp(i - 1), exp(i + 1));
    else
      active[i]->SetFill(points, exp(i - 1), kLastBoxCeiling);
  }

  // The boxes stand in a row in their sibling order; the track scrolls to
  // bring the reached part in.
  ui::RectTransform* content = trackContent.get();
  if (!content) return;
  // Used when there is no child box to measure; it equals the page width the boxes are built with.
  float width = 300.0f;
  if (DinoLevelBox* child = childBox.get())
    if (ui::RectTransform* r = ui::RectTransform::Of(&child->gameObject())) width = r->sizeDelta().x;
  float x = 0.0f;
  for (SceneObject* o : content->gameObject().children()) {
    // Hidden boxes take no slot, so the row closes up without gaps.
    if (!o->activeSelf()) continue;
    if (ui::RectTransform* r = ui::RectTransform::Of(o)) r->SetAnchoredPosition({x, 0.0f});
    x += width;
  }
  // Shifts the content by one slot once level 2 is reached and one more for each milestone already
  // passed. At level 12 with milestones 5, 10 and 15 the offset is 3 * 300 = 900, which brings the
  // adult box to the left edge with the current box beside it.
  float offset = 0.0f;
  if (L >= 2) offset += width;
  for (int milestone : {T, A, E})
    if (milestone < L) offset += width;
  content->SetAnchoredPosition({-offset, content->anchoredPosition().y});
}

// ---- building the screen ------------------------------------------------------------------------

namespace home {
namespace {

// Both anchors are the same point, so the size delta is the real size and the position is an
// offset from that point of the parent.
ui::RectTransform* Place(SceneObject* o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetAnchoredPosition(position);
  r->SetSizeDelta(size);
  return r;
}

// Anchors at opposite corners with a zero size delta make the object cover its parent and follow
// its size.
SceneObject* Stretched(const char* name, SceneObject* parent, bool active = true) {
  SceneObject* o = ui::CreateUiObject(name, parent);
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin({0.0f, 0.0f});
  r->SetAnchorMax({1.0f, 1.0f});
  r->SetSizeDelta({0.0f, 0.0f});
  o->SetActive(active);
  return o;
}

ui::Image* Picture(const char* name, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                   const std::string& sprite = {}, bool catchesTaps = false) {
  SceneObject* o = ui::CreateUiObject(name, parent);
  Place(o, anchor, at, size);
  auto* image = o->AddComponent<ui::Image>();
  image->sprite = sprite;
  // Off by default, so that decoration lying over a button does not swallow its taps. Button turns
  // it on, as its picture is the surface that is tapped.
  image->raycastTarget = catchesTaps;
  return image;
}

ui::Text* Label(const char* name, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
  SceneObject* o = ui::CreateUiObject(name, parent);
  Place(o, anchor, at, size);
  auto* text = o->AddComponent<ui::Text>();
  text->raycastTarget = false;
  return text;
}

SceneObject* Button(const char* name, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                    std::function<void()> onClick, const std::string& sprite = {}) {
  ui::Image* image = Picture(name, parent, anchor, at, size, sprite, true);
  auto* button = image->gameObject().AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  return &image->gameObject();
}

// Wraps an action on T as a click handler. The instance is looked up at the tap, not while
// building, so no pointer is kept, and a tap without an instance does nothing.
template <class T, class F>
std::function<void()> On(F f) {
  return [f] {
    if (T* s = T::Instance()) f(*s);
  };
}

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};
constexpr float kPage = 300.0f;

// The carousel row near the bottom of the screen, its content holding the
// two filler pages at each end.
SceneObject* BuildCarousel(SceneObject* panel, SceneObject*& row) {
  row = ui::CreateUiObject("DinoList", panel);
  ui::RectTransform* rect = ui::GetRectTransform(row);
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 420.0f});
  rect->SetSizeDelta({0.0f, kPage});
  row->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the drags
  row->AddComponent<ui::RectMask2D>();
  SceneObject* content = ui::CreateUiObject("Content", row);
  // Four pages wide for the four fillers. The page size here, the item size and the two ignored
  // pages of the view describe the same layout and have to change together.
  ui::RectTransform* contentRect = Place(content, kCentre, {0.0f, 0.0f}, {kPage * 4, kPage});
  for (int i = 0; i < 4; ++i)
    Place(ui::CreateUiObject("Filler" + std::to_string(i), content), kCentre, {}, {kPage, kPage});
  auto* scroll = row->AddComponent<ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->vertical = false;
  auto* view = row->AddComponent<ItemView>();
  view->_itemSize = kPage;
  view->ignorePages = 2;
  row->AddComponent<ItemViewPages>()->view = view;
  return content;
}

void BuildHatchControls(DinoSelectionPanel* panel, SceneObject* root) {
  // Turns a method of the panel into a click handler that finds the panel at the time of the tap
  // and does nothing when there is none.
  auto self = [](void (DinoSelectionPanel::*op)()) {
    return [op] {
      if (DinoSelectionPanel* p = DinoSelectionPanel::Instance()) (p->*op)();
    };
  };
  SceneObject* info = ui::CreateUiObject("HatchInfo", root);
  Place(info, kBottom, {0.0f, 750.0f}, {1000.0f, 200.0f});
  SceneObject* hatch = Button("BttnHatch", info, kCentre, {0.0f, 0.0f}, {360.0f, 140.0f},
                              self(&DinoSelectionPanel::BttnHatchClick), "bttn_hatch");
  panel->bttnHatch = hatch;
  panel->bttnHatchLabel = Label("Label", hatch, kCentre, {}, {340.0f, 120.0f});
  SceneObject* timer = ui::CreateUiObject("HatchTimer", info);
  Place(timer, kCentre, {-200.0f, 0.0f}, {400.0f, 140.0f});
  panel->hatchTimer = timer;
  panel->hatchTimerText = Label("Text", timer, kCentre, {0.0f, 30.0f}, {380.0f, 70.0f});
  ui::Image* bar = Picture("ProgressBar", timer, kCentre, {0.0f, -40.0f}, {380.0f, 30.0f}, "bar_hatch");
  bar->type = ui::Image::Type::Filled;
  bar->fillAmount = 0.0f;
  panel->hatchProgressBar = bar;
  SceneObject* hard = Button("BttnHatchSkipHard", info, kCentre, {150.0f, 0.0f}, {200.0f, 140.0f},
                             self(&DinoSelectionPanel::BttnHatchHardClick), "bttn_hard");
  panel->bttnHatchSkipHard = hard;
  panel->dinoHatchSkipHardLabel = Label("Label", hard, kCentre, {}, {180.0f, 120.0f});
  panel->bttnHatchSkipAD = Button("BttnHatchSkipAD", info, kCentre, {380.0f, 0.0f}, {200.0f, 140.0f},
                                  self(&DinoSelectionPanel::BttnHatchADClick), "bttn_ad");
  panel->hatchInfo = info;
  // Placed on the same spot as HatchInfo, 750 above the bottom, but as its sibling, so either can
  // be shown without the other.
  panel->hatchLockedObj =
      &Picture("HatchLocked", root, kBottom, {0.0f, 750.0f}, {200.0f, 200.0f}, "icon_lock")->gameObject();
}

SceneObject* BuildSelectionPanel(SceneObject* screen, DinoScreen* dino) {
  SceneObject* root = Stretched("SelectionPanel", screen);
  SceneObject* row = nullptr;
  SceneObject* content = BuildCarousel(root, row);
  // Added after the carousel, so the carousel has woken when the panel finds it.
  auto* panel = root->AddComponent<DinoSelectionPanel>();
  // Two different objects are handed out: the panel gets the content that holds the pages, while
  // the screen gets the surrounding row, which it scales on opening.
  panel->dinoListObject = content;
  BuildHatchControls(panel, root);
  dino->dinoListObj = row;
  return root;
}

// Makes one slot of the track with empty bars. Without an egg type picture that reference stays
// empty, and SetRewardChest skips it.
DinoLevelBox* Box(const char* name, SceneObject* track, bool withEggType) {
  SceneObject* o = ui::CreateUiObject(name, track);
  Place(o, {0.0f, 0.5f}, {}, {kPage, 400.0f});
  auto* box = o->AddComponent<DinoLevelBox>();
  box->background = &Picture("Background", o, kCentre, {}, {kPage, 400.0f}, "track_background")->gameObject();
  ui::Image* own = Picture("BoxProgress", o, kCentre, {0.0f, 0.0f}, {220.0f, 220.0f}, "track_box");
  own->type = ui::Image::Type::Filled;
  own->fillAmount = 0.0f;
  box->boxProgress = own;
  // The bars hang on the left and right edges of the slot and start with no width; SetFill and
  // SetFirstFill change only that width.
  box->leftProgress = Picture("LeftProgress", o, kLeft, {0.0f, 0.0f}, {0.0f, 20.0f}, "track_bar")->rectTransform();
  box->rightProgress = Picture("RightProgress", o, kRight, {0.0f, 0.0f}, {0.0f, 20.0f}, "track_bar")->rectTransform();
  box->rewardImage = Picture("Reward", o, kCentre, {0.0f, 40.0f}, {160.0f, 160.0f});
  if (withEggType) box->eggTypeSprite = Picture("EggType", o, kCentre, {60.0f, 100.0f}, {60.0f, 60.0f});
  box->levelLabel = Label("Level", o, kCentre, {0.0f, -120.0f}, {200.0f, 60.0f});
  box->claimedIcon = &Picture("Claimed", o, kCentre, {80.0f, -80.0f}, {60.0f, 60.0f}, "icon_claimed")->gameObject();
  box->completedIcon =
      &Picture("Completed", o, kCentre, {-80.0f, -80.0f}, {60.0f, 60.0f}, "icon_completed")->gameObject();
  // Comes last because it works through the references set above; earlier, the bars and icons
  // would be skipped and both icons would stay visible.
  box->ResetFill();
  return box;
}

SceneObject* BuildProgressPanel(SceneObject* screen) {
  SceneObject* root = Stretched("ProgressPanel", screen);
  auto* panel = root->AddComponent<DinoProgressPanel>();
  SceneObject* info = ui::CreateUiObject("Info", root);
  Place(info, kTop, {0.0f, -500.0f}, {900.0f, 200.0f});
  panel->dinoWeightText = Label("Weight", info, kCentre, {-300.0f, 40.0f}, {280.0f, 60.0f});
  panel->dinoHeightText = Label("Height", info, kCentre, {0.0f, 40.0f}, {280.0f, 60.0f});
  panel->dinoAgeText = Label("Age", info, kCentre, {300.0f, 40.0f}, {280.0f, 60.0f});
  panel->dinoBirthText = Label("Birth", info, kCentre, {0.0f, -40.0f}, {600.0f, 60.0f});
  SceneObject* track = ui::CreateUiObject("Track", root);
  ui::RectTransform* trackRect = ui::GetRectTransform(track);
  trackRect->SetAnchorMin({0.0f, 0.0f});
  trackRect->SetAnchorMax({1.0f, 0.0f});
  trackRect->SetAnchoredPosition({0.0f, 500.0f});
  trackRect->SetSizeDelta({0.0f, 400.0f});
  track->AddComponent<ui::RectMask2D>();
  SceneObject* content = ui::CreateUiObject("Content", track);
  // Seven pages: the start piece and the six boxes.
  panel->trackContent = Place(content, kLeft, {}, {kPage * 7, 400.0f});
  // Has to be the first child, since RefreshProgress inserts the boxes from index 1 and gives this
  // piece the slot at x 0.
  Place(ui::CreateUiObject("TrackStart", content), {0.0f, 0.5f}, {}, {kPage, 400.0f});
  panel->childBox = Box("ChildBox", content, false);
  panel->teenBox = Box("TeenBox", content, false);
  panel->adultBox = Box("AdultBox", content, false);
  panel->eggBox = Box("EggBox", content, false);
  panel->currentLevelBox = Box("CurrentLevelBox", content, true);
  panel->nextLevelBox = Box("NextLevelBox", content, true);
  panel->levelBoxList = {panel->childBox, panel->teenBox,         panel->adultBox,
                         panel->eggBox,   panel->currentLevelBox, panel->nextLevelBox};
  // Starts hidden and appears through OpenDinoProgressPanel.
  root->SetActive(false);
  return root;
}

DinoScreenModeButton* Tab(const char* name, SceneObject* parent, float y, DinoScreenMode mode) {
  ui::Image* image = Picture(name, parent, kRight, {kTabRestX, y}, {220.0f, 180.0f}, "bttn_tab", true);
  SceneObject* o = &image->gameObject();
  auto* tab = o->AddComponent<DinoScreenModeButton>();
  tab->screenMode = mode;
  ui::Image* selected = Picture("Selected", o, kCentre, {}, {220.0f, 180.0f}, "bttn_tab_selected");
  // Transparent and inactive is the unselected state, the same one Unselected fades to, so the
  // first Selected call can fade in from it.
  selected->color.a = 0.0f;
  selected->gameObject().SetActive(false);
  tab->selectedSprite = selected;
  tab->selectedIcon = Picture("Icon", o, kCentre, {}, {120.0f, 120.0f},
                              mode == DinoScreenMode::DINO_SELECTION ? "icon_tab_dinos" : "icon_tab_progress");
  auto* button = o->AddComponent<ui::Button>();
  button->targetGraphic = image;
  // There are two tabs, so the handler has to keep a reference to its own one instead of asking
  // for a single instance.
  engine::Ref<DinoScreenModeButton> ref(tab);
  button->onClick.Add([ref] {
    if (DinoScreenModeButton* t = ref.get()) t->BttnModeClicked();
  });
  return tab;
}

}  // namespace

// Creates the whole screen under the given parent and returns its component. Creation order
// matters, as later siblings are drawn over earlier ones.
DinoScreen* BuildDinoScreen(SceneObject* screens) {
  SceneObject* o = Stretched("Dino", screens);
  auto* screen = o->AddComponent<DinoScreen>();
  screen->panelType = UI::Screens::ScreenType::DINO;

  // Where the model stands on screen: a rect without a picture, so a tap
  // there passes on to the model's handle (scripts and tests tap it by name).
  Place(ui::CreateUiObject("ModelTapArea", o), kCentre, {0.0f, 0.0f}, {400.0f, 400.0f});

  // The blocks over the model first, the panels after, so the carousel and
  // the hatch controls lie on top where they meet.
  SceneObject* name = ui::CreateUiObject("DinoName", o);
  Place(name, kTop, {0.0f, -330.0f}, {700.0f, 120.0f});
  ui::Text* nameText = Label("Name", name, kCentre, {-40.0f, 0.0f}, {560.0f, 100.0f});
  Button("RenameButton", name, kRight, {-40.0f, 0.0f}, {90.0f, 90.0f},
         On<DinoScreen>([](DinoScreen& s) { s.ShowPopupChangeDinoName(); }), "bttn_rename");
  screen->dinoNameObj = name;

  SceneObject* element = ui::CreateUiObject("DinoElement", o);
  Place(element, {1.0f, 1.0f}, {-120.0f, -330.0f}, {140.0f, 140.0f});
  screen->dinoElementImage = Picture("Element", element, kCentre, {}, {120.0f, 120.0f});
  screen->dinoElementObj = element;

  SceneObject* regen = ui::CreateUiObject("DinoRegen", o);
  // Below the need bars on the left.
  Place(regen, kLeft, {kRegenToX, -150.0f}, {240.0f, 360.0f});
  Button("ToggleButton", regen, kCentre, {0.0f, 60.0f}, {180.0f, 180.0f},
         On<DinoScreen>([](DinoScreen& s) { s.BttnToogleAutoregen(); }), "bttn_autoregen");
  screen->autoregenActiveIcon =
      &Picture("ActiveIcon", regen, kCentre, {60.0f, 120.0f}, {70.0f, 70.0f}, "icon_autoregen_on")->gameObject();
  SceneObject* buy = Button("BttnBuyAutoregen", regen, kCentre, {0.0f, -110.0f}, {220.0f, 110.0f},
                            On<DinoScreen>([](DinoScreen& s) { s.BttnBuyAutoregen(); }), "bttn_buy");
  SceneObject* cost = ui::CreateUiObject("Cost", buy);
  // RefreshScreen looks for the price text among the children of this object, so the label has to
  // stay beneath it.
  Place(cost, kCentre, {}, {200.0f, 100.0f});
  Label("Label", cost, kCentre, {}, {200.0f, 100.0f});
  screen->bttnBuyAutoregen = buy;
  screen->autoregenCost = cost;
  Button("InfoButton", regen, kCentre, {90.0f, 150.0f}, {60.0f, 60.0f},
         On<DinoScreen>([](DinoScreen& s) { s.ShowPopupAutoRegenInfo(); }), "bttn_info");
  screen->dinoRegenObj = regen;

  SceneObject* selection = BuildSelectionPanel(o, screen);
  // The name label belongs to the block built above, outside the selection panel, so it is passed
  // over once the panel exists.
  if (auto* panel = selection->GetComponent<DinoSelectionPanel>()) panel->dinoNameText = nameText;
  screen->dinoSelectonPanel = selection;
  screen->dinoProgressPanel = BuildProgressPanel(o);

  SceneObject* buttons = Stretched("Buttons", o);
  Tab("SelectionTab", buttons, 200.0f, DinoScreenMode::DINO_SELECTION);
  Tab("ProgressTab", buttons, 0.0f, DinoScreenMode::DONO_PROGRESS);
  screen->bttnsObj = buttons;
  return screen;
}

}  // namespace home
