/*
 * Opens and closes the panels inside each room, and the shop, while keeping swipes, avatar taps,
 * the shared buttons and the dino model in step with them. Opening a selection, adjustment or
 * arcade panel takes some of these away and the matching close gives them back. Nothing counts
 * nested locks: the last call wins, so a panel that replaces another must close it before applying
 * its own lock. MenuController drives ScreenOpened and ScreenClosed, and a room that closes also
 * closes the panels it still has open, so its locks do not carry over to the next screen.
 */
#include "home/shell/RoomScreens.h"

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/AudioManager.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/MenuController.h"
#include "home/popups/PopupManager.h"
#include "home/TutorialControllers.h"
#include "pet/model/ActiveDino.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Screens {
namespace {

// Looks at the object's own flag and ignores its parents. A panel still counts as open under a
// hidden screen, which lets ScreenClosed find and close it after the base class has run.
bool Shows(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* object = o.get()) object->SetActive(active);
}
bool ShopOpen() {
  MenuController* menu = MenuController::Instance();
  return menu && menu->IsShopOpened();
}
void EnableSwipe(bool enable) {
  if (MenuController* menu = MenuController::Instance()) menu->EnableSwipe(enable);
}
void AvatarTapping(bool enable) { home::Call(home::Hooks().enableAvatarTapping, enable); }
void HideAddInfo(NeedStatType need) { home::Call(home::Hooks().hideAddInfo, need); }
EnvironmentController* Environment() { return EnvironmentController::Instance(); }
void ShowDinoModel(bool show) {
  if (EnvironmentController* e = Environment()) e->ShowDinoAvatar(show);
}

// The room's table slides in from `away` to 0 and back, on local x.
void SlideTableIn(const engine::Ref<ui::Image>& table, RoomSkinType slot) {
  ui::Image* image = table.get();
  if (!image) return;
  // Looked up at each showing, so a table skin equipped since the last time appears.
  image->sprite = GameAssets::GetRoomSkinMiniSprite(slot, EquipmentManager::GetEquippedRoomSkinSpriteID(slot));
  image->gameObject().SetActive(true);
  // A slide-out may still be running, and its end would deactivate the table that has just been
  // shown.
  tween::Kill(image->transform());
  tween::LocalMoveX(image->transform(), 0.0f, 0.4f);
}
void SlideTableOut(const engine::Ref<ui::Image>& table, float away) {
  ui::Image* image = table.get();
  if (!image) return;
  tween::Kill(image->transform());
  // The callback runs 0.4 seconds later, when the object may be gone. It therefore holds a
  // reference it can test, not a raw pointer.
  engine::Ref<engine::SceneObject> object(&image->gameObject());
  tween::LocalMoveX(image->transform(), away, 0.4f).OnComplete([object] {
    if (engine::SceneObject* o = object.get()) o->SetActive(false);
  });
}

constexpr int kDefaultFridgeSprite = 0;
// The separate open-fridge object is switched only for this skin; with any other, opening the
// selection leaves it untouched.
bool DefaultFridge() {
  return EquipmentManager::GetEquippedRoomSkinSpriteID(RoomSkinType::KITCHEN_FRIDGE) == kDefaultFridgeSprite;
}

}  // namespace

// Sets swipes and avatar taps together. It keeps no count, so a single LockHome(false) unlocks
// however many locks came before.
void LockHome(bool locked) {
  EnableSwipe(!locked);
  AvatarTapping(!locked);
}

void ShowChrome(bool show) {
  MenuController* menu = MenuController::Instance();
  if (!menu) return;
  menu->ShowBottomMenu(show);
  menu->ShowSettingsButton(show);
  // Hiding does not touch the adjustment button; a caller that wants it gone does that itself, as
  // OpenArcadePanel and MenuController::OpenRoomAdjustment do.
  if (show) menu->ShowAdjustmentButton(true);
}

// ---- kitchen ---------------------------------------------------------------------

bool KitchenScreen::fridgeSelectionActive() const { return Shows(fridgeSelectionPanel); }
bool KitchenScreen::icemachineSelectionActive() const { return Shows(icemachineSelectionPanel); }
bool KitchenScreen::adjustmentActive() const { return Shows(kitchenAdjustmentPanel); }
bool KitchenScreen::tableShown() const { return kitchenTable && kitchenTable->gameObject().activeSelf(); }

void KitchenScreen::ScreenOpened() {
  ScreenPanel::ScreenOpened();
  if (EnvironmentController* e = Environment()) e->OpenKitchenEnviro();
}

