/*
 * Shows the player's progress towards the opponent's score and halts the game while it is paused.
 * Init stores the score to beat, and later score updates measure the bar against it. The pause
 * panel stops play by setting the global time scale to 0, so both of its ways out have to set the
 * scale again.
 */
#include "minigames/framework/MinigameGameplayPanel.h"

#include <algorithm>

#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Minigame {

float ScoreBarFill(int score, int opponentScore) {
  // Also keeps a zero or negative target out of the division below, where 50 against 200 gives
  // 0.25 and 300 against 200 is clamped to 1.
  if (opponentScore <= 0) return score > 0 ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(score) / static_cast<float>(opponentScore), 0.0f, 1.0f);
}

void MinigameGameplayPanel::Init(const FirestoreDino& opponentDino, int opponentScore) {
  // Has to be set before the first UpdatePlayerScore, which divides by it.
  _opponentScore = opponentScore;
  if (ui::Text* t = playerScoreLabel.get()) t->SetText("0");
  if (ui::Text* t = opponentScoreLabel.get()) t->SetText(Helper::SpaceFormatInt(opponentScore));
  if (ui::Image* bar = playerScoreProgressBar.get()) bar->SetFillAmount(0.0f);
  if (ui::Image* a = playerDinoAvatar.get())
    a->sprite = GameAssets::GetDinoAvatarSprite(ActiveDino::dino_type(), static_cast<int>(ActiveDino::dino_age()));
  if (ui::Image* a = opponentDinoAvatar.get())
    a->sprite =
        GameAssets::GetDinoAvatarSprite(opponentDino.GetDinoType(), static_cast<int>(opponentDino.GetDinoAge()));
}

void MinigameGameplayPanel::UpdatePlayerScore(int score) {
  if (ui::Text* t = playerScoreLabel.get()) t->SetText(Helper::SpaceFormatInt(score));
  if (ui::Image* bar = playerScoreProgressBar.get()) bar->SetFillAmount(ScoreBarFill(score, _opponentScore));
}

void MinigamePausePanel::OpenPausePanel() {
  gameObject().SetActive(true);
  pauseMinigameEvent.Raise();
  // A second open while paused would keep 0 as the scale to go back to.
  if (paused_) return;
  paused_ = true;
  _previousTimeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
}

void MinigamePausePanel::BttnContinueClick() {
  // Time runs again before the event is raised, so listeners do not start out in a halted game.
  engine::Time::SetTimeScale(_previousTimeScale);
  paused_ = false;
  gameObject().SetActive(false);
  continueMinigameEvent.Raise();
}

void MinigamePausePanel::BttnExitClick() {
  // Goes to 1 and not to the saved scale, so a game paused at 0.5 does not pass its slow motion on
  // to what follows.
  engine::Time::SetTimeScale(1.0f);
  paused_ = false;
  if (PlayerSettings::MainTutorialStep() == 4) {
    AnalyticsManager::basic_tutorial_step_done(5, 1);
    PlayerSettings::MainTutorialStep(5);
  }
  exitMinigameEvent.Raise();
}

void MinigamePausePanel::BttnMinigameTutorialClick() {
  const std::string& name = GameAssets::gameAssets().minigameTutorialTemplate;
  // Without a template the button does nothing and the game stays paused.
  if (name.empty() || !engine::Engine::Get().HasTemplate(name)) return;
  engine::SceneObject* tutorial = engine::Instantiate(name);
  if (!tutorial) return;
  if (auto* port = tutorial->GetComponentInChildren<MinigameTutorialPort>(true)) port->Init(minigameType);
}

}  // namespace Minigame
