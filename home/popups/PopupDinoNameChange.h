#pragma once
// Names a freshly hatched dino for free, or renames the active dino for a
// hard-currency fee. Every name goes through the name rules (NameRules.h); a
// refused one shakes the input box and the popup stays open.
#include <string>

#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "libs/Localization/Labels.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {

class PopupDinoNameChange : public Popup, public PopupDinoNameChangeSetUp {
 public:
  engine::Ref<ZNT::Localization::LocalizedLabel> popupTitle;
  engine::Ref<ui::InputField> dinoName;
  engine::Ref<engine::SceneObject> bttnOk;
  engine::Ref<engine::SceneObject> bttnCancel;
  engine::Ref<ui::Text> changeCostLabel;
  engine::Ref<engine::SceneObject> bttnOkIcon;
  engine::Ref<ui::RectTransform> mainPanel;
  engine::Ref<ui::RectTransform> topPanel;
  engine::Ref<ui::RectTransform> leftLeaf;
  bool _hatchDinoMode = false;

  void Init() override;
  void InitHatch() override;
  void OpenPopup() override;
  void ClosePopup() override;
  void BttnApply();
  void BttnClose();

  // Refused names since opening (each one shook the input box).
  int refusedCount() const { return refused_; }

 private:
  void ShowName();
  void Shake();
  void LeafSwing();
  void StopAnimations();

  tween::Sequence leafSequence_;
  int refused_ = 0;
};

// The popup's template under its factory name; kept when one is registered.
void RegisterPopupDinoNameChangeTemplate();

}  // namespace UI::Popups
