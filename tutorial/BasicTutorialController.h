#pragma once
// The basic main tutorial: one per scene while it leads the player. Until its
// steps are written it ends as soon as it starts, the way a finished tutorial
// ends: the step moves past the last one, so the next home start runs the
// entry popups for a player who is past the tutorials.
#include "foundation/Controller.h"
#include "tutorial/TutorialToolkit.h"

namespace Tutorial {

class BasicTutorialController : public Controller<BasicTutorialController>, public TutorialToolkit {
 public:
  void EnableStatBttn(NeedStatType type) { ShowNeedButton(type); }
  void DisableTopBttns() { HideTopButtons(); }
  // The need buttons refuse taps and are hidden.
  void DisableStatBttnsClick() { DisableNeedButtonsClick(true); }
  void SkipTutorial() { Skip(); }

  void Start() override;

 protected:
  engine::Component& host() override { return *this; }
};

}  // namespace Tutorial
