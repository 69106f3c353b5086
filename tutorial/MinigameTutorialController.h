#pragma once
// A minigame's first-play explanation: freezes the run, opens the paged
// popup and lets the run go on when the player closes it. One object per
// showing, made from its template in the minigame scene (by the manager at
// the first run, by the pause panel's button every time); it destroys itself
// when done.
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "minigames/framework/MinigamePanels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Tutorial {

class MinigameTutorialController : public engine::Component, public Minigame::MinigameTutorialPort {
 public:
  int subway_tutorialSteps = 3;
  int match_tutorialSteps = 3;
  int orb_tutorialSteps = 1;
  int rise_tutorialSteps = 2;
  int battle_tutorialSteps = 5;
  int knives_tutorialSteps = 2;
  std::vector<std::string> subway_tutorialSpriteList, match_tutorialSpriteList, orb_tutorialSpriteList,
      rise_tutorialSpriteList, battle_tutorialSpriteList, knives_tutorialSpriteList;

  MinigameType _minigameType = MinigameType::NONE;
  float _previousTimeScale = 1.0f;
  std::function<void()> onTutorialCompleted;

  // The text stem of a minigame's pages ("tutorial_<stem>_<page>"); empty
  // for a type without a first-play tutorial.
  static const char* TextStem(MinigameType type);
  // The picture of page `page` (from 1) of a minigame.
  static std::string PageSprite(MinigameType type, int page);

  void StartMinigameTutorial(MinigameType minigameType);
  void Init(MinigameType minigameType) override { StartMinigameTutorial(minigameType); }
  void CompleteTutorial();

  // The page count and pictures the template holds for a minigame; nullptr
  // for a type without a first-play tutorial.
  int* StepsOf(MinigameType type);
  std::vector<std::string>* SpritesOf(MinigameType type);

 private:
  engine::Routine ShowTutorial_Subway();
  engine::Routine ShowTutorial_Match();
  engine::Routine ShowTutorial_Orb();
  engine::Routine ShowTutorial_Rise();
  engine::Routine ShowTutorial_Battle();
  engine::Routine ShowTutorial_Knives();
  engine::Routine ShowTutorial(MinigameType type);
};

}  // namespace Tutorial
