/*
 * Carries out the shared steps of a minigame run. Each Run operation drives the panel its step
 * needs through that panel's port, and most then pass the step to ApplyDrain, which looks up in
 * one table whether the pets' need drain starts, stops or stays as it is. A missing panel, port,
 * opponent or pet is skipped, so a scene may leave some of them out. RunExit ends the run by
 * loading the main menu.
 */
#include "minigames/framework/MinigameManagerBase.h"

#include <array>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigamePanels.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/DinoIdle.h"
#include "platform/engine/Engine.h"

namespace Minigame {

namespace {

// These build the table's step sets as bit masks: Loss is step 3 and Exit step 6, so S(Loss, Exit)
// is 8 + 64 = 72. The seven steps fit into the eight bits.
constexpr uint8_t S(RunStep a) { return StepBit(a); }
constexpr uint8_t S(RunStep a, RunStep b) { return StepBit(a) | StepBit(b); }
constexpr uint8_t S(RunStep a, RunStep b, RunStep c) { return StepBit(a) | StepBit(b) | StepBit(c); }

using R = RunStep;
// Runner: the drain starts only with a restart or at the end (its hero stops
// it when the run is over). Battle: it runs for the own dinos of the team
// from the start of the fight until the exit.
const std::array<DrainRule, 6> kDrain = {{
    {MinigameType::SUBWAY, S(R::Restart, R::End), S(R::Exit), false},
    {MinigameType::MATCH, S(R::StartOfPlay, R::Restart), S(R::Loss, R::Exit), false},
    {MinigameType::ORB, S(R::StartOfPlay, R::Restart), S(R::Loss, R::End, R::Exit), true},
    {MinigameType::RISE, S(R::StartOfPlay, R::Restart), S(R::Loss, R::End, R::Exit), true},
    {MinigameType::BATTLE, S(R::StartOfPlay, R::Loss, R::End), S(R::Exit), false},
    {MinigameType::KNIVES, S(R::StartOfPlay, R::Restart), S(R::Loss, R::Exit), true},
}};

}  // namespace

// The minigame's value is used directly as the row index and the row's own type is not compared,
// so the rows must stay in the order of the enum.
const DrainRule* DrainRuleFor(MinigameType type) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(kDrain.size())) return nullptr;
  return &kDrain[static_cast<size_t>(i)];
}

template <class Port>
Port* MinigameManagerBase::PortOf(const engine::Ref<engine::SceneObject>& panel) const {
  engine::SceneObject* object = panel.get();
  // The true argument asks for inactive objects as well; the game-over panel depends on it, since
  // it hides itself and is switched on again only by its own Init.
  return object ? object->GetComponentInChildren<Port>(true) : nullptr;
}

void MinigameManagerBase::ShowPanel(const engine::Ref<engine::SceneObject>& panel, bool show) {
  if (engine::SceneObject* object = panel.get()) object->SetActive(show);
}

// Falls back to the active dino only when the list has no entries. A list whose references have
// all gone gives no targets, and the drain is then left alone.
std::vector<DinoIdle*> MinigameManagerBase::DrainTargets() const {
  std::vector<DinoIdle*> out;
  if (drainDinos.empty()) {
    if (DinoIdle* idle = ActiveDino::idle()) out.push_back(idle);
    return out;
  }
  for (const auto& ref : drainDinos)
    if (DinoIdle* idle = ref.get()) out.push_back(idle);
  return out;
}

void MinigameManagerBase::ApplyDrain(RunStep step) {
  const DrainRule* rule = DrainRuleFor(_minigameType);
  if (!rule) return;
  const uint8_t bit = StepBit(step);
  for (DinoIdle* idle : DrainTargets()) {
    // Stop is tested before start, so a step found in both sets would leave the drain running; no
    // row has such a step now. For MATCH, Loss gives bit 8, which is in the stop mask 72, so the
    // drain stops.
    if (rule->stopAt & bit) idle->StopMinigameIdle();
    if (rule->startAt & bit) idle->StartMinigameIdle();
  }
}

