/*
 * Moves the home scene from screen to screen by calling ScreenClosed on the panel that leaves and
 * ScreenOpened on the one that comes. currentActiveScreen is the state the switches share: the
 * shop and the wardrobe open over it without replacing it, so closing them can bring back what lay
 * beneath. Start sets up the first screen and picks between a tutorial and the entry popups; after
 * that Update only polls the back key. Swipes arrive from MenuSwipeController, which uses the same
 * public Open methods as other callers, so they are counted and handled alike.
 */
#include "home/shell/MenuController.h"

#include <cmath>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/RemoteConfig.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/save/GameData.h"
#include "home/shell/ButtonAnimations.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/HomeHooks.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/shell/RoomScreens.h"
#include "home/shell/TopMenuController.h"
#include "home/TutorialControllers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

using UI::Screens::BathroomScreen;
using UI::Screens::KitchenScreen;
using UI::Screens::PlayroomScreen;

namespace {

// Does nothing when the environment or the slot's adjustable skin is absent, so callers need no
// checks of their own.
void Pulse(RoomSkinType slot) {
  if (EnvironmentController* environment = EnvironmentController::Instance())
    if (Environment::AdjustableRoomSkin* skin = environment->FindAdjustable(slot)) skin->HighlightInteraction();
}

// The screen fields hold the base panel type, so room-specific calls need this cast. An empty
// reference or a panel of another class gives nullptr, which callers must test, directly or
// through Showing().
template <class T>
T* As(const engine::Ref<UI::Screens::ScreenPanel<>>& screen) {
  return dynamic_cast<T*>(screen.get());
}

}  // namespace

// ---- swipes --------------------------------------------------------------------

void MenuSwipeController::EnableSwipe(bool enable) {
  flag_swipe_enabled = enable;
  if (enable) return;
  // Switching off also drops a swipe in progress. Otherwise a press made before a panel opened
  // could be paired with a release after it closed and change the room.
  IsSwiping = false;
  startTouchPosition = endTouchPosition = glm::vec2(0.0f);
  startTouchTime = 0.0f;
}

// Only the three rooms can be reached this way; any other type is ignored, even if it is put into
// menuScreensOrder.
void MenuSwipeController::OpenScreen(ScreenType type) {
  MenuController* menu = MenuController::Instance();
  if (!menu) return;
  switch (type) {
    case ScreenType::KITCHEN: menu->OpenKitchenScreen(); break;
    case ScreenType::BATHROOM: menu->OpenBathroomScreen(); break;
    case ScreenType::PLAYROOM: menu->OpenPlayroomScreen(); break;
    default: break;
  }
}

void MenuSwipeController::Update() {
  if (!flag_swipe_enabled) return;
  if (!IsSwiping) {
    // Rewritten each frame until a press is seen, so it stops at the frame of the press and the
    // hold time is counted from there.
    startTouchTime = static_cast<float>(engine::Time::unscaledTime());
    // A tap begins and ends within one frame, so no pointer is down any more
    // when it is read: the press of this frame is what counts.
    if (ui::Input::GetMouseButtonDown(0)) {
      startTouchPosition = ui::Input::mousePosition();
      IsSwiping = true;
    }
  }
  // Only a touch whose start was seen is a swipe: one that began while
  // swiping was off has no start point to measure from.
  if (IsSwiping && ui::Input::GetMouseButtonUp(0)) {
    endTouchPosition = ui::Input::mousePosition();
    EvaluateSwipe();
  }
}

void MenuSwipeController::EvaluateSwipe() {
  MenuController* menu = MenuController::Instance();
  const ScreenType current = menu ? menu->currentActiveScreenType() : ScreenType::NONE;
  // The list's size stands for "not found". With no menu, no current screen or a screen outside
  // the swipe order it stays so, and the swipe is dropped.
  size_t at = menuScreensOrder.size();
  for (size_t i = 0; i < menuScreensOrder.size(); ++i)
    if (menuScreensOrder[i] == current) at = i;
  const float held = static_cast<float>(engine::Time::unscaledTime()) - startTouchTime;
  // The limit is exclusive: with the default 0.5 a touch held for exactly half a second no longer
  // counts.
  if (at < menuScreensOrder.size() && held < swipeDuration) {
    // With the default distance of 50, a touch from x 400 to 330 gives dx -70 and opens the next
    // room, so the kitchen leads to the bathroom. From 400 to 470 goes back one, which at the
    // kitchen (index 0) does nothing. The ends do not wrap round.
    const float dx = endTouchPosition.x - startTouchPosition.x;
    if (dx < -swipeDistance && at + 1 < menuScreensOrder.size())
      OpenScreen(menuScreensOrder[at + 1]);
    else if (dx > swipeDistance && at > 0)
      OpenScreen(menuScreensOrder[at - 1]);
  }
  // Cleared whatever the outcome, so the next press starts a new measurement.
  IsSwiping = false;
}

