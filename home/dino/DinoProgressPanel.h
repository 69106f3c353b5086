#pragma once
// The dino screen's growth tab: the active dino's size, age and birth, and
// its track of level boxes (the age milestones, the next egg, the current and
// the next level), each box filling with the experience gained towards it.
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/TSVRows.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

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