// Bypasses the table, so it works at any moment and also for a minigame without a row.
void MinigameManagerBase::StopDrain() {
  for (DinoIdle* idle : DrainTargets()) idle->StopMinigameIdle();
}

void MinigameManagerBase::ShowMinigameTutorial() {
  if (!PlayerSettings::ShouldShowMinigameTutorial(_minigameType)) return;
  const std::string& name = GameAssets::gameAssets().minigameTutorialTemplate;
  if (name.empty() || !engine::Engine::Get().HasTemplate(name)) return;
  engine::SceneObject* tutorial = engine::Instantiate(name);
  if (!tutorial) return;
  if (auto* port = tutorial->GetComponentInChildren<MinigameTutorialPort>(true)) port->Init(_minigameType);
}

// No drain call is needed here, because no row names the Entry step.
void MinigameManagerBase::RunEntry() {
  if (auto* entry = PortOf<EntryPanelPort>(minigameEntryPanel)) entry->Init(_minigameType);
}

void MinigameManagerBase::RunStartOfPlay(bool showGameplayPanel) {
  if (showGameplayPanel) ShowPanel(minigameGameplayPanel, true);
  if (auto* gameplay = PortOf<GameplayPanelPort>(minigameGameplayPanel)) {
    LeagueManager* leagues = LeagueManager::Instance();
    FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr;
    // Play starts only once an opponent was found; without one the bar
    // still shows, against nobody.
    if (opponent)
      gameplay->Init(opponent->GetRandomDino(), opponent->GetOpponentScore(_minigameType));
    else
      gameplay->Init(FirestoreDino{}, 0);
  }
  ApplyDrain(RunStep::StartOfPlay);
  const DrainRule* rule = DrainRuleFor(_minigameType);
  // In the games without this flag the restart counters carry on from before as far as this step
  // is concerned.
  if (rule && rule->resetsGameover)
    if (auto* gameover = PortOf<GameoverPanelPort>(minigameGameoverPanel)) gameover->ResetValues();
}

void MinigameManagerBase::RunScore(int score) {
  if (auto* gameplay = PortOf<GameplayPanelPort>(minigameGameplayPanel)) gameplay->UpdatePlayerScore(score);
}

void MinigameManagerBase::RunLoss(int score) {
  ShowPanel(minigameGameplayPanel, false);
  // The panel switches itself on in Init and starts its countdown there, so no ShowPanel is
  // needed.
  if (auto* gameover = PortOf<GameoverPanelPort>(minigameGameoverPanel)) gameover->Init(_minigameType, score);
  ApplyDrain(RunStep::Loss);
}

// The game-over panel has its own hiding. The gameplay panel is not initialised again, so it keeps
// its opponent and the last score shown.
void MinigameManagerBase::RunRestart() {
  ShowPanel(minigameGameplayPanel, true);
  ApplyDrain(RunStep::Restart);
}

void MinigameManagerBase::RunEnd(int score) {
  ShowPanel(minigameGameplayPanel, false);
  if (auto* summary = PortOf<SummaryPanelPort>(minigameSummaryPanel)) summary->Init(_minigameType, score);
  ApplyDrain(RunStep::End);
}

// The caller picks the step, but the BATTLE row starts the drain on both Loss and End, so it runs
// on behind the summary until Exit.
void MinigameManagerBase::RunBattleResult(RunStep step, bool win) {
  if (auto* summary = PortOf<SummaryPanelPort>(minigameSummaryPanel)) summary->InitBattle(_minigameType, win);
  ApplyDrain(step);
}

void MinigameManagerBase::RunExit() {
  // Every row stops at Exit. This has to come before the load, while the pets can still be reached
  // from this scene.
  ApplyDrain(RunStep::Exit);
  SceneManagerHelper::LoadMainMenu();
}

}  // namespace Minigame
