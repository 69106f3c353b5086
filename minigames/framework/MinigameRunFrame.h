#pragma once
// The shared panels of a minigame scene, built under one canvas with their
// buttons wired to the panels. A scene builder makes them, hands them to its
// manager and binds the panels' events to the manager's operations.
#include "platform/engine/SceneObject.h"

namespace Minigame {

class MinigameManagerBase;
class MinigameDinoAvatars;
class MinigameEntryPanel;
class MinigameGameplayPanel;
class MinigamePausePanel;
class MinigameGameoverPanel;
class MinigameSummaryPanel;

struct RunFramePanels {
  engine::SceneObject* canvas = nullptr;
  MinigameDinoAvatars* avatars = nullptr;
  MinigameEntryPanel* entry = nullptr;
  MinigameGameplayPanel* gameplay = nullptr;
  MinigamePausePanel* pause = nullptr;
  MinigameGameoverPanel* gameover = nullptr;
  MinigameSummaryPanel* summary = nullptr;
};

// Builds the canvas "MinigameCanvas" with the panels (all hidden but the
// entry) and gives the manager its panel references.
RunFramePanels BuildRunFramePanels(MinigameManagerBase& manager);

}  // namespace Minigame
