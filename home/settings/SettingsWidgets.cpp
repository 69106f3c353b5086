/*
 * Runs the settings window's small controls, which work through pointer events and short timers. A
 * switch button changes the slider above it in the hierarchy and leaves the effect to the slider's
 * listeners. The dropdown builds its list when opened and destroys it when closed, while the arrow
 * button beside it polls IsExpanded to learn of the closing. Avatar buttons pass a choice to
 * AccountManager and redraw their marks when its change event arrives.
 */
#include "home/settings/SettingsWidgets.h"

#include <cmath>

#include "foundation/AccountManager.h"
#include "home/settings/FacebookManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"

namespace UI::Settings {
namespace {
constexpr const char* kSwing = "Swing";
}  // namespace

// ---- switch button ----------------------------------------------------------------

void ToggleSettingsButton::Awake() {
  // The search starts at the object itself and stops at the nearest slider; a slider assigned
  // beforehand is kept.
  for (engine::SceneObject* o = &gameObject(); o && !_slider; o = o->parent())
    if (auto* slider = o->GetComponent<ui::Slider>()) _slider = slider;
}

void ToggleSettingsButton::OnEnable() {
  // The random delay keeps switches that are enabled together from swinging in step.
  Invoke(kSwing, engine::Random::Range(0.5f, 1.5f), [this] { Swing(); });
}

void ToggleSettingsButton::OnDisable() {
  // Swing schedules itself again each time, so the pending call has to be cancelled as well as the
  // running tweens.
  CancelInvoke(kSwing);
  _sequence.Kill();
  if (ui::RectTransform* icon = toggleIcon.get()) tween::Kill(icon->transform());
}

void ToggleSettingsButton::Swing() {
  if (ui::RectTransform* rect = toggleIcon.get()) {
    engine::Transform& icon = rect->transform();
    _sequence.Kill();
    _sequence = tween::NewSequence();
    _sequence.Append(tween::LocalRotate(icon, {0, 0, 10}, 1.0f))
        .Append(tween::LocalRotate(icon, {0, 0, -10}, 1.0f))
        .Append(tween::LocalRotate(icon, {0, 0, 0}, 1.0f));
  }
  // Scheduled even without an icon. One swing lasts 3 seconds and the next starts after 3 to 5, so
  // the sequence normally ends upright before it is replaced.
  Invoke(kSwing, engine::Random::Range(3.0f, 5.0f), [this] { Swing(); });
}

void ToggleSettingsButton::OnPointerClick(ui::PointerEventData&) {
  if (ui::Slider* slider = _slider.get()) slider->SetValue(std::fabs(slider->value() - 1.0f));
}

// ---- dropdown ---------------------------------------------------------------------

void Dropdown::Apply(int v, bool notify) {
  // An index outside the options is ignored, which with an empty list means every index.
  if (v < 0 || v >= static_cast<int>(options.size())) return;
  // Compared before value_ is overwritten. Choosing the current option again rewrites the caption
  // but raises no event.
  const bool changed = v != value_;
  value_ = v;
  if (ui::Text* caption = captionText.get()) caption->text = options[static_cast<size_t>(v)];
  if (changed && notify) onValueChanged.Raise(v);
}

void Dropdown::SetValue(int v) { Apply(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Apply(v, false); }

void Dropdown::Show() {
  if (list_) return;
  engine::SceneObject* list = ui::CreateUiObject("Dropdown List", &gameObject());
  ui::RectTransform* listRect = ui::GetRectTransform(list);
  listRect->SetAnchoredPosition({0, -80});
  for (size_t i = 0; i < options.size(); ++i) {
    engine::SceneObject* entry = ui::CreateUiObject("Item " + std::to_string(i), list);
    ui::RectTransform* rect = ui::GetRectTransform(entry);
    // Entries are stacked downwards by their own height of 60: entry 0 sits at 0, entry 2 at -120.
    rect->SetAnchoredPosition({0, -60.0f * static_cast<float>(i)});
    rect->SetSizeDelta({400, 60});
    // The entry's own image takes the taps; the stripe is drawn under its label.
    entry->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
    auto* element = entry->AddComponent<LanguageDropdownElement>();
    engine::SceneObject* stripe = ui::CreateUiObject("Background", entry);
    ui::GetRectTransform(stripe)->SetSizeDelta({400, 60});
    element->background = stripe->AddComponent<ui::Image>();
    element->background->raycastTarget = false;
    ui::Text* label = ui::CreateUiObject("Label", entry)->AddComponent<ui::Text>();
    label->text = options[i];
    label->raycastTarget = false;
    const int index = static_cast<int>(i);
    // The handler holds a Ref, so a tap that arrives after the dropdown is gone does nothing.
    engine::Ref<Dropdown> self(this);
    entry->AddComponent<ui::Button>()->onClick += [self, index] {
      if (Dropdown* d = self.get()) {
        // Closing comes first, so listeners of onValueChanged find the dropdown collapsed.
        d->Hide();
        d->SetValue(index);
      }
    };
  }
  list_ = list;
}

void Dropdown::Hide() {
  // Hide can be called from the click handler of an entry inside this very list, hence Destroy and
  // not DestroyImmediate. Clearing list_ makes IsExpanded false at once.
  if (engine::SceneObject* list = list_.get()) engine::Destroy(list);
  list_ = {};
}

std::vector<engine::SceneObject*> Dropdown::Entries() const {
  std::vector<engine::SceneObject*> out;
  if (engine::SceneObject* list = list_.get())
    for (engine::SceneObject* child : list->children()) out.push_back(child);
  return out;
}

void Dropdown::OnPointerClick(ui::PointerEventData&) {
  if (IsExpanded())
    Hide();
  else
    Show();
}

// ---- language list ----------------------------------------------------------------

void LanguageDropdownElement::Start() {
  if (!background) return;
  const engine::SceneObject* parent = gameObject().parent();
  if (!parent) return;
  const auto& siblings = parent->children();
  size_t index = 0;
  while (index < siblings.size() && siblings[index] != &gameObject()) ++index;
  // Positions 0, 2 and 4 show the stripe, 1 and 3 do not. The position comes from the sibling
  // order, so another child placed among the entries would shift the pattern.
  background->SetEnabled(index % 2 == 0);
}

void LanguageDropdownButton::Awake() {
  if (!_dropdown) _dropdown = GetComponent<Dropdown>();
}

void LanguageDropdownButton::ResetArrow() {
  // The waiting routine is stopped first, so it cannot touch the arrow or the flag after the
  // reset.
  StopRoutine("WaitForClose");
  flag_languages_shown = false;
  if (ui::Image* a = arrow.get()) a->sprite = arrowDown;
}

void LanguageDropdownButton::OnPointerClick(ui::PointerEventData&) {
  // The tap that closes the list arrives here too. It is ignored, because the routine already
  // waiting will turn the arrow back.
  if (flag_languages_shown) return;
  flag_languages_shown = true;
  if (ui::Image* a = arrow.get()) a->sprite = arrowUp;
  StartRoutine("WaitForClose", WaitForClose());
}

engine::Routine LanguageDropdownButton::WaitForClose() {
  // The list opens in the same tap; its closing is what is waited for.
  co_await engine::NextFrame{};
  while (_dropdown && _dropdown->IsExpanded()) co_await engine::NextFrame{};
  // The loop also ends when the dropdown no longer exists, so the arrow does not stay up.
  if (ui::Image* a = arrow.get()) a->sprite = arrowDown;
  flag_languages_shown = false;
}

// ---- avatar button ----------------------------------------------------------------

void AvatarButton::InitLocal(const std::string& sprite, int avatarID) {
  type = PlayerAvatarType::local;
  id = avatarID;
  if (ui::Image* image = avatarImage.get()) image->sprite = sprite;
  // Refresh compares type and id with the player's avatar, so both must be set before it runs.
  Refresh();
}

void AvatarButton::InitFacebook() {
  type = PlayerAvatarType::facebook;
  id = -1;
  if (ui::Image* image = avatarImage.get()) {
    auto* social = Facebook::FacebookManager::Instance();
    // Without a manager or a picture the sprite name is empty, and the button remains usable.
    image->sprite = social ? social->GetUserProfilePicture().value_or("") : "";
  }
  Refresh();
}

// The mark is not touched here. Buttons that are enabled refresh on onPlayerAvatarChanged, so the
// old choice loses its mark by the same event that gives the new one its own.
void AvatarButton::Click() { AccountManager::ChangeAvatar(type, id); }

void AvatarButton::Refresh() {
  const PlayerAvatar avatar = AccountManager::playerAvatar();
  const bool selected =
      (avatar.type == PlayerAvatarType::facebook && type == PlayerAvatarType::facebook) ||
      (avatar.type == PlayerAvatarType::local && type == PlayerAvatarType::local && avatar.local_id == id);
  if (selectedObj) selectedObj->SetActive(selected);
}

void AvatarButton::OnEnable() {
  engine::Ref<AvatarButton> self(this);
  listener_ = AccountManager::onPlayerAvatarChanged.Add([self] {
    if (AvatarButton* b = self.get()) b->Refresh();
  });
  // Changes made while the button was disabled had no listener here, so the mark is brought up to
  // date on enabling.
  Refresh();
}

void AvatarButton::OnDisable() { AccountManager::onPlayerAvatarChanged.Remove(listener_); }

}  // namespace UI::Settings
