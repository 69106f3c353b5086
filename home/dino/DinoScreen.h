#pragma once
// The dino screen: the carousel of the player's dinos with the hatch controls
// on one tab, the active dino's growth track on the other, its name, element
// and automatic care. While it is open the model of the active dino stands in
// the selection set, turns under a drag and ignores taps.
#include <optional>
#include <string>
#include <vector>

#include "home/dino/DinoProgressPanel.h"
#include "home/shell/ScreenPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Screens {

class DinoScreen : public ScreenPanel<DinoScreen> {
 public:
  engine::Ref<engine::SceneObject> dinoSelectonPanel, dinoProgressPanel;
  engine::Ref<ui::Image> dinoElementImage;
  engine::Ref<engine::SceneObject> autoregenActiveIcon, bttnBuyAutoregen;
  engine::Ref<engine::SceneObject> autoregenCost;  // its child label shows the price
  engine::Ref<engine::SceneObject> dinoListObj, bttnsObj, dinoNameObj, dinoRegenObj, dinoElementObj;

  void ScreenOpened() override;
  void ScreenClosed() override;
  void RefreshScreen();
  void OpenDinoSelectionPanel();
  void OpenDinoProgressPanel();
  void ShowPopupChangeDinoName();
  void BttnBuyAutoregen();
  void BttnToogleAutoregen();
  void ShowPopupAutoRegenInfo();

  // The hard-currency price of automatic care (the second care row); none
  // when the table has no such row.
  static std::optional<int> AutoregenPrice();

  // Where the automatic-care block slides from and to.
  static constexpr float kRegenFromX = -115.0f;
  static constexpr float kRegenToX = 130.0f;

  void OnDestroy() override;

 private:
  void AnimateBlocks();
  void StopBlockTweens();
  int refreshHandler_ = -1;
};

}  // namespace UI::Screens

enum class DinoScreenMode : int { DINO_SELECTION = 0, DONO_PROGRESS = 1 };

// A tab of the dino screen.
class DinoScreenModeButton : public engine::Component {
 public:
  DinoScreenMode screenMode = DinoScreenMode::DINO_SELECTION;
  engine::Ref<ui::Image> selectedSprite, selectedIcon;
  engine::Ref<ui::RectTransform> _rectTransform;
  static inline engine::Ref<DinoScreenModeButton> selectedModeBttn;
  // Anchored x at rest (when enabled), selected and not selected.
  static constexpr float kRestX = 115.0f;
  static constexpr float kSelectedX = -80.0f;
  static constexpr float kOtherX = -30.0f;
  static DinoScreenMode selectedMode();

  void BttnModeClicked();
  void Selected();
  void Unselected();
  void DoMove();

  void Awake() override;
  void OnEnable() override;

 private:
  void OpenPanel();
};

namespace home {
// The dino screen under `screens`, with both tabs and the carousel.
UI::Screens::DinoScreen* BuildDinoScreen(engine::SceneObject* screens);
}  // namespace home
