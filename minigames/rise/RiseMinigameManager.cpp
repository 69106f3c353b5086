#include "minigames/rise/RiseMinigameManager.h"

#include "minigames/rise/LevelManager.h"
#include "minigames/rise/Player.h"
#include "minigames/rise/SoundManager.h"

namespace Minigame_Rise {

namespace {
engine::Ref<MinigameManager>& Current() {
  static engine::Ref<MinigameManager> instance;
  return instance;
}
int Score() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->playerScore : 0;
}
}  // namespace

MinigameManager* MinigameManager::Instance() { return Current().get(); }

void MinigameManager::Awake() { Current() = this; }

void MinigameManager::InitGame() { RunEntry(); }

void MinigameManager::StartGame() {
  // The panel against the opponent, the drain and the game-over counters
  // are the frame's; then the chunks and the music.
  RunStartOfPlay();
  if (LevelManager* levels = LevelManager::Instance()) levels->StartGame();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackground();
  ShowMinigameTutorial();
}

void MinigameManager::GameOver() {
  // The time slow ends (and its box is freed) before the panel goes.
  if (LevelManager* levels = LevelManager::Instance()) levels->GameOver();
  RunLoss(Score());
  if (SoundManager* sound = SoundManager::Instance()) sound->PauseBackground();
}

void MinigameManager::RestartGame() {
  RunRestart();
  if (LevelManager* levels = LevelManager::Instance()) levels->RestartGame();
  if (Player* player = Player::Instance()) player->SecondChance();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackground();
}

void MinigameManager::EndGame() {
  RunEnd(Score());
  if (LevelManager* levels = LevelManager::Instance()) levels->ClearGame();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBackground();
}

void MinigameManager::ExitMinigame() { RunExit(); }

}  // namespace Minigame_Rise
