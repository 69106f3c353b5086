#pragma once
// The one place that switches between the home scene and the minigames.
#include <memory>
#include <string>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Engine.h"

class SceneManagerHelper {
 public:
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kMinigameSubway = "MinigameSubway";
  static constexpr const char* kMinigameMatch = "MinigameMatch";
  static constexpr const char* kMinigameOrb = "MinigameOrb";
  static constexpr const char* kMinigameRise = "MinigameRise";
  static constexpr const char* kMinigameBattle = "MinigameBattle";
  static constexpr const char* kMinigameKnives = "MinigameKnives";

  // The last load started by LoadSceneAsync, or none.
  static std::shared_ptr<engine::AsyncOperation> sceneLoadOp;

  // Starts loading "MainMenu" and hands the operation to the caller; it is
  // not recorded, so it never holds back a later request.
  static std::shared_ptr<engine::AsyncOperation> LoadMainMenuAsync();
  // Dropped while the previous request of this function is still loading.
  static void LoadSceneAsync(const std::string& sceneName);

  static void LoadMainMenu() { LoadSceneAsync(kMainMenu); }
  static void LoadMinigameSubway() { LoadSceneAsync(kMinigameSubway); }
  static void LoadMinigameMatch() { LoadSceneAsync(kMinigameMatch); }
  static void LoadMinigameOrb() { LoadSceneAsync(kMinigameOrb); }
  static void LoadMinigameRise() { LoadSceneAsync(kMinigameRise); }
  static void LoadMinigameBattle() { LoadSceneAsync(kMinigameBattle); }
  static void LoadMinigameKnives() { LoadSceneAsync(kMinigameKnives); }

  // The scene of a minigame; nullptr for NONE and values outside the list.
  static const char* MinigameSceneName(MinigameType type);
  // Loads the scene of a minigame; nothing for a value without a scene.
  static void LoadMinigame(MinigameType type);

  // Forgets the last load (a new engine starts with none).
  static void Reset() { sceneLoadOp.reset(); }
};
