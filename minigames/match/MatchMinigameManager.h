#pragma once
// The match game's scene manager: its steps inside the run frame.
#include "minigames/framework/MinigameManagerBase.h"

namespace Minigame_Match::Scripts {

class MinigameManager : public Minigame::MinigameManagerBase {
 public:
  static MinigameManager* Instance();

  MinigameManager() { _minigameType = MinigameType::MATCH; }
  void Awake() override;
  void OnDestroy() override;
  void Start() override { InitGame(); }

  void InitGame();
  void StartMinigame();
  void GameOver();
  void RestartGame();
  void EndGame();
  void QuitMinigame();
};

}  // namespace Minigame_Match::Scripts
