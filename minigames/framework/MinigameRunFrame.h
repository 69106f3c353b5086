#pragma once
// The shared panels of a minigame scene, built under one canvas with their
// buttons wired to the panels. A scene builder makes them, hands them to its
// manager and binds the panels' events to the manager's operations.
#include <functional>

#include "platform/engine/Object.h"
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

// What the panels' buttons lead to in a scene: the entry's Continue starts,
// the game over's restart and continue restart and end, and the summary's
// exit and continue and the pause panel's exit leave (one run is one scene
// load). An empty action is left unbound.
struct RunFrameActions {
  std::function<void()> start, restart, end, leave;
};
void BindRunFramePanels(const RunFramePanels& panels, const RunFrameActions& actions);

// An operation of the scene's manager, called only while the manager lives.
template <class M>
std::function<void()> OnManager(M* manager, void (M::*op)()) {
  engine::Ref<M> run(manager);
  return [run, op] {
    if (M* m = run.get()) (m->*op)();
  };
}

}  // namespace Minigame