// ---- lifecycle -----------------------------------------------------------------

void MenuController::OnAwake() { _swipeController = GetComponent<MenuSwipeController>(); }

void MenuController::Start() { HomeStart(); }

void MenuController::OnDisable() {
  // The instance is cleared only if it is still this object; a controller that has already taken
  // its place stays registered.
  if (Instance() == this) SetInstance(nullptr);
  if (engine::SceneObject* button = settingsButton.get()) tween::Kill(button->transform());
}

void MenuController::Update() { BackKey(); }

void MenuController::HomeStart() {
  ShowSettingsButton(true);
  // The scene is built with every screen awake; only the start's screen shows.
  for (const engine::Ref<ScreenPanel>* s :
       {&kitchenScreen, &bathroomScreen, &playroomScreen, &equipmentScreen, &dinoScreen, &shopScreen})
    if (ScreenPanel* screen = s->get()) {
      // Both states are cleared because they are read separately: Showing() asks the panel's own
      // IsActive, IsShopOpened() the object's active flag. ScreenClosed is not used, as it would
      // run the closing steps of screens that were never opened.
      screen->SetIsActive(false);
      screen->gameObject().SetActive(false);
    }

  auto& hooks = home::Hooks();
  if (PlayerSettings::ReturnFromMinigame) {
    // StartMinigame sets this flag before leaving home. It is used up here, so a later home start
    // without a minigame opens the kitchen.
    PlayerSettings::ReturnFromMinigame = false;
    GameData::InvokeSave();
    // Set directly and not through SwitchTo: there is no earlier screen to close at the start, and
    // this is not a room change to be counted.
    currentActiveScreen = playroomScreen;
    if (ScreenPanel* playroom = playroomScreen.get()) playroom->ScreenOpened();
    if (auto* playroom = As<PlayroomScreen>(playroomScreen)) {
      // OpenArcadePanel turns back while the shop is open, so it relies on the loop above having
      // deactivated the shop object.
      playroom->OpenArcadePanel();
      const MinigameType recent = PlayerSettings::RecentlyPlayedMinigame;
      // The league panel replaces the arcade's main panel only when all three conditions hold;
      // otherwise the player returns to the main panel. The hook is asked last, once a real
      // minigame is known.
      if (RemoteConfig::flow_menu_league() == 2 && recent != MinigameType::NONE &&
          home::Ask(hooks.hasRankRewardsToClaim, recent))
        playroom->OpenArcadeLeaguePanel(recent);
    }
    home::Call(hooks.addMinigameCount);
    home::Call(hooks.tryToUpdateLocalUser, true, true, true);
  } else {
    currentActiveScreen = kitchenScreen;
    if (ScreenPanel* kitchen = kitchenScreen.get()) kitchen->ScreenOpened();
  }

  const int variant = PlayerSettings::MainTutorialVariant();
  const GameAssetsSO& assets = GameAssets::gameAssets();
  if (variant == 1 && PlayerSettings::CanShowBasicTutorial()) {
    if (!assets.basicTutorialTemplate.empty()) engine::Instantiate(assets.basicTutorialTemplate);
  } else if (variant == 2 && PlayerSettings::CanShowTutorialPartI()) {
    if (!assets.contentTutorialTemplate.empty()) engine::Instantiate(assets.contentTutorialTemplate);
  } else {
    home::Call(hooks.updateGPGSAchievements);
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowMenuEntryPopups();
    // Battle gear and the battle itself are taught at home, once the entry
    // popups (which offer the chest of the first win) are through; the
    // borrowing step belongs to the battle's team selection.
    const int step = PlayerSettings::MainTutorialStep();
    if (variant == 2 && (step == 8 || step == 9) && PlayerSettings::CanShowTutorialPartIII() &&
        !assets.contentTutorialTemplate.empty())
      engine::Instantiate(assets.contentTutorialTemplate);
  }
}

