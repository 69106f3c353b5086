#pragma once
// The content main tutorial: one per scene while it leads the player (at
// home for Part I, on the summary of a won run for Part II, at home and on
// the battle's team selection for Part III), through text popups that carry
// the dino's name and picture, highlights and scripted grants. Each home
// visit while Part I is due makes it again, and it resumes at the stored step
// with that step's preparation: the step routines always start from their
// beginning.
#include <string>
#include <utility>
#include <vector>

#include "foundation/Controller.h"
#include "platform/engine/Routine.h"
#include "tutorial/TutorialToolkit.h"

class BathBubbleAnimation;
namespace UI::Equipment {
class EquipmentSelectionController;
}

namespace Tutorial {

class ContentTutorialController : public Controller<ContentTutorialController>, public TutorialToolkit {
 public:
  std::string tutorialClothesChestPopup;

  void ShowStatBttn(NeedStatType type) { ShowNeedButton(type); }
  void DisableTopMenuBttns() { HideTopButtons(); }
  // The need buttons refuse taps; `hide` also hides them.
  void DisableStatBttnsClick(bool hide) { DisableNeedButtonsClick(hide); }
  void SkipTutorial() { Skip(); }

  void Start() override;
  void OnDestroy() override;

  // ---- Part I: the home, steps 1 to 6 ----
  // A foam bubble counts as one of this many of the foam's children (the
  // rest may stay): 10 bubbles ask for 8 pops.
  static constexpr float kBubblesToPopShare = 0.8f;

  engine::Routine PartI();
  engine::Routine Step1();
  engine::Routine Step2();
  engine::Routine Step3();
  engine::Routine Step4();
  engine::Routine Step5();
  engine::Routine Step6();

  // Step 4's bubbles still to pop.
  int bubblesToPop() const { return bubblesToPop_; }

  // ---- Parts II and III: the summary of the first win (step 7), then battle
  // gear and the battle at home (steps 8 and 9) and borrowing a dino on the
  // battle's team selection (step 10).
  engine::Routine PartII();
  engine::Routine Step7();
  engine::Routine PartIII();
  engine::Routine Step8();
  engine::Routine Step9();
  engine::Routine Step10();
  engine::Ref<engine::SceneObject> summaryExit, summaryContinue;  // step 7
  engine::Ref<engine::SceneObject> wardrobeBack;                  // step 8

 protected:
  engine::Component& host() override { return *this; }

 private:
  tween::Tween roomPulse_;
  int bubblesToPop_ = 0;
  std::vector<std::pair<engine::Ref<BathBubbleAnimation>, int>> bubbleListeners_;
  // Step 5's wardrobe: the row of mode tabs and back button, and its logic.
  engine::Ref<engine::SceneObject> _bttns;
  engine::Ref<UI::Equipment::EquipmentSelectionController> _equipmentSelection;

  void CountBubbles();
  void StopCountingBubbles();
  // ---- end of Part I ----
  // Parts II and III's pulses.
  tween::Tween laterRoomPulse_, laterBonusPulse_, laterExitPulse_, laterContinuePulse_;
};

}  // namespace Tutorial
