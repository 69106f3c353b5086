#pragma once
// The age gate: a whole-number age slider, the consent toggle (off and locked
// below the age of consent) and a confirm button. Confirming stores the age
// and consent in the privacy record and hides the gate's object; whoever
// opened it waits for that.
#include <memory>
#include <string>

#include "libs/Privacy/UserPrivacySettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ZNT::Privacy {

class AgeVerificationView : public engine::Component {
 public:
  // The engine template the start-up opens (the tables' agePopup names it).
  static constexpr const char* kTemplateName = "PopupAgeGate";

  engine::Ref<ui::Slider> ageSlider;
  engine::Ref<ui::Text> ageLabel;
  engine::Ref<ui::Toggle> optOut;  // on: personalised ads allowed
  engine::Ref<ui::Button> confirmButton;
  std::shared_ptr<UserPrivacySettings> userPrivacySettings;

  int MinAge() const { return userPrivacySettings->MinAge(); }
  int MaxAge() const { return userPrivacySettings->MaxAge(); }
  int AgeOfConsent() const { return userPrivacySettings->AgeOfConsent(); }
  const std::string& PrivacyPolicyUrl() const { return userPrivacySettings->PrivacyPolicyUrl(); }
  int Age() const;

  void ConfirmAge();
  void ClickOptOut();
  void ShowPrivacyPolicy();

  void Awake() override;
  void OnDestroy() override;

  // The gate that woke last and still exists, or none: for whoever answers
  // it without looking through every component.
  static AgeVerificationView* Current() { return current_.get(); }

  // Registers the gate's template with the current engine.
  static void RegisterTemplate();

 private:
  void OnValueChanged(float value);
  void UpdateLabel();
  void RefreshOptOut();

  static inline engine::Ref<AgeVerificationView> current_;
};

// For consent buttons elsewhere (the settings popup).
class UserConsentController : public engine::Component {
 public:
  std::shared_ptr<UserPrivacySettings> userPrivacySettings;
  void OpenPrivacyPolicy();
  void ToggleAdTargetingConsent(bool value);
  void Awake() override;
};

}  // namespace ZNT::Privacy