// ---- switches ------------------------------------------------------------------

void MenuController::CountRoomChange() {
  home::Call(home::Hooks().addRoomChangeCount);
  // The placement would be asked for here while ready and connected; it
  // never is ready.
  if (IsRoomChangeAdReady()) engine::Log::Info("[MenuController] Room change ad ready");
}

// The old screen must close first: its closing hands back swipes, taps and buttons, which the new
// screen's opening may then take away again. The current screen is set in between, so code run by
// the opening already sees the new one. Passing the screen that is already current closes and
// reopens it, and null leaves no current screen.
void MenuController::SwitchTo(ScreenPanel* screen) {
  if (ScreenPanel* current = currentActiveScreen.get()) current->ScreenClosed();
  currentActiveScreen = screen;
  if (screen) screen->ScreenOpened();
}

void MenuController::OpenKitchenScreen() {
  // A repeated request does nothing here, while the bathroom and playroom answer one by
  // highlighting their furniture.
  if (Showing(kitchenScreen.get())) return;
  AudioManager::Play("Tap");
  CountRoomChange();
  SwitchTo(kitchenScreen.get());
}

void MenuController::OpenBathroomScreen() {
  auto* bathroom = As<BathroomScreen>(bathroomScreen);
  // A bathroom with the bath selection or the WC showing is treated as not yet open. Switching to
  // it again runs its ScreenClosed, which closes the selection, and then opens it afresh. Only a
  // plain, showing bathroom gets the highlights below.
  if (!Showing(bathroom) || (bathroom && bathroom->bathSelectionActive()) || EnvironmentController::WCShown()) {
    CountRoomChange();
    SwitchTo(bathroomScreen.get());
    return;
  }
  Pulse(RoomSkinType::BATHROOM_BATH);
  Pulse(RoomSkinType::BATHROOM_WC);
}

void MenuController::OpenPlayroomScreen() {
  if (!Showing(playroomScreen.get())) {
    CountRoomChange();
    SwitchTo(playroomScreen.get());
    return;
  }
  Pulse(RoomSkinType::PLAYROOM_GAMEMACHINE);
  Pulse(RoomSkinType::PLAYROOM_WARDROBE);
}

void MenuController::OpenDinoScreen() {
  if (Showing(dinoScreen.get()) || Showing(shopScreen.get())) return;
  // While the wardrobe shows, the room beneath has already had its ScreenClosed, so only the
  // wardrobe is closed here.
  if (Showing(equipmentScreen.get()))
    equipmentScreen->ScreenClosed();
  else if (ScreenPanel* current = currentActiveScreen.get())
    current->ScreenClosed();
  // Unlike the wardrobe and the shop, this screen becomes the current one, so a shop opened from
  // it returns to it.
  currentActiveScreen = dinoScreen;
  if (ScreenPanel* dino = dinoScreen.get()) dino->ScreenOpened();
}

void MenuController::OpenEquipmentScreen() {
  if (Showing(equipmentScreen.get())) return;
  // The room is closed but stays in currentActiveScreen; CloseEquipmentScreen depends on that to
  // reopen it.
  if (ScreenPanel* current = currentActiveScreen.get()) current->ScreenClosed();
  if (ScreenPanel* wardrobe = equipmentScreen.get()) wardrobe->ScreenOpened();
}

void MenuController::CloseEquipmentScreen() {
  if (ScreenPanel* wardrobe = equipmentScreen.get()) wardrobe->ScreenClosed();
  if (ScreenPanel* current = currentActiveScreen.get()) current->ScreenOpened();
}

void MenuController::OpenShopScreen() {
  if (Showing(shopScreen.get())) return;
  if (TopMenuController* top = TopMenuController::Instance()) {
    top->SetShopCloseBttn(true);
    if (engine::SceneObject* alert = top->alertIcon.get()) alert->SetActive(false);
  }
  // Remembers what to bring back. From playroom to wardrobe to shop, the current screen is still
  // the playroom and the flag is true: closing the shop reopens the wardrobe, and closing that
  // reopens the playroom.
  if (Showing(equipmentScreen.get())) {
    equipmentScreen->ScreenClosed();
    flag_return_to_equipment_screen = true;
  } else if (ScreenPanel* current = currentActiveScreen.get()) {
    current->ScreenClosed();
  }
  if (ScreenPanel* shop = shopScreen.get()) shop->ScreenOpened();
  ShowNeedBars(false);
}