void KitchenScreen::ScreenClosed() {
  ScreenPanel::ScreenClosed();
  // The checks matter because the close methods act without asking: calling one for a panel that
  // is not open would still unlock the home and start the table's slide-out.
  if (fridgeSelectionActive()) CloseFridgeSelection();
  if (icemachineSelectionActive()) CloseIcemachineSelection();
  if (adjustmentActive()) CloseKitchenAdjustment();
}

void KitchenScreen::OpenFridgeSelection() {
  AudioManager::Play("Open");
  if (adjustmentActive() || fridgeSelectionActive() || ShopOpen()) return;
  // Must come before the lock and the table below. Closing the other selection unlocks the home
  // and sends the table away; LockHome(true) and ShowKitchenTable then reverse both.
  if (icemachineSelectionActive()) CloseIcemachineSelection();
  SetFoodDropdownSize();
  LockHome(true);
  if (DefaultFridge()) SetActive(fridge_001_OpenObj, true);
  ShowKitchenTable();
  SetActive(fridgeSelectionPanel, true);
}

void KitchenScreen::OpenIcemachineSelection() {
  AudioManager::Play("Open");
  if (adjustmentActive() || icemachineSelectionActive() || ShopOpen()) return;
  // Same order as for the fridge: the other selection's unlock and slide-out come first, so that
  // this one's lock and table prevail.
  if (fridgeSelectionActive()) CloseFridgeSelection();
  SetFoodDropdownSize();
  LockHome(true);
  ShowKitchenTable();
  SetActive(icemachineSelectionPanel, true);
}

void KitchenScreen::CloseFridgeSelection() {
  HideKitchenTable();
  LockHome(false);
  HideAddInfo(NeedStatType::STARVATION);
  if (DefaultFridge()) SetActive(fridge_001_OpenObj, false);
  SetActive(fridgeSelectionPanel, false);
}

void KitchenScreen::CloseIcemachineSelection() {
  HideKitchenTable();
  LockHome(false);
  HideAddInfo(NeedStatType::ENERGY);
  SetActive(icemachineSelectionPanel, false);
}

void KitchenScreen::SetFoodDropdownSize() {
  ui::RectTransform* dropdown = foodDropdown.get();
  if (!dropdown) return;
  // The dino is tested before its age is read. A child gets a list 350 high at y -75; any other
  // age, or no dino at all, gets 450 at y 75.
  const bool child = ActiveDino::dino() && ActiveDino::dino_age() == DinoAge::CHILD;
  dropdown->SetAnchoredPosition({0.0f, child ? -75.0f : 75.0f});
  dropdown->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical, child ? 350.0f : 450.0f);
}

void KitchenScreen::ShowKitchenTable() { SlideTableIn(kitchenTable, RoomSkinType::KITCHEN_TABLE); }
// The kitchen table leaves towards positive x and the bathroom's towards negative x. SlideTableIn
// brings either back to 0 from wherever it stands.
void KitchenScreen::HideKitchenTable() { SlideTableOut(kitchenTable, 1300.0f); }

void KitchenScreen::OpenKitchenAdjustment() {
  AudioManager::Play("Open");
  SetActive(kitchenAdjustmentPanel, true);
  // Closing a selection turns swipes back on, so this has to happen before EnableSwipe(false).
  // Avatar taps are left enabled here, but the model itself is hidden.
  if (fridgeSelectionActive()) CloseFridgeSelection();
  if (icemachineSelectionActive()) CloseIcemachineSelection();
  EnableSwipe(false);
  ShowChrome(false);
  ShowDinoModel(false);
}

void KitchenScreen::CloseKitchenAdjustment() {
  SetActive(kitchenAdjustmentPanel, false);
  EnableSwipe(true);
  // Also brings back the adjustment button that MenuController hid when it opened this panel.
  ShowChrome(true);
  ShowDinoModel(true);
}

// ---- bathroom --------------------------------------------------------------------

bool BathroomScreen::bathSelectionActive() const { return Shows(bathSelectionPanel); }
bool BathroomScreen::adjustmentActive() const { return Shows(bathroomAdjustmentPanel); }
bool BathroomScreen::tableShown() const { return bathroomTable && bathroomTable->gameObject().activeSelf(); }

void BathroomScreen::ScreenOpened() {
  ScreenPanel::ScreenOpened();
  if (EnvironmentController* e = Environment()) e->OpenBathroomEnviro();
}

void BathroomScreen::ScreenClosed() {
  ScreenPanel::ScreenClosed();
  // Closing the selection is what gives swipes and avatar taps back before another screen opens.
  if (bathSelectionActive()) CloseBathSelection();
  if (adjustmentActive()) CloseBathroomAdjustment();
}

