#pragma once
// The kitchen, bathroom and playroom screens, each the 2-D layer over its
// 3-D room, with the sub-panels that lock the home while open; the shop
// screen's frame. The dino screen is in DinoScreen.h, the wardrobe in
// EquipmentScreen.h.
#include "foundation/tables/GameEnums.h"
#include "home/dino/EquipmentScreen.h"
#include "home/shell/ScreenPanel.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Screens {

// Locking the home: no room swipes and no taps on the dino model.
void LockHome(bool locked);
// The chrome the decoration and arcade panels hide.
void ShowChrome(bool show);

class KitchenScreen : public ScreenPanel<KitchenScreen> {
 public:
  engine::Ref<engine::SceneObject> fridgeSelectionPanel, icemachineSelectionPanel, kitchenAdjustmentPanel;
  engine::Ref<ui::Image> kitchenTable;
  engine::Ref<ui::RectTransform> foodDropdown;
  engine::Ref<engine::SceneObject> fridge_001_OpenObj;

  bool fridgeSelectionActive() const;
  bool icemachineSelectionActive() const;
  bool adjustmentActive() const;
  bool tableShown() const;

  void ScreenOpened() override;
  void ScreenClosed() override;
  void OpenFridgeSelection();
  void OpenIcemachineSelection();
  void CloseFridgeSelection();
  void CloseIcemachineSelection();
  void SetFoodDropdownSize();
  void ShowKitchenTable();
  void HideKitchenTable();
  void OpenKitchenAdjustment();
  void CloseKitchenAdjustment();
};

class BathroomScreen : public ScreenPanel<BathroomScreen> {
 public:
  engine::Ref<engine::SceneObject> bathSelectionPanel, bathroomAdjustmentPanel;
  engine::Ref<ui::Image> bathroomTable;

  bool bathSelectionActive() const;
  bool adjustmentActive() const;
  bool tableShown() const;

  void ScreenOpened() override;
  void ScreenClosed() override;
  void OpenBathSelection();
  void CloseBathSelection();
  void ShowBathroomTable();
  void HideBathroomnTable();
  void OpenBathroomAdjustment();
  void CloseBathroomAdjustment();
  void BttnUseWC();
};

class PlayroomScreen : public ScreenPanel<PlayroomScreen> {
 public:
  engine::Ref<engine::SceneObject> playroomAdjustmentPanel, arcadePanel;
  engine::Ref<engine::SceneObject> arcadeMainPanel, arcadeLeaguePanel, arcadeShopPanel;

  bool arcadeActive() const;
  bool adjustmentActive() const;

  void ScreenOpened() override;
  void ScreenClosed() override;
  void OpenArcadePanel();
  void CloseArcadePanel();
  void OpenPlayroomAdjustment();
  void ClosePlayroomAdjustment();
  void OpenEquipmentScreen();
  void OpenArcadeLeaguePanel(MinigameType type);
  void OpenArcadeShopPanel(MinigameType type);
  void CloseArcadeLeaguePanel();
  void CloseArcadeShopPanel();
  void BttnArcadeBackClick();
  static void StartMinigame(MinigameType type);
};

class ShopScreen : public ScreenPanel<ShopScreen> {
 public:
  engine::Ref<ui::RectTransform> topPanel, botPanel, topLeaf, botLeaf, leftLeaf;

  void ScreenOpened() override;
  void ScreenClosed() override;
};

}  // namespace UI::Screens
