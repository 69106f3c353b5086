#pragma once
// The developer's model test: every dino model side by side, stepped through
// every animation the game plays on them (home, runner and battle) and
// dressed all at once in any head, torso, legs and feet item. Only the
// developer program has its scene.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

class DinoAvatarBody;
struct DataTSV;
struct GameAssetsSO;

namespace devtools {

class TestAnimations : public engine::Component {
 public:
  // Set in the scene; empty: the registry and the tables in force.
  std::shared_ptr<const GameAssetsSO> gameAssets;
  std::shared_ptr<const DataTSV> dataTSV;

  std::vector<engine::Ref<DinoAvatarBody>> dinoList;
  // Head, torso, legs, feet; -1 wears nothing.
  std::array<int, 4> equippedItems{-1, -1, -1, -1};
  // Indices into the four lists below.
  std::array<int, 4> equippedItemsIDs{0, 0, 0, 0};
  std::vector<int> headList, torsoList, legsList, feetList;
  int animID = 0;

  engine::Ref<ui::Text> animLabel, headLabel, torsoLabel, legsLabel, feetLabel;

  static constexpr float kSpacing = 1.4f;
  static constexpr int kLastAnimStep = 30;

  void SetAnim(int value);
  void SetHead(int value) { StepSlot(0, value); }
  void SetTorso(int value) { StepSlot(1, value); }
  void SetLegs(int value) { StepSlot(2, value); }
  void SetFeet(int value) { StepSlot(3, value); }

  void Start() override;

 private:
  void StepSlot(int slot, int value);
  void ApplyAnim(DinoAvatarBody& body, int step) const;
};

}  // namespace devtools