void BathroomScreen::OpenBathSelection() {
  // The bath and the WC exclude each other: this refuses while the WC shows, and BttnUseWC refuses
  // while the bath does.
  if (bathSelectionActive() || adjustmentActive() || ShopOpen() || EnvironmentController::WCShown()) return;
  LockHome(true);
  if (EnvironmentController* e = Environment()) e->ShowBath(true);
  ShowBathroomTable();
  SetActive(bathSelectionPanel, true);
  AudioManager::Play("Open");
}

void BathroomScreen::CloseBathSelection() {
  LockHome(false);
  if (EnvironmentController* e = Environment()) e->ShowBath(false);
  HideAddInfo(NeedStatType::HYGIENE);
  HideBathroomnTable();
  SetActive(bathSelectionPanel, false);
}

void BathroomScreen::ShowBathroomTable() { SlideTableIn(bathroomTable, RoomSkinType::BATHROOM_TABLE); }
void BathroomScreen::HideBathroomnTable() { SlideTableOut(bathroomTable, -1300.0f); }

void BathroomScreen::OpenBathroomAdjustment() {
  SetActive(bathroomAdjustmentPanel, true);
  // Before EnableSwipe(false), because CloseBathSelection unlocks swipes.
  if (bathSelectionActive()) CloseBathSelection();
  EnableSwipe(false);
  ShowChrome(false);
  ShowDinoModel(false);
  AudioManager::Play("Open");
}

void BathroomScreen::CloseBathroomAdjustment() {
  // The WC can be showing when this panel closes, so it is put away before the room returns to
  // normal.
  if (EnvironmentController::WCShown())
    if (EnvironmentController* e = Environment()) e->HideWC();
  SetActive(bathroomAdjustmentPanel, false);
  EnableSwipe(true);
  ShowChrome(true);
  ShowDinoModel(true);
}

void BathroomScreen::BttnUseWC() {
  auto& hooks = home::Hooks();
  // The hook is asked last, only once nothing on screen stands in the way.
  if (adjustmentActive() || ShopOpen() || EnvironmentController::BathShown() || EnvironmentController::WCShown() ||
      !home::Ask(hooks.canUseWC))
    return;
  if (EnvironmentController* e = Environment()) e->ShowWC();
  home::Call(hooks.useWC);
}

// ---- playroom --------------------------------------------------------------------

bool PlayroomScreen::arcadeActive() const { return Shows(arcadePanel); }
bool PlayroomScreen::adjustmentActive() const { return Shows(playroomAdjustmentPanel); }

void PlayroomScreen::ScreenOpened() {
  ScreenPanel::ScreenOpened();
  if (EnvironmentController* e = Environment()) e->OpenPlayroomEnviro();
}

void PlayroomScreen::ScreenClosed() {
  ScreenPanel::ScreenClosed();
  // Both closes restore swipes and buttons, so each runs only for a panel that is really open.
  if (adjustmentActive()) ClosePlayroomAdjustment();
  if (arcadeActive()) CloseArcadePanel();
}

void PlayroomScreen::OpenArcadePanel() {
  if (ShopOpen()) return;
  // Closing the adjustment panel restores swipes, buttons and the dino model, so it has to precede
  // the lines that take the controls away for the arcade.
  if (adjustmentActive()) ClosePlayroomAdjustment();
  SetActive(arcadePanel, true);
  EnableSwipe(false);
  ShowChrome(false);
  // ShowChrome(false) leaves this button showing, so it needs its own call.
  if (MenuController* menu = MenuController::Instance()) menu->ShowAdjustmentButton(false);
  AvatarTapping(false);
  AudioManager::Play("OpenAutomat");
  // Called here and again whenever the league or shop panel returns to the main arcade panel.
  home::Call(home::Hooks().showLeagueEndPopups);
}

void PlayroomScreen::CloseArcadePanel() {
  SetActive(arcadePanel, false);
  EnableSwipe(true);
  ShowChrome(true);
  AvatarTapping(true);
}

void PlayroomScreen::OpenPlayroomAdjustment() {
  SetActive(playroomAdjustmentPanel, true);
  EnableSwipe(false);
  ShowChrome(false);
  ShowDinoModel(false);
  AudioManager::Play("Open");
}

void PlayroomScreen::ClosePlayroomAdjustment() {
  SetActive(playroomAdjustmentPanel, false);
  EnableSwipe(true);
  ShowChrome(true);
  ShowDinoModel(true);
}

void PlayroomScreen::OpenEquipmentScreen() {
  if (adjustmentActive() || ShopOpen()) return;
  if (MenuController* menu = MenuController::Instance()) menu->OpenEquipmentScreen();
}

void PlayroomScreen::OpenArcadeLeaguePanel(MinigameType type) {
  if (adjustmentActive()) return;
  // Only the panels inside the arcade are swapped. arcadePanel itself stays active, so
  // arcadeActive() remains true and the locks set by OpenArcadePanel stay in force.
  SetActive(arcadeMainPanel, false);
  SetActive(arcadeLeaguePanel, true);
  home::Call(home::Hooks().arcadeLeaguePanelInit, type);
}

