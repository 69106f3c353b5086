#pragma once
// The wardrobe screen: the selection set behind the active dino's model
// (raised and tilted towards the camera), the mode tabs, the slot filters,
// the entry carousel with its action bar and the gearscore panel.
#include "home/shell/ScreenPanel.h"
#include "pet/equipment/EquipmentButtons.h"
#include "pet/equipment/GearscorePanel.h"
#include "platform/engine/Object.h"

namespace UI::Screens {

class EquipmentScreen : public ScreenPanel<EquipmentScreen> {
 public:
  engine::Ref<EquipmentModeButton> normalModeBttn, battleModeBttn;
  engine::Ref<UI::Equipment::GearscorePanel> gearscorePanel;

  void ScreenOpened() override;
  void ScreenClosed() override;
};

// Builds the wardrobe's content under the screen and wires it.
void BuildEquipmentScreen(EquipmentScreen& screen);

}  // namespace UI::Screens
