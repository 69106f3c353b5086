#pragma once
// The home shell, one per home scene: the six screens and the shared chrome,
// the home start (return from a minigame, the tutorial choice, the entry
// popups), the screen switches, the back key and the need-bar taps.
#include <vector>

#include <glm/glm.hpp>

#include "foundation/Controller.h"
#include "home/shell/ScreenPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class MenuController;

// Turns a quick horizontal swipe into a switch to the neighbouring room.
class MenuSwipeController : public engine::Component {
 public:
  using ScreenType = UI::Screens::ScreenType;
  std::vector<ScreenType> menuScreensOrder{ScreenType::KITCHEN, ScreenType::BATHROOM, ScreenType::PLAYROOM};
  float swipeDistance = 50.0f;  // screen pixels
  float swipeDuration = 0.5f;   // unscaled seconds
  glm::vec2 startTouchPosition{0.0f};
  glm::vec2 endTouchPosition{0.0f};
  float startTouchTime = 0.0f;
  bool IsSwiping = false;
  bool flag_swipe_enabled = true;

  void EnableSwipe(bool enable);
  void OpenScreen(ScreenType type);
  void Update() override;

 private:
  void EvaluateSwipe();
};

class MenuController : public Controller<MenuController> {
 public:
  using ScreenPanel = UI::Screens::ScreenPanel<>;
  using ScreenType = UI::Screens::ScreenType;

  engine::Ref<ScreenPanel> kitchenScreen, bathroomScreen, playroomScreen, equipmentScreen, dinoScreen, shopScreen;
  engine::Ref<engine::SceneObject> bottomMenu, topMenu, topMenuShop;
  engine::Ref<engine::SceneObject> settingsButton, adjustmentButton;
  engine::Ref<engine::SceneObject> energyBttn, hygieneBttn, starvationBttn, moodBttn;
  engine::Ref<ScreenPanel> currentActiveScreen;
  engine::Ref<MenuSwipeController> _swipeController;
  bool flag_return_to_equipment_screen = false;

  void OpenKitchenScreen();
  void OpenBathroomScreen();
  void OpenPlayroomScreen();
  void OpenDinoScreen();
  void OpenEquipmentScreen();
  void CloseEquipmentScreen();
  void OpenShopScreen();
  void CloseShopScreen();
  void ShopBttnClick();
  void OpenRoomAdjustment();
  void OpenSettingsPanel();

  void ShowSettingsButton(bool show);
  void ShowAdjustmentButton(bool show);
  void ShowBottomMenu(bool show);
  void ShowTopMenu();
  void HideTopMenu();
  void ShowTopMenuShop(bool show);
  void RefreshNeedStatistics();

  void EnableSwipe(bool enable);
  bool IsSwipeEnabled() const;
  bool IsShopOpened() const;
  ScreenType currentActiveScreenType() const;

  void BttnEnergyClick();
  void BttnStarvationClick();
  void BttnHygieneClick();
  void BttnMoodClick();

  // The room-change interstitial is never ready (no ad on a room switch).
  static bool IsRoomChangeAdReady() { return false; }

  void OnAwake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void HomeStart();
  void CountRoomChange();
  void SwitchTo(ScreenPanel* screen);
  void BackKey();
  void ShowNeedBars(bool show);
  static bool Showing(const ScreenPanel* screen) { return screen && screen->IsActive(); }
};
