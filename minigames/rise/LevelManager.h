#pragma once
// The riser's rules: three chunks scrolling down past the marker, handed
// over as the next one comes near, the score by the second, and the time
// slow that halves the scroll.
#include <vector>

#include "minigames/orb/LevelManager.h"
#include "minigames/orb/SceneInstance.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Rise {

using Minigame_Orb::SceneInstance;
// The chunk templates of one tier.
using ObjectList = Minigame_Orb::ObjectList;

class Player;

// Where the chain is laid: the first chunk at kFirstChunkHeight, each next
// one at kNextChunkHeight, handed over once it has come down to kHandOverHeight.
inline constexpr float kFirstChunkHeight = 3.0f;
inline constexpr float kNextChunkHeight = 18.0f;
inline constexpr float kHandOverHeight = 3.0f;

// The root of a chunk template; it scrolls down while the run plays.
class Level : public engine::Component {
 public:
  void FixedUpdate() override;
};

class LevelManager : public SceneInstance<LevelManager> {
 public:
  float gameSpeed = 1.0f;
  float _gameSpeed = 1.0f;
  engine::Ref<Player> player;
  int playerScore = 0;
  std::vector<ObjectList> levelsDifficulties;
  int levelDifficulty = 0;
  engine::Ref<engine::SceneObject> levelHolder, obstacleHolder;
  engine::Ref<Level> previousLevel, currentLevel, nextLevel;
  bool IsTimeSlowActive = false;
  int hardRestartCounter = 0, adRestartCounter = 0;

  bool IsPlaying() const { return isPlaying_; }

  void StartGame();
  void RestartGame();
  void GameOver();
  void ClearGame();
  Level* SpawnNextLevel(float spawnHeight);
  void SetScore(int score);
  void AddScore(int score);
  void ActivateTimeSlow();
  void DisableSlow();
  // Left unbound in the scene: the pause panel's time scale 0 already holds
  // the scroll and the score.
  void PauseGame() { isPlaying_ = false; }
  void ResumeGame() { isPlaying_ = true; }

  // The hand-over, once per physics step, when the next chunk has come down.
  void FixedUpdate() override;
  // Drops the previous chunk, moves the chain on and lays the next one.
  void HandOver();

 private:
  bool isPlaying_ = false;
  engine::RoutineHandle scoreRoutine_;
  engine::Routine CountScore();
  void StartScore();
  void StopScore();
  // The next tier as the table draws it, held inside the riser's lists.
  int NextTier(int tier) const;
};

}  // namespace Minigame_Rise
