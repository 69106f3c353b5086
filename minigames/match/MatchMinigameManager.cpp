/*
 * Ties the match rules to the shared run frame: each step of a run calls the frame's matching Run
 * function and adds what the match needs, mainly on LevelManager and the music. The steps are
 * started by panel events, except GameOver, which LevelManager calls on entering that state.
 */
#include "minigames/match/MatchMinigameManager.h"

#include "foundation/tables/TSV.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/SoundManager.h"
#include "platform/engine/Log.h"

namespace Minigame_Match::Scripts {

namespace {
// A function-local static is built on first use, so the handle does not depend on the order in
// which source files initialise their globals.
engine::Ref<MinigameManager>& Current() {
  static engine::Ref<MinigameManager> instance;
  return instance;
}
}  // namespace

MinigameManager* MinigameManager::Instance() { return Current().get(); }

void MinigameManager::Awake() {
  if (Current() && Current().get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Current() = this;
}

void MinigameManager::OnDestroy() {
  if (Current().get() == this) Current().reset();
}

void MinigameManager::InitGame() { RunEntry(); }

void MinigameManager::StartMinigame() {
  LevelManager* lm = LevelManager::Instance.get();
  // Every level of the ladder was refused: nothing to play, so home.
  if (!lm || !lm->HasLevels()) {
    engine::Log::Error("[Match] no playable level, back home");
    QuitMinigame();
    return;
  }
  // The panel, its opponent and the drain are the frame's; the match keeps
  // the game-over panel's restart counters as they are.
  RunStartOfPlay();
  // Set before InitNewLevel, which goes straight to Playing when there is no camera handler; the
  // moves must be in place by then.
  lm->movesLeft = TSV::Data().minigame_match_core.start_moves;
  lm->InitNewLevel();
  lm->playerScore = 0;
  lm->UpdateMovesAndScore();
  lm->_levelDifficulty = 0;
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayBackground();
  ShowMinigameTutorial();
}

void MinigameManager::GameOver() {
  LevelManager* lm = LevelManager::Instance.get();
  RunLoss(lm ? lm->playerScore : 0);
  if (SoundManager* s = SoundManager::Instance.get()) s->PauseBackground();
}

void MinigameManager::RestartGame() {
  RunRestart();
  if (LevelManager* lm = LevelManager::Instance.get()) lm->RestartGame();
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayBackground();
}

void MinigameManager::EndGame() {
  LevelManager* lm = LevelManager::Instance.get();
  if (engine::SceneObject* panel = minigameGameoverPanel.get()) panel->SetActive(false);
  RunEnd(lm ? lm->playerScore : 0);
  if (SoundManager* s = SoundManager::Instance.get()) s->StopBackground();
}

void MinigameManager::QuitMinigame() { RunExit(); }

}  // namespace Minigame_Match::Scripts
