#pragma once
// The riser's scene manager: its steps inside the run frame.
#include "minigames/framework/MinigameManagerBase.h"

namespace Minigame_Rise {

class MinigameManager : public Minigame::MinigameManagerBase {
 public:
  static MinigameManager* Instance();

  MinigameManager() { _minigameType = MinigameType::RISE; }
  void Awake() override;
  void Start() override { InitGame(); }

  void InitGame();
  void StartGame();
  void GameOver();
  void RestartGame();
  void EndGame();
  void ExitMinigame();
  void UpdateScore(int score) { RunScore(score); }
};

}  // namespace Minigame_Rise
