#pragma once
// Press feedback on buttons, the entrance of the decoration, back and
// settings buttons, and the back key on back buttons.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Animations {

// Shrinks on press and springs back on release, in unscaled time so it
// answers while the game is halted.
class ButtonAnimation : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;
};

// The back buttons slide in; the back key clicks them.
class BttnBackAnimation : public engine::Component {
 public:
  engine::Ref<ui::RectTransform> backIcon;
  bool worksWhenPopupActive = false;
  engine::Ref<ui::RectTransform> _rectTransform;
  engine::Ref<ui::Button> _button;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The frame this button came on screen: a back key pressed in that frame
  // was meant for what stood there before (the shop that reopened this
  // wardrobe, the league face that gave way to the arcade's list).
  int64_t enabledFrame_ = -1;
};

}  // namespace UI::Animations

// The decoration button: grows in when it appears (its scale is 0 from
// creation), presses in scaled time.
class BttnAdjustAnimation : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  engine::Ref<ui::RectTransform> _rectTransform;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;
};

namespace UI::Settings {

// The settings button slides in and out; presses count only while it is in.
class BttnSettingsAnimation : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  engine::Ref<ui::RectTransform> _rectTransform;
  bool IsShown = false;
  engine::Ref<ui::RectTransform> settingsIcon;

  void DoShow();
  void DoHide();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;
};

}  // namespace UI::Settings
