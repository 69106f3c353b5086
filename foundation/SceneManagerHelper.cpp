/*
 * Starts scene loads through the engine and uses one shared operation, sceneLoadOp, to drop
 * requests made while an earlier one is unfinished.
 */
#include "foundation/SceneManagerHelper.h"

std::shared_ptr<engine::AsyncOperation> SceneManagerHelper::sceneLoadOp;

std::shared_ptr<engine::AsyncOperation> SceneManagerHelper::LoadMainMenuAsync() {
  return engine::Engine::Get().LoadSceneAsync(kMainMenu);
}

void SceneManagerHelper::LoadSceneAsync(const std::string& sceneName) {
  // A finished operation no longer blocks, so it needs no clearing.
  if (sceneLoadOp && !sceneLoadOp->isDone()) return;
  auto op = engine::Engine::Get().LoadSceneAsync(sceneName);
  if (op) op->allowSceneActivation = true;
  // A null operation is stored as well, which leaves the next request free to start.
  sceneLoadOp = op;
}

const char* SceneManagerHelper::MinigameSceneName(MinigameType type) {
  switch (type) {
    case MinigameType::SUBWAY: return kMinigameSubway;
    case MinigameType::MATCH: return kMinigameMatch;
    case MinigameType::ORB: return kMinigameOrb;
    case MinigameType::RISE: return kMinigameRise;
    case MinigameType::BATTLE: return kMinigameBattle;
    case MinigameType::KNIVES: return kMinigameKnives;
    default: return nullptr;
  }
}

void SceneManagerHelper::LoadMinigame(MinigameType type) {
  // The null check keeps NONE from reaching the std::string parameter.
  if (const char* name = MinigameSceneName(type)) LoadSceneAsync(name);
}
