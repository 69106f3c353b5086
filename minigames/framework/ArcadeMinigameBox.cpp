/*
 * Drives one arcade tile. Refresh runs whenever the tile is enabled and pulls lock state, ELO,
 * medal and reward alert from the managers; Start picks one of two button layouts from the remote
 * configuration. The click handlers pass the tile's minigame type on to the playroom screen, and
 * the same configuration value decides whether a tap on start goes to the shop first.
 */
#include "minigames/framework/ArcadeMinigameBox.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/GameSessionInfo.h"
#include "foundation/RemoteConfig.h"
#include "home/popups/MenuPopupController.h"
#include "home/shell/RoomScreens.h"
#include "home/TutorialControllers.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/model/DinoManager.h"
#include "platform/tween/Shortcuts.h"

namespace UI::Arcade {

namespace {

bool SecondLayout() { return RemoteConfig::flow_menu_powerups() > 0; }

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* s = o.get()) s->SetActive(shown);
}

}  // namespace

// ELO 150 between thresholds 100 and 300 gives "150 / 300" and a fill of 50 / 200 = 0.25. The
// clamp keeps the bar in range for an ELO outside the two thresholds.
ArcadeMinigameBox::EloProgress ArcadeMinigameBox::Progress(int elo, int currentThreshold, const int* nextThreshold) {
  if (!nextThreshold) return {fmt::format("{0}", elo), 1.0f};
  const float span = static_cast<float>(*nextThreshold - currentThreshold);
  // A ladder whose next threshold does not rise counts as reached.
  const float t = span > 0.0f ? static_cast<float>(elo - currentThreshold) / span : 1.0f;
  return {fmt::format("{0} / {1}", elo, *nextThreshold), std::clamp(t, 0.0f, 1.0f)};
}

void ArcadeMinigameBox::Refresh() {
  // Done before the league lookup, so the battle lock is right even when there is no
  // LeagueManager.
  if (minigameType == MinigameType::BATTLE) Show(minigameLocked, !DinoManager::IsAnyDinoAdult());
  const LeagueManager* leagues = LeagueManager::Instance();
  if (!leagues) return;
  const int elo = leagues->CurrentELO(minigameType);
  const league_rank* current = leagues->CurrentRank(minigameType);
  const int currentId = leagues->CurrentRankID(minigameType);
  // Null at the top of the ladder, which Progress turns into a full bar.
  const league_rank* next = leagues->GetLeagueRank(currentId + 1);
  const EloProgress p =
      Progress(elo, current ? current->rank_elo_threshold : 0, next ? &next->rank_elo_threshold : nullptr);
  if (ui::Text* label = minigameELOLabel.get()) label->text = p.label;
  if (ui::Image* bar = minigameELOProgressBar.get()) bar->SetFillAmount(p.fill);
  if (LeagueRankMedal* medal = rankMedal.get()) medal->Set(minigameType, leagues->CurrentRankType(minigameType));
  // Only the icon of the layout in use is updated.
  Show(SecondLayout() ? alertIcon_var2 : alertIcon_var1, leagues->HasRewardsToClaim(minigameType));
}

void ArcadeMinigameBox::Start() {
  const bool second = SecondLayout();
  Show(bttns_var1, !second);
  Show(bttns_var2, second);
}

void ArcadeMinigameBox::OnDisable() { _tween.Kill(); }

void ArcadeMinigameBox::BttnStartClick() {
  const bool tutorial = Tutorial::AnyMainTutorialRunning();
  // In the second layout the shop comes before the run. Battle skips it, and so does a running
  // main tutorial, whose tap on start has to lead straight into the game.
  if (SecondLayout() && minigameType != MinigameType::BATTLE && !tutorial) {
    BttnPowerupsClick();
    return;
  }
  // Counted only on the path that starts a run, not when the shop opens instead.
  GameSessionInfo::totalGameCount += 1;
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupArcadeloading(minigameType);
  Screens::PlayroomScreen::StartMinigame(minigameType);
}

void ArcadeMinigameBox::BttnLeagueClick() {
  if (Screens::PlayroomScreen* playroom = Screens::PlayroomScreen::Instance())
    playroom->OpenArcadeLeaguePanel(minigameType);
}

void ArcadeMinigameBox::BttnPowerupsClick() {
  if (Screens::PlayroomScreen* playroom = Screens::PlayroomScreen::Instance())
    playroom->OpenArcadeShopPanel(minigameType);
}

void ArcadeMinigameBox::LockBattleClick() {
  ui::RectTransform* hint = lockInfo.get();
  // A tap during the pulse is ignored: the target is taken from the current scale, so restarting
  // midway would make the hint grow with every tap.
  if (!hint || _tween.IsActive()) return;
  engine::Transform& t = hint->transform();
  // Four yoyo loops go out and back twice, so after 0.8 s the hint is at its starting scale again.
  _tween =
      tween::Scale(t, t.localScale() * 1.15f, 0.2f).SetLoops(4, tween::LoopType::Yoyo).SetEase(tween::Ease::Linear);
}

}  // namespace UI::Arcade
