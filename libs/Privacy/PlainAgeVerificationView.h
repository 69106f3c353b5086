#pragma once
// The library's plain age gate: a whole-number age slider and a confirm
// button, no consent toggle. Confirming stores the age and leaves the view
// where it is; whoever shows it decides when it goes.
#include <memory>

#include "libs/Privacy/UserPrivacySettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ZNT::Privacy {

class PlainAgeVerificationView : public engine::Component {
 public:
  engine::Ref<ui::Slider> ageSlider;
  engine::Ref<ui::Text> ageLabel;
  engine::Ref<ui::Button> confirmButton;
  std::shared_ptr<UserPrivacySettings> userPrivacySettings;

  int MaxAge() const { return userPrivacySettings->MaxAge(); }
  int Age() const;
  void ConfirmAge();
  void Awake() override;

 private:
  void UpdateLabel();
};

}  // namespace ZNT::Privacy
