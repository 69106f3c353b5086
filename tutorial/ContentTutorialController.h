#pragma once
// The content main tutorial: one per scene while it leads the player (at
// home for Part I, on the summary of a won run for Part II). Until its steps
// are written a part that is due ends as soon as it starts, the way a
// finished tutorial ends; with no part due it does nothing and stays with
// its scene.
#include <string>

#include "foundation/Controller.h"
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

 protected:
  engine::Component& host() override { return *this; }
};

}  // namespace Tutorial