void MenuController::CloseShopScreen() {
  // Must come before the return below: the shop's closing turns swipes and buttons back on, and
  // the screen that reopens has the last word.
  if (ScreenPanel* shop = shopScreen.get()) shop->ScreenClosed();
  ShowNeedBars(true);
  if (TopMenuController* top = TopMenuController::Instance()) {
    top->SetShopCloseBttn(false);
    // Opening the shop hid the icon without condition, so whether it belongs there is worked out
    // again.
    top->RefreshAlertIcon();
  }
  if (flag_return_to_equipment_screen) {
    // Reset at once, or the next visit to the shop from a room would end in the wardrobe.
    flag_return_to_equipment_screen = false;
    if (ScreenPanel* wardrobe = equipmentScreen.get()) wardrobe->ScreenOpened();
  } else if (ScreenPanel* current = currentActiveScreen.get()) {
    current->ScreenOpened();
  }
}

// The shop's cards and pass rows run the full width under the bars' column:
// the bars stand aside while it is open, or they would take the taps meant
// for the left-hand cards.
void MenuController::ShowNeedBars(bool show) {
  engine::SceneObject* bar = energyBttn.get();
  // The whole column is reached as the parent of the energy button. Without that button or a
  // parent, the bars stay as they are.
  if (engine::Transform* holder = bar ? bar->transform().parent() : nullptr) holder->gameObject().SetActive(show);
}

void MenuController::ShopBttnClick() {
  if (IsShopOpened())
    CloseShopScreen();
  else
    OpenShopScreen();
}

void MenuController::OpenRoomAdjustment() {
  switch (currentActiveScreenType()) {
    case ScreenType::PLAYROOM:
      if (auto* playroom = As<PlayroomScreen>(currentActiveScreen)) playroom->OpenPlayroomAdjustment();
      break;
    case ScreenType::BATHROOM:
      if (auto* bathroom = As<BathroomScreen>(currentActiveScreen)) bathroom->OpenBathroomAdjustment();
      break;
    case ScreenType::KITCHEN:
      if (auto* kitchen = As<KitchenScreen>(currentActiveScreen)) kitchen->OpenKitchenAdjustment();
      break;
    default: break;
  }
  // The rooms' own ShowChrome(false) leaves this button alone, so it is hidden here. It returns
  // through ShowChrome(true) when the adjustment panel closes.
  ShowAdjustmentButton(false);
}

void MenuController::OpenSettingsPanel() {
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupSettings();
}

// ---- chrome --------------------------------------------------------------------

void MenuController::ShowSettingsButton(bool show) {
  engine::SceneObject* button = settingsButton.get();
  if (!button) return;
  auto* selectable = button->GetComponent<ui::Selectable>();
  auto* animation = button->GetComponent<UI::Settings::BttnSettingsAnimation>();
  if (show) {
    // Must be read before SetActive(true), after which it would be true in every case and the show
    // animation would be started a second time.
    const bool wasActive = button->activeSelf();
    button->SetActive(true);
    if (selectable) selectable->interactable = true;
    // Enabling plays the show animation; an object already active plays it here.
    if (animation && wasActive) animation->DoShow();
    return;
  }
  // Taps are refused at once, since the button stays visible while its hide animation runs.
  if (selectable) selectable->interactable = false;
  // The hide animation deactivates the button at its end.
  if (animation && button->activeInHierarchy())
    animation->DoHide();
  else
    button->SetActive(false);
}

void MenuController::ShowAdjustmentButton(bool show) {
  if (engine::SceneObject* button = adjustmentButton.get()) button->SetActive(show);
}

void MenuController::ShowBottomMenu(bool show) {
  if (engine::SceneObject* menu = bottomMenu.get()) menu->SetActive(show);
  // The hook runs on every showing, including those made by ShowChrome(true) when a panel closes,
  // not just on the first.
  if (show) home::Call(home::Hooks().raterShow, std::string("show_apprater_1"));
}

