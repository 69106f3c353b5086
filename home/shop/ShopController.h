#pragma once
// The shop screen's tab switcher: one panel per tab (the shop, the season
// pass, the daily tasks) and the row of tab buttons that rise and sink as
// the selection moves.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

// 1 is kept free.
enum class ShopMode : int { SHOP = 0, DAZEREDI = 2, DAILYTASKS = 3 };

class ShopController : public engine::Component {
 public:
  static ShopController* Instance() { return instance_.get(); }

  engine::Ref<engine::SceneObject> shopPanel;
  // The season-pass and daily-task panels; their owners fill them.
  engine::Ref<engine::SceneObject> dazerediPanel;
  engine::Ref<engine::SceneObject> dailytasksPanel;
  engine::Ref<engine::SceneObject> currentActivePanel;

  void OpenShopMode() { Open(shopPanel.get()); }
  void OpenDazerediMode() { Open(dazerediPanel.get()); }
  void OpenDailytasksMode() { Open(dailytasksPanel.get()); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Open(engine::SceneObject* panel);
  static inline engine::Ref<ShopController> instance_;
};

class ShopModeButton : public engine::Component {
 public:
  ShopMode shopMode = ShopMode::SHOP;
  engine::Ref<ui::Image> selectedSprite, selectedIcon;
  engine::Ref<engine::SceneObject> alertIcon;
  engine::Ref<ui::RectTransform> _rectTransform;

  // The button selected now, shared by all tab buttons of the scene.
  static ShopModeButton* selectedModeBttn() { return selected_.get(); }
  static ShopMode selectedMode();

  void BttnModeClicked();
  void Selected();
  void Unselected();
  void RefreshAlertIcon();
  void DoMove();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<ShopModeButton> selected_;
};
