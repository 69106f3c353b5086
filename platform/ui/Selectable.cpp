/*
 * Turns pointer events and typed text into widget state and change events. Toggle, Slider and
 * InputField each pass new values through a private Apply, which limits the value where needed,
 * drops repeats, stores the result and then raises onValueChanged if asked; the WithoutNotify
 * setters differ only in that last step. Text focus is shared by all input fields through
 * g_focused, so activating one field first ends the edit in another. The UTF-8 helpers cut text
 * between code points.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(&gameObject()); }

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}
// Does not ask IsInteractable, so a widget that was locked during a press still loses its pressed
// state on release.
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button == PointerButton::Left) pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }
void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }
void Toggle::Apply(bool on, bool notify) {
  // Runs before the equality check, so setting the current value still brings the check mark in
  // line: SetIsOn(false) on a new toggle hides the graphic and raises nothing.
  if (auto* g = graphic.get()) g->SetEnabled(on);
  if (isOn_ == on) return;
  isOn_ = on;
  if (notify) onValueChanged.Raise(on);
}
void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

float Slider::ClampValue(float v) const {
  // The bounds may be set in either order, and std::clamp needs lo <= hi.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::nearbyint(v);  // halves to even
  return v;
}
void Slider::Apply(float v, bool notify) {
  v = ClampValue(v);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Raise(v);
}
void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }
// Clamps the current value again, which may raise onValueChanged. Moving a range of 0..10 to
// 20..30 at value 5 raises it twice: the new minimum gives 10, then the new maximum gives 20.
void Slider::SetMinValue(float v) {
  min_ = v;
  Apply(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Apply(value_, true);
}
void Slider::SetWholeNumbers(bool w) {
  whole_ = w;
  Apply(value_, true);
}
float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Reversed ones work: min 10, max 0, value 8 gives -2 / -10 =
  // 0.2.
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFromPointer(glm::vec2 screen) {
  RectTransform* rt = RectTransform::Of(&gameObject());
  if (!rt) return;
  Rect r = rt->rect();
  glm::vec2 p = rt->ScreenToLocalPoint(screen);
  bool horizontalAxis = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float extent = horizontalAxis ? r.width : r.height;
  if (extent <= 0.0f) return;
  // Measured from the rect's own edge: with r.x = -100, width 200 and p.x = -50, t is 0.25, or
  // 0.75 for RightToLeft. A pointer past the edge is clamped by SetNormalizedValue.
  float t = horizontalAxis ? (p.x - r.x) / extent : (p.y - r.y) / extent;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}
void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e.position);
}
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }
void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e.position);
}

// --- text entry ---

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string TruncateUtf8(std::string_view s, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point. Cutting only at the start of the next one
    // keeps the last kept character whole.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) return std::string(s.substr(0, i));
      ++count;
    }
  }
  return std::string(s);
}

void PopLastCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

namespace {
engine::Ref<InputField> g_focused;
}  // namespace

InputField* InputField::focused() { return g_focused.get(); }

void InputField::Apply(std::string t, bool notify) {
  if (characterLimit > 0) t = TruncateUtf8(t, static_cast<size_t>(characterLimit));
  if (auto* tc = textComponent.get()) tc->text = t;
  if (auto* ph = placeholder.get()) ph->SetEnabled(t.empty());
  if (t == text_) return;
  text_ = std::move(t);
  if (notify) onValueChanged.Raise(text_);
}
void InputField::SetText(std::string t) { Apply(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Apply(std::move(t), false); }

void InputField::ActivateInputField() {
  // The focused_ test makes a repeated activation do nothing.
  if (!isActiveAndEnabled() || !IsInteractable() || focused_) return;
  if (auto* other = g_focused.get(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  g_focused = this;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is cleared before onEndEdit is raised, so a listener that calls this again returns at
  // the guard.
  focused_ = false;
  if (g_focused.get() == this) g_focused.reset();
  onEndEdit.Raise(text_);
}

void InputField::ProcessTyping(std::string_view typed) {
  if (!focused_ || typed.empty()) return;
  // Edits a copy and applies it once, so a batch raises at most one change. The limit counts after
  // backspaces: "ab" with limit 2 and typed "c\b" stays "ab".
  std::string t = text_;
  for (char c : typed) {
    if (c == '\b') {
      PopLastCodePoint(t);
    } else if (c == '\n' || c == '\r') {
      // Stored first so that onEndEdit carries the final text; the rest of the batch is dropped.
      Apply(std::move(t), true);
      DeactivateInputField();
      return;
    } else {
      t += c;
    }
  }
  Apply(std::move(t), true);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) ActivateInputField();
}
void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace ui
