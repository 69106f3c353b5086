#pragma once
// The runner's scene manager and its run state. The run state lives in
// static fields that every runner component reads, and they outlive the
// scene: the track-view memory of the last end is still there when the
// runner is entered again in the same process.
#include <string>

#include <glm/glm.hpp>

#include "minigames/framework/MinigameManagerBase.h"
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/subway/SubwayTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace Minigame_Subway {

class MinigameManager : public Minigame::MinigameManagerBase {
 public:
  static constexpr const char* TAG = "[SubwayManager] ";
  static MinigameManager* Instance();

  static inline StatusGame statusGame = StatusGame::menu;
  static inline float scorePlayer = 0.0f;
  static inline int xPointPlayer = 1;
  static inline bool shieldActive = false, shoesActive = false, magnetActive = false, jetpackActive = false,
                     jumperActive = false, x2Active = false, allowUseHoverbike = true;
  static inline float speedSlowCollider = 0.0f, speedAddUseRocket = 2.0f, speedAddMoreUse = 1.0f;
  static inline float rangeReborn = 100.0f, rangeRunObj = 100.0f, rangeShowCoin = 50.0f, rangeTakeOff = 30.0f,
                      rangeHireBack = 10.0f;
  static inline bool runGameOverEffect = false, getPointFirst = false;
  static inline int reducedEffect = 0, valueSensitivity = 60, curvedWorld = 1;
  // Track-view memory.
  static inline int indexTypeTerrain = 0, indexRunTerrain = 0;
  static inline float pointRunTerrain = 0.0f, pointHeroTerrain = 0.0f;
  static inline std::string listCodeTerrain;
  static inline glm::vec2 KTCScenes{480.0f, 800.0f};
  static inline engine::Ref<engine::SceneObject> poolTerrains, poolOthers, parReborn, parSpeedFly;

  float speedGame = 0.78f;
  float maxSpeedGame = 1.5f;
  engine::Ref<engine::SceneObject> _mainCharacter;
  std::string itemMagnet, itemRocket;  // templates
  engine::Ref<Minigame::MinigamePowerupBox> shieldPowerupBox, magnetPowerupBox, shoesPowerupBox, x2PowerupBox;
  engine::Ref<engine::SceneObject> mainGame;
  engine::Ref<ui::Text> countdownLabel;
  int countdownTimer = 3;
  float countdownDelay = 0.5f;

  MinigameManager() { _minigameType = MinigameType::SUBWAY; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static engine::SceneObject* mainCharacter();
  // The scene's game speed (its default without a manager).
  static float SpeedGame();

  void InitStart();
  void StartGame();
  void GameOver();
  void RestartGame();
  void RebornGame();
  void EndGame();
  static void QuitMinigame();
  void ClearGame();
  void ResetPowerupBoxes();
  void ShowPowerupBox(TypeItems item);
  static float GetTimeItemUse(TypeItems item);
  static void SetAllowHoverbike(bool allow) { allowUseHoverbike = allow; }
  static void UpdateIndexRunTerrain();
  // Resets and hides every obstacle and item within `radius` of `center`
  // (revive and shield hit), keeping parts marked neverDestroy and the markers.
  static void ClearAround(const glm::vec3& center, float radius);

  static engine::SceneObject* GetChildSceneObject(engine::SceneObject* object, const std::string& name);
  static engine::SceneObject* SetModelUseItem(engine::SceneObject* hero, const std::string& templateName,
                                              const std::string& name);
  static void RemoveModelUseItem(engine::SceneObject* hero, const std::string& name);
  static engine::SceneObject* HideModelUseItem(engine::SceneObject* hero, const std::string& name);

  // The score the panels are given: truncated toward zero.
  static int ShownScore() { return static_cast<int>(scorePlayer); }
  void ReportScore() { RunScore(ShownScore()); }
  // The hero stops the need drain every frame while the run is over.
  void StopMinigameDrain() { StopDrain(); }

 private:
  engine::Routine StartGameAsync();
};

// Builds the segment pool one copy per physics step, then shows the world
// and opens the entry panel.
class TextLoading;
class LoadController : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> gameMain, poolTerrains, poolOthers;
  engine::Ref<TextLoading> textLoading;
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Loading();
};

}  // namespace Minigame_Subway
