/*
 * A reduced age gate with a slider, a label and a confirm button, but no consent toggle. Awake
 * applies the settings and hooks the listeners, slider changes refresh the label, and confirming
 * stores the age.
 */
#include "libs/Privacy/PlainAgeVerificationView.h"

#include <cmath>
#include <string>

#include "libs/Privacy/UserPrivacyData.h"

namespace ZNT::Privacy {

int PlainAgeVerificationView::Age() const { return ageSlider ? static_cast<int>(std::lround(ageSlider->value())) : 0; }

void PlainAgeVerificationView::Awake() {
  userPrivacySettings = UserPrivacySettings::Get();
  if (ageSlider) {
    ageSlider->SetWholeNumbers(true);
    ageSlider->SetMinValue(static_cast<float>(userPrivacySettings->MinAge()));
    ageSlider->SetMaxValue(static_cast<float>(userPrivacySettings->MaxAge()));
    // Hooked up before the default is set, so a change to the default age also reaches the label.
    ageSlider->onValueChanged.Add([this](float v) {
      if (confirmButton && v > 0) confirmButton->interactable = true;
      UpdateLabel();
    });
    ageSlider->SetValue(static_cast<float>(userPrivacySettings->DefaultAge()));
  }
  if (confirmButton) {
    confirmButton->interactable = userPrivacySettings->DefaultAge() > 0;
    confirmButton->onClick.Add([this] { ConfirmAge(); });
  }
}

void PlainAgeVerificationView::UpdateLabel() {
  int age = Age();
  if (ageLabel) ageLabel->SetText(std::to_string(age) + (age >= MaxAge() ? "+" : ""));
}

// Stores only the age: ad consent is not set here, and the view stays visible, so closing it is
// left to others.
void PlainAgeVerificationView::ConfirmAge() {
  UserPrivacyData& record = UserPrivacyData::Global();
  record.SetAge(Age());  // clears the year of birth, completes and saves
  record.TryUpdateDataBasedOnServerTime();
}

}  // namespace ZNT::Privacy
