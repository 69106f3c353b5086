#pragma once
// Base of the six minigame scene managers and the run protocol they share:
//
//   entry -> start of play -> play -> (loss <-> restart)* -> end -> exit
//
// Each manager reaches these steps through the events its scene binds (entry
// continue, game-over continue and restart, pause and summary exit) and does
// its own part around them (its level, its music, its second chance); the
// Run... operations below do the shared part: the panels, the need drain of
// the pet, and the way back home. Which steps start and stop the drain
// differs per minigame and is kept in one table (DrainRuleFor).
#include <cstdint>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class DinoIdle;

namespace Minigame {

enum class RunStep : uint8_t { Entry, StartOfPlay, Play, Loss, Restart, End, Exit };

constexpr uint8_t StepBit(RunStep step) { return static_cast<uint8_t>(1u << static_cast<unsigned>(step)); }

struct DrainRule {
  MinigameType type;
  uint8_t startAt;  // StepBit set
  uint8_t stopAt;
  // Knives, orb and riser reset the game-over panel's counters at the start of play.
  bool resetsGameover;
};

// The drain row of a minigame; nullptr for NONE and values outside 0..5.
const DrainRule* DrainRuleFor(MinigameType type);

class MinigameManagerBase : public engine::Component {
 public:
  MinigameType _minigameType = MinigameType::NONE;
  MinigameType minigameType() const { return _minigameType; }

  // Scene references to the shared panels (each carries its port).
  engine::Ref<engine::SceneObject> minigameEntryPanel;
  engine::Ref<engine::SceneObject> minigameGameplayPanel;
  engine::Ref<engine::SceneObject> minigameGameoverPanel;
  engine::Ref<engine::SceneObject> minigameSummaryPanel;

  // The pets the drain runs on; empty: the active dino. The battle puts the
  // player's own dinos of its team here (borrowed ones have no needs).
  std::vector<engine::Ref<DinoIdle>> drainDinos;

  // Opens the first-play tutorial over the running game, once per minigame.
  void ShowMinigameTutorial();

 protected:
  // Entry: the entry panel's snapshot, player card and opponent search.
  void RunEntry();
  // Start of play: the gameplay panel (shown unless the scene keeps it as it
  // is) against a dino and the best score of the league's opponent, the
  // drain, the game-over counters. The manager then starts its level and
  // music and calls ShowMinigameTutorial last.
  void RunStartOfPlay(bool showGameplayPanel = true);
  // Play: every change of the player's score.
  void RunScore(int score);
  void RunLoss(int score);
  void RunRestart();
  void RunEnd(int score);
  // The battle's decided fight (Loss) or forfeit (End): straight to the
  // summary's battle form.
  void RunBattleResult(RunStep step, bool win);
  // Exit (pause panel or summary): drain off, back to the home scene.
  void RunExit();

  // Starts or stops the drain as the table says for the step.
  void ApplyDrain(RunStep step);
  // Stops it outside the protocol's steps (the runner, when its hero's run ends).
  void StopDrain();

 private:
  std::vector<DinoIdle*> DrainTargets() const;
  void ShowPanel(const engine::Ref<engine::SceneObject>& panel, bool show);
  template <class Port>
  Port* PortOf(const engine::Ref<engine::SceneObject>& panel) const;
};

}  // namespace Minigame
