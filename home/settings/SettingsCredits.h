#pragma once
// The credits panel of the settings window: the remote credits list as
// header, person and logo lines that scroll slowly to the bottom while the
// player leaves the list alone.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace UI::Settings {

class SettingsCredits : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> content;
  engine::Ref<ui::Image> screenBlend;
  // Templates of the three kinds of line, by name.
  std::string headerElement = "CreditsHeader";
  std::string personElement = "CreditsPerson";
  std::string logoElement = "CreditsLogo";
  engine::Ref<ui::ScrollRect> scrollView;
  float scrollSpeed = 0.15f;

  void OnEnable() override;
  void Update() override;
  // Closes the panel one frame later.
  void Hide();

 private:
  void Build();
  engine::Routine HideNextFrame();
};

}  // namespace UI::Settings
