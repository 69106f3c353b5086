#pragma once
// The small widgets of the settings window: the switch buttons over their
// sliders, the language list (a dropdown, its arrow button and its striped
// entries) and the avatar buttons of the profile editor.
#include <string>
#include <vector>

#include "foundation/records/AccountData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Settings {

// A tap flips the slider it sits on (0 becomes 1, 1 becomes 0), which runs
// the slider's own handler; its icon swings now and then.
class ToggleSettingsButton : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerClickHandler {
 public:
  engine::Ref<ui::Slider> _slider;
  engine::Ref<ui::RectTransform> toggleIcon;
  tween::Sequence _sequence;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Takes the press, so the slider below does not jump to the pointer.
  void OnPointerDown(ui::PointerEventData&) override {}
  void OnPointerClick(ui::PointerEventData& eventData) override;

 private:
  void Swing();
};

// A list of option texts, one chosen. A tap opens the list of entries under
// it; a tap on an entry chooses it and closes the list.
class Dropdown : public engine::Component, public ui::IPointerClickHandler {
 public:
  std::vector<std::string> options;
  engine::Event<int> onValueChanged;
  engine::Ref<ui::Text> captionText;

  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The open list's entries, in option order (empty while closed).
  std::vector<engine::SceneObject*> Entries() const;

  void OnPointerClick(ui::PointerEventData& eventData) override;
  void OnDisable() override { Hide(); }

 private:
  void Apply(int v, bool notify);
  int value_ = 0;
  engine::Ref<engine::SceneObject> list_;
};

// Shows its background only at an even position of the list (stripes).
class LanguageDropdownElement : public engine::Component {
 public:
  engine::Ref<ui::Image> background;
  void Start() override;
};

// The arrow of the language list: up while the list is open.
class LanguageDropdownButton : public engine::Component, public ui::IPointerClickHandler {
 public:
  engine::Ref<ui::Image> arrow;
  engine::Ref<Dropdown> _dropdown;
  bool flag_languages_shown = false;
  std::string arrowUp = "arrow_up";
  std::string arrowDown = "arrow_down";

  void Awake() override;
  void OnEnable() override { ResetArrow(); }
  void OnDisable() override { ResetArrow(); }
  void OnPointerClick(ui::PointerEventData& eventData) override;

 private:
  void ResetArrow();
  engine::Routine WaitForClose();
};

// One avatar of the profile editor: a local picture by index, or the social
// profile picture (id -1). Marked while it is the player's avatar.
class AvatarButton : public engine::Component, public ui::IPointerClickHandler {
 public:
  engine::Ref<engine::SceneObject> selectedObj;
  engine::Ref<ui::Image> avatarImage;
  PlayerAvatarType type = PlayerAvatarType::local;
  int id = 0;

  void InitLocal(const std::string& sprite, int avatarID);
  void InitFacebook();
  void Click();
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(ui::PointerEventData&) override { Click(); }

 private:
  int listener_ = 0;
};

}  // namespace UI::Settings
