#pragma once
// The wardrobe's tabs and slot filters. The selected tab and the selected
// filters are process-wide: the tab survives closing the wardrobe (the
// screen drops BATTLE itself), the filters are cleared with the controller.
#include <string>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

enum class EquipmentMode : int { NORMAL = 0, EMOTE = 1, BATTLE = 2 };

class EquipmentModeButton : public engine::Component {
 public:
  EquipmentMode equipmentMode = EquipmentMode::NORMAL;
  engine::Ref<ui::Image> selectedSprite;
  engine::Ref<ui::Image> selectedIcon;
  engine::Ref<ui::RectTransform> _rectTransform;

  static inline engine::Ref<EquipmentModeButton> selectedModeBttn;
  // The selected tab's mode; NORMAL before any tab exists.
  static EquipmentMode selectedMode();

  void BttnModeClicked();
  void Selected();
  void Unselected();
  void DoMove();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

namespace UI::Equipment {

// What both filter kinds share; Type is ItemType or EmoteType.
template <class Self, class Type>
class FilterButton : public engine::Component {
 public:
  Type type = Type::NONE;
  engine::Ref<ui::Image> selectedSprite;
  engine::Ref<engine::SceneObject> alertIcon;
  engine::Ref<ui::RectTransform> _rectTransform;

  static inline engine::Ref<Self> selectedFilterBttn;
  static Self* selected() { return selectedFilterBttn.get(); }

  void BttFilterClicked();
  void Selected();
  void Unselected();
  void RefreshAlertIcon();
  void DoMove();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual bool HasAlert() const = 0;
  virtual void Filter() = 0;
};

class ItemFilterButton : public FilterButton<ItemFilterButton, ItemType> {
 protected:
  bool HasAlert() const override;
  void Filter() override;
};

class EmoteFilterButton : public FilterButton<EmoteFilterButton, EmoteType> {
 protected:
  bool HasAlert() const override;
  void Filter() override;
};

// A wardrobe button that slides in each time it shows.
class BttnEquipmentModeAnimation : public engine::Component {
 public:
  engine::Ref<ui::RectTransform> _rectTransform;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI::Equipment
