#pragma once
// What the run protocol asks of the shared panels of a minigame scene. Each
// panel's component implements its port; the scene manager finds it on the
// panel object the scene wires to it, so a manager drives whichever panels
// its scene holds without knowing their types.
#include "foundation/tables/GameEnums.h"
#include "minigames/framework/FirestoreUser.h"

namespace Minigame {

struct EntryPanelPort {
  virtual ~EntryPanelPort() = default;
  // Wellness snapshot, player card and the opponent search.
  virtual void Init(MinigameType minigameType) = 0;
};

struct GameplayPanelPort {
  virtual ~GameplayPanelPort() = default;
  virtual void Init(const FirestoreDino& opponentDino, int opponentScore) = 0;
  virtual void UpdatePlayerScore(int score) = 0;
};

struct GameoverPanelPort {
  virtual ~GameoverPanelPort() = default;
  virtual void Init(MinigameType minigameType, int score) = 0;
  virtual void ResetValues() = 0;
};

struct SummaryPanelPort {
  virtual ~SummaryPanelPort() = default;
  virtual void Init(MinigameType minigameType, int score) = 0;
  // The battle's form: decided by a win flag, not by scores.
  virtual void InitBattle(MinigameType minigameType, bool win) = 0;
};

// The first-play tutorial, started on a fresh copy of its template.
struct MinigameTutorialPort {
  virtual ~MinigameTutorialPort() = default;
  virtual void Init(MinigameType minigameType) = 0;
};

}  // namespace Minigame