void PlayroomScreen::OpenArcadeShopPanel(MinigameType type) {
  SetActive(arcadeMainPanel, false);
  SetActive(arcadeShopPanel, true);
  home::Call(home::Hooks().arcadeShopPanelInit, type);
}

void PlayroomScreen::CloseArcadeLeaguePanel() {
  SetActive(arcadeLeaguePanel, false);
  SetActive(arcadeMainPanel, true);
  home::Call(home::Hooks().showLeagueEndPopups);
}

void PlayroomScreen::CloseArcadeShopPanel() {
  SetActive(arcadeShopPanel, false);
  SetActive(arcadeMainPanel, true);
  home::Call(home::Hooks().showLeagueEndPopups);
}

void PlayroomScreen::BttnArcadeBackClick() {
  if (UI::Popups::PopupManager::AnyPopupActive() || Tutorial::ContentTutorialRunning()) return;
  // Goes back one level per tap: from the league or shop panel to the main panel, and from there
  // out of the arcade. The inner panels are tested first, so one tap cannot close both levels.
  if (Shows(arcadeLeaguePanel))
    CloseArcadeLeaguePanel();
  else if (Shows(arcadeShopPanel))
    CloseArcadeShopPanel();
  else if (Shows(arcadeMainPanel))
    CloseArcadePanel();
}

void PlayroomScreen::StartMinigame(MinigameType type) {
  // Both values must be set before the scene loads. MenuController::HomeStart reads them on return
  // to reopen the arcade and, if there are rewards to claim, the league panel of this minigame.
  PlayerSettings::ReturnFromMinigame = true;
  PlayerSettings::RecentlyPlayedMinigame = type;
  AnalyticsManager::minigame_x(type);
  SceneManagerHelper::LoadMinigame(type);
}

// ---- shop ------------------------------------------------------------------------

void ShopScreen::ScreenOpened() {
  ScreenPanel::ScreenOpened();
  EnableSwipe(false);
  // Set one by one because ShowChrome(false) would leave the adjustment button showing over the
  // shop.
  if (MenuController* menu = MenuController::Instance()) {
    menu->ShowBottomMenu(false);
    menu->ShowSettingsButton(false);
    menu->ShowAdjustmentButton(false);
  }
  AvatarTapping(false);
  const auto ease = tween::Ease::OutBack;
  // With From() the given value is the start and the current layout the end: the top panel begins
  // at y 230 and moves back to its resting place in 0.3 seconds. The same holds for the positions
  // and scales below.
  if (ui::RectTransform* r = topPanel.get()) tween::AnchorPosY(*r, 230.0f, 0.3f).From();
  if (ui::RectTransform* r = botPanel.get()) tween::AnchorPosY(*r, -100.0f, 0.3f).From();
  if (ui::RectTransform* r = topLeaf.get()) {
    tween::AnchorPos(*r, {-130.0f, 90.0f}, 0.7f).From();
    tween::Scale(r->transform(), 0.0f, 0.7f).SetEase(ease).From();
  }
  if (ui::RectTransform* r = botLeaf.get()) {
    tween::AnchorPosY(*r, 80.0f, 0.7f).From();
    tween::Scale(r->transform(), 0.0f, 0.7f).SetEase(ease).From();
  }
  if (ui::RectTransform* r = leftLeaf.get()) {
    tween::AnchorPosX(*r, -50.0f, 0.5f).From();
    tween::Scale(r->transform(), 0.0f, 0.7f).SetEase(ease).From();
  }
}

void ShopScreen::ScreenClosed() {
  ScreenPanel::ScreenClosed();
  // MenuController closes the shop before it reopens the wardrobe or the screen beneath, so what
  // is restored here can still be overridden by that screen.
  EnableSwipe(true);
  if (MenuController* menu = MenuController::Instance()) {
    menu->ShowBottomMenu(true);
    menu->ShowSettingsButton(true);
    menu->ShowAdjustmentButton(true);
  }
  AvatarTapping(true);
  if (EnvironmentController* e = Environment()) e->RefreshWardrobeAlertIcon();
  // Finishes entry tweens that are still running. Without this, closing the shop 0.1 seconds after
  // opening it would leave a panel part of the way in, and the next From() would take that spot as
  // its resting place.
  for (ui::RectTransform* r : {topPanel.get(), botPanel.get(), topLeaf.get(), botLeaf.get(), leftLeaf.get()})
    if (r) tween::Complete(*r);
}

// ---- wardrobe -----------------------------------------------------------

}  // namespace UI::Screens