void MenuController::ShowTopMenu() {
  if (engine::SceneObject* menu = topMenu.get()) menu->SetActive(true);
}
void MenuController::HideTopMenu() {
  if (engine::SceneObject* menu = topMenu.get()) menu->SetActive(false);
}
void MenuController::ShowTopMenuShop(bool show) {
  if (engine::SceneObject* menu = topMenuShop.get()) menu->SetActive(show);
}

void MenuController::RefreshNeedStatistics() { home::Call(home::Hooks().refreshNeedStatistics); }

void MenuController::EnableSwipe(bool enable) {
  if (MenuSwipeController* swipe = _swipeController.get()) swipe->EnableSwipe(enable);
}

bool MenuController::IsSwipeEnabled() const {
  MenuSwipeController* swipe = _swipeController.get();
  return swipe && swipe->flag_swipe_enabled;
}

// Reads the object's active flag, not the panel's IsActive as Showing() does; a missing shop
// counts as closed.
bool MenuController::IsShopOpened() const {
  ScreenPanel* shop = shopScreen.get();
  return shop && shop->gameObject().activeSelf();
}

// While the wardrobe or the shop is open this still reports the screen beneath, and NONE when
// there is no current screen.
MenuController::ScreenType MenuController::currentActiveScreenType() const {
  ScreenPanel* current = currentActiveScreen.get();
  return current ? current->panelType : ScreenType::NONE;
}

// ---- back key and need bars ------------------------------------------------------

void MenuController::BackKey() {
  // One press does at most one thing: it closes the shop, or is swallowed by an open panel, or
  // offers to quit. A running main tutorial or an active popup blocks all three.
  if (Tutorial::AnyMainTutorialRunning() || !ui::Input::GetKeyDownEscape() ||
      UI::Popups::PopupManager::AnyPopupActive())
    return;
  if (IsShopOpened()) {
    CloseShopScreen();
    return;
  }
  auto* kitchen = As<KitchenScreen>(kitchenScreen);
  auto* bathroom = As<BathroomScreen>(bathroomScreen);
  auto* playroom = As<PlayroomScreen>(playroomScreen);
  // These panels are not closed by the key; they only keep the quit popup away. Because a table
  // stays active until its slide-out ends, the key is also held back for that short time after a
  // food or bath selection closes.
  const bool panelShows = (kitchen && (kitchen->adjustmentActive() || kitchen->tableShown())) ||
                          (bathroom && (bathroom->adjustmentActive() || bathroom->tableShown())) ||
                          (playroom && (playroom->adjustmentActive() || playroom->arcadeActive())) ||
                          Showing(equipmentScreen.get());
  if (panelShows) return;
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupQuitGame();
}

void MenuController::BttnEnergyClick() {
  auto* kitchen = As<KitchenScreen>(kitchenScreen);
  // Showing() is false for null, so the kitchen can be used below without another check.
  if (!Showing(kitchen)) return;
  if (kitchen->icemachineSelectionActive())
    kitchen->CloseIcemachineSelection();
  else if (kitchen->fridgeSelectionActive())
    kitchen->CloseFridgeSelection();
  else
    Pulse(RoomSkinType::KITCHEN_ICEMACHINE);
}

// Mirrors the energy tap: whichever selection is open gets closed, and only with none open is the
// fridge highlighted.
void MenuController::BttnStarvationClick() {
  auto* kitchen = As<KitchenScreen>(kitchenScreen);
  if (!Showing(kitchen)) return;
  if (kitchen->fridgeSelectionActive())
    kitchen->CloseFridgeSelection();
  else if (kitchen->icemachineSelectionActive())
    kitchen->CloseIcemachineSelection();
  else
    Pulse(RoomSkinType::KITCHEN_FRIDGE);
}

void MenuController::BttnHygieneClick() {
  auto* bathroom = As<BathroomScreen>(bathroomScreen);
  // The order of the tests matters, as Showing() also guards against a missing bathroom. With no
  // selection open the tap has no effect, not even a highlight.
  if (Showing(bathroom) && bathroom->bathSelectionActive()) bathroom->CloseBathSelection();
}

void MenuController::BttnMoodClick() {}
