/*
 * Runs the age gate and builds the popup that holds it. Awake loads the settings, sets up the
 * slider and hooks the listeners; from then on a slider change updates the label, the consent
 * toggle and the confirm button together. Confirming writes age and consent to the shared privacy
 * record and then hides the gate. A second component gives other screens the same policy link and
 * consent switch.
 */
#include "libs/Privacy/AgeVerificationView.h"

#include <cmath>

#include "libs/Localization/Labels.h"
#include "libs/Privacy/UserPrivacyData.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChild.h"

namespace ZNT::Privacy {

// Rounds to the nearest whole number, since a plain cast would turn 17.9999 into 17. Without a
// slider the age is 0.
int AgeVerificationView::Age() const { return ageSlider ? static_cast<int>(std::lround(ageSlider->value())) : 0; }

// Wires only the widgets already assigned when it runs. The settings come first because MinAge and
// its siblings dereference them.
void AgeVerificationView::Awake() {
  current_ = this;
  userPrivacySettings = UserPrivacySettings::Get();
  if (ageSlider) {
    ageSlider->SetWholeNumbers(true);
    ageSlider->SetMinValue(static_cast<float>(MinAge()));
    ageSlider->SetMaxValue(static_cast<float>(MaxAge()));
    // Added after the range is set, so setting the range cannot reach OnValueChanged, and before
    // the default value, so a change to that value does.
    ageSlider->onValueChanged.Add([this](float v) { OnValueChanged(v); });
    ageSlider->SetValue(static_cast<float>(userPrivacySettings->DefaultAge()));
    // The slider may already stand at the default, raising no change: the
    // player still sees the age it would confirm.
    if (ageLabel) ageLabel->SetText(std::to_string(Age()));
  }
  if (confirmButton) {
    // With a default age of 0 the button stays locked until the slider reports a positive value.
    confirmButton->interactable = userPrivacySettings->DefaultAge() > 0;
    confirmButton->onClick.Add([this] { ConfirmAge(); });
  }
  // Called directly because the slider may have reported no change, and the toggle must still
  // match the starting age.
  RefreshOptOut();
}

void AgeVerificationView::OnDestroy() {
  // A newer gate may have taken the slot in its own Awake; the older one must not clear it.
  if (current_.get() == this) current_.reset();
}

void AgeVerificationView::OnValueChanged(float value) {
  // Only unlocks. Back at age 0 the button stays interactable, but UpdateLabel hides it.
  if (confirmButton && value > 0) confirmButton->interactable = true;
  UpdateLabel();
}

void AgeVerificationView::UpdateLabel() {
  int age = Age();
  // The top of the range stands for that age and above: with a maximum of 99, 98 shows "98" and 99
  // shows "99+".
  if (ageLabel) ageLabel->SetText(std::to_string(age) + (age >= MaxAge() ? "+" : ""));
  RefreshOptOut();
  if (confirmButton) confirmButton->gameObject().SetActive(age > 0);
}

// The toggle's interactable flag doubles as the memory of which side of the age of consent the
// slider was on. With an age of consent of 16, 15 switches it off and locks it, and 16 unlocks it
// and switches it on. If the player then switches it off, 17 leaves it off, but going back to 15
// and up again switches it on.
void AgeVerificationView::RefreshOptOut() {
  if (!optOut) return;
  bool below = Age() < AgeOfConsent();
  if (below)
    optOut->SetIsOn(false);
  else if (!optOut->interactable)
    optOut->SetIsOn(true);  // just crossed the age of consent
  // Must come last, because the branch above reads the previous value.
  optOut->interactable = !below;
}

void AgeVerificationView::ClickOptOut() {
  // A locked toggle ignores the click, so consent cannot be switched on here below the age of
  // consent.
  if (optOut && optOut->interactable) optOut->SetIsOn(!optOut->isOn());
}

void AgeVerificationView::ShowPrivacyPolicy() { services::Application::OpenURL(PrivacyPolicyUrl()); }

void AgeVerificationView::ConfirmAge() {
  UserPrivacyData& record = UserPrivacyData::Global();
  record.SetAge(Age());
  // Without a toggle, consent is stored as false.
  record.SetAdTargeting(optOut && optOut->isOn());
  record.TryUpdateDataBasedOnServerTime();
  // Hidden last, so the record already holds both values when whoever waits sees the gate go.
  gameObject().SetActive(false);
}

void UserConsentController::Awake() { userPrivacySettings = UserPrivacySettings::Get(); }

void UserConsentController::OpenPrivacyPolicy() {
  // Needs Awake to have run, as that is where the settings are loaded.
  services::Application::OpenURL(userPrivacySettings->PrivacyPolicyUrl());
}

void UserConsentController::ToggleAdTargetingConsent(bool value) { UserPrivacyData::Global().SetAdTargeting(value); }

namespace {
// A text that follows the language: the label fills it when it starts and
// whenever the labels are refreshed.
Localization::LocalizedLabel* LocalizedText(engine::SceneObject& object) {
  auto* text = object.AddComponent<ui::Text>();
  auto* label = object.AddComponent<Localization::LocalizedLabel>();
  label->display = text;
  // The size a language's size factor scales: the text's own authored size.
  label->referenceSize = text->fontSize;
  // The text id is not set here; the callers assign localizationId on the returned label.
  return label;
}

void BuildAgePopup(engine::SceneObject& root) {
  root.AddComponent<ui::RectTransform>();
  auto* canvas = root.AddComponent<ui::Canvas>();
  canvas->sortingOrder = 100;  // above every screen
  root.AddComponent<ui::CanvasScaler>();

  engine::SceneObject* window = ui::CreateUiChild(root, "Window", {0, 0}, {900, 1100});
  // Sliced: the panels are stretched far from their pictures' square.
  auto* windowImage = window->AddComponent<ui::Image>();
  windowImage->sprite = "popup_background";
  windowImage->type = ui::Image::Type::Sliced;
  LocalizedText(*ui::CreateUiChild(*window, "Title", {0, 420}, {800, 120}))->localizationId = "age_gate_title";

  engine::SceneObject* sliderObject = ui::CreateUiChild(*window, "AgeSlider", {0, 150}, {760, 80});
  auto* sliderImage = sliderObject->AddComponent<ui::Image>();
  sliderImage->sprite = "bar_empty";
  sliderImage->type = ui::Image::Type::Sliced;
  auto* slider = sliderObject->AddComponent<ui::Slider>();
  slider->targetGraphic = sliderImage;

  // A plain text without a localised label, because the view writes the number into it.
  auto* label = ui::CreateUiChild(*window, "AgeLabel", {0, 280}, {300, 120})->AddComponent<ui::Text>();
  label->fontSize = 72;

  engine::SceneObject* toggleObject = ui::CreateUiChild(*window, "OptOut", {0, -60}, {760, 100});
  auto* toggleImage = toggleObject->AddComponent<ui::Image>();
  toggleImage->sprite = "panel_gearscore";
  toggleImage->type = ui::Image::Type::Sliced;
  auto* box = ui::CreateUiChild(*toggleObject, "Box", {-330, 0}, {80, 80})->AddComponent<ui::Image>();
  box->sprite = "checkbox_empty";
  // Box and checkmark share one rectangle and take no raycasts, so a click on either goes to the
  // toggle's own image.
  box->raycastTarget = false;
  auto* toggle = toggleObject->AddComponent<ui::Toggle>();
  toggle->targetGraphic = toggleImage;
  auto* check = ui::CreateUiChild(*toggleObject, "Checkmark", {-330, 0}, {80, 80})->AddComponent<ui::Image>();
  check->sprite = "icon_select";
  check->raycastTarget = false;
  toggle->graphic = check;
  LocalizedText(*ui::CreateUiChild(*toggleObject, "Label", {60, 0}, {600, 100}))->localizationId =
      "age_gate_personalised_ads";

  engine::SceneObject* policyObject = ui::CreateUiChild(*window, "PrivacyPolicyButton", {0, -220}, {600, 90});
  auto* policyButton = policyObject->AddComponent<ui::Button>();
  auto* policyImage = policyObject->AddComponent<ui::Image>();
  policyImage->sprite = "bttn_select";
  policyImage->type = ui::Image::Type::Sliced;
  policyButton->targetGraphic = policyImage;
  LocalizedText(*ui::CreateUiChild(*policyObject, "Label", {0, 0}, {600, 90}))->localizationId =
      "age_gate_privacy_policy";

  engine::SceneObject* confirmObject = ui::CreateUiChild(*window, "ConfirmButton", {0, -420}, {500, 140});
  auto* confirm = confirmObject->AddComponent<ui::Button>();
  auto* confirmImage = confirmObject->AddComponent<ui::Image>();
  confirmImage->sprite = "bttn_ok";
  confirmImage->type = ui::Image::Type::Sliced;
  confirm->targetGraphic = confirmImage;
  LocalizedText(*ui::CreateUiChild(*confirmObject, "Label", {0, 0}, {500, 140}))->localizationId = "button_ok";

  auto* view = root.AddComponent<AgeVerificationView>();
  view->ageSlider = slider;
  view->ageLabel = label;
  view->optOut = toggle;
  view->confirmButton = confirm;
  // The policy button is hooked up here because the view has no field for it; the confirm button
  // is hooked up in Awake. The handler holds a Ref and checks it, so a click after the view is
  // gone does nothing.
  engine::Ref<AgeVerificationView> viewRef = view;
  policyButton->onClick.Add([viewRef] {
    if (viewRef) viewRef->ShowPrivacyPolicy();
  });
}
}  // namespace

void AgeVerificationView::RegisterTemplate() { engine::Engine::Get().RegisterTemplate(kTemplateName, BuildAgePopup); }

}  // namespace ZNT::Privacy
