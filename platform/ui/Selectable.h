#pragma once
// Interactive widgets. Each reacts to the pointer only while it is
// interactable and every canvas group above it lets it interact.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace ui {

class Selectable : public engine::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  engine::Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnDisable() override;

 protected:
  bool pressed_ = false;
  bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  engine::Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks as a tap would, interactable or not (scripts that press it).
  void Press() { onClick.Raise(); }
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  engine::Event<bool> onValueChanged;
  engine::Ref<Graphic> graphic;  // the check mark, shown while on

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = false;
};

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  engine::Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool w);
  float value() const { return value_; }
  // Clamped to the range and rounded when whole numbers; raises
  // onValueChanged only when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float ClampValue(float v) const;
  void Apply(float v, bool notify);
  void SetFromPointer(glm::vec2 screen);
  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  bool whole_ = false;
};

// A one-line text entry. Headless typing goes through the focused field:
// Input::TypeText feeds it, Input::Submit ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  int characterLimit = 0;  // in characters (UTF-8 code points); 0 = none
  engine::Event<const std::string&> onValueChanged;
  engine::Event<const std::string&> onEndEdit;
  engine::Ref<Text> textComponent;  // shows the text when set
  engine::Ref<Text> placeholder;

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when it changes.
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit (raises onEndEdit once when it was focused).
  void DeactivateInputField();
  // Typed characters; '\b' deletes the last character.
  void ProcessTyping(std::string_view typed);

  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;
  static InputField* focused();

 private:
  void Apply(std::string t, bool notify);
  std::string text_;
  bool focused_ = false;
};

// Cuts a UTF-8 string to at most n code points.
std::string TruncateUtf8(std::string_view s, size_t n);
size_t Utf8Length(std::string_view s);
// Backspace: drops the last code point (all of its bytes).
void PopLastCodePoint(std::string& s);

}  // namespace ui
