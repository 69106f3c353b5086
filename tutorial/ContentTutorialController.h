#pragma once
// The content main tutorial: one per scene while it leads the player (at
// home for Part I, on the summary of a won run for Part II, at home and on
// the battle's team selection for Part III). Until Part I's steps are
// written it ends as soon as it starts, the way a finished tutorial ends.
#include <string>

#include "foundation/Controller.h"
#include "platform/engine/Routine.h"
#include "tutorial/TutorialToolkit.h"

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
  tween::Tween laterRoomPulse_, laterBonusPulse_, laterExitPulse_, laterContinuePulse_;
};

}  // namespace Tutorial
