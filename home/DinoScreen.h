#pragma once
// The dino screen: the carousel of the player's dinos with the hatch controls
// on one tab, the active dino's growth track on the other, its name, element
// and automatic care. While it is open the model of the active dino stands in
// the selection set, turns under a drag and ignores taps.
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/TSVRows.h"
#include "home/ScreenPanel.h"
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

// One box of the growth track.
class DinoLevelBox : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> background, claimedIcon, completedIcon;
  engine::Ref<ui::Text> levelLabel;
  engine::Ref<ui::Image> rewardImage;
  engine::Ref<ui::RectTransform> leftProgress;  // grows in from the left, 0 .. 250
  engine::Ref<ui::Image> boxProgress;
  engine::Ref<ui::RectTransform> rightProgress;  // grows out to the right, 0 .. 252
  engine::Ref<ui::Image> eggTypeSprite;          // optional
  std::optional<dino_level_tsv> _requiredLevelTSV;

  int requiredLevel() const { return _requiredLevelTSV ? _requiredLevelTSV->level : -1; }
  float requiredLevelExp() const { return _requiredLevelTSV ? _requiredLevelTSV->experience_min : 0.0f; }

  void SetLevel(int level);
  void SetRewardIcon(const std::string& sprite);
  void SetRewardChest(int chestID);
  void SetFill(int points, int previousBoxPoints, int nextBoxPoints);
  void SetFirstFill(int points, int nextBoxPoints);
  void ResetFill();

  float leftWidth() const;
  float rightWidth() const;
  float ownFill() const;

 private:
  void Icons(bool shown);
};

// The growth tab: the active dino's size, age and birth, and its track of
// level boxes up to the next milestone.
class DinoProgressPanel : public engine::Component {
 public:
  engine::Ref<ui::Text> dinoWeightText, dinoHeightText, dinoAgeText, dinoBirthText;
  std::vector<engine::Ref<DinoLevelBox>> levelBoxList;
  engine::Ref<DinoLevelBox> childBox, teenBox, adultBox, eggBox, currentLevelBox, nextLevelBox;
  engine::Ref<ui::RectTransform> trackContent;

  void RefreshInfo();
  void RefreshProgress();
  void OnEnable() override;

  // Invariant "#.##" and "#.#": no leading zero, no trailing zeros, nothing
  // for zero.
  static std::string FormatDecimals(float value, int decimals);
};

namespace home {
// The dino screen under `screens`, with both tabs and the carousel.
UI::Screens::DinoScreen* BuildDinoScreen(engine::SceneObject* screens);
}  // namespace home
