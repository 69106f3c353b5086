#pragma once
// The orb's scene manager: its steps inside the run frame.
#include "minigames/framework/MinigameManagerBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Orb {

class MinigameManager : public Minigame::MinigameManagerBase {
 public:
  static MinigameManager* Instance();

  engine::Ref<engine::SceneObject> player;
  bool IsGameOver = false;

  MinigameManager() { _minigameType = MinigameType::ORB; }
  void Awake() override;
  void Start() override { InitGame(); }

  // The saved stocks, read and written through the save on every access.
  int shieldBonus() const;
  void SetShieldBonus(int value);
  int speedBonus() const;
  void SetSpeedBonus(int value);
  int timeSlowBonus() const;
  void SetTimeSlowBonus(int value);

  void InitGame();
  void StartGame();
  void GameOver();
  void RestartGame();
  void EndGame();
  void ExitMinigame();
  void UpdateScore(int score) { RunScore(score); }

 private:
  // Player 10 and camera 5 below the node, flying up to it.
  void FlyUpTo(engine::SceneObject* node);
};

}  // namespace Minigame_Orb
