#pragma once
// The basic main tutorial: one per scene while it leads the player, without
// a word, through the dino screen, feeding, the toilet and the first
// minigame. Each home visit while the step is below 5 makes it again, and it
// resumes at the stored step: the step routines always start from their
// beginning.
#include "foundation/Controller.h"
#include "platform/engine/Routine.h"
#include "tutorial/TutorialToolkit.h"

namespace Tutorial {

class BasicTutorialController : public Controller<BasicTutorialController>, public TutorialToolkit {
 public:
  // The food consumable whose stock the feeding step tops up, and the bath
  // consumable given along with it.
  static constexpr int kTutorialFoodID = 1;
  static constexpr int kTutorialBathID = 1;
  static constexpr int kTutorialStock = 3;
  static constexpr int kTutorialHard = 10;

  void EnableStatBttn(NeedStatType type) { ShowNeedButton(type); }
  void DisableTopBttns() { HideTopButtons(); }
  // The need buttons refuse taps and are hidden.
  void DisableStatBttnsClick() { DisableNeedButtonsClick(true); }
  void SkipTutorial() { Skip(); }

  void Start() override;

  engine::Routine Run();
  engine::Routine Step1();
  engine::Routine Step2();
  engine::Routine Step3();
  engine::Routine Step4();

 protected:
  engine::Component& host() override { return *this; }

 private:
  tween::Tween roomPulse_;
};

}  // namespace Tutorial
