#pragma once
// The orb's rules: level pieces chained upward by difficulty tier, nodes
// counted and scored, and the lines drawn along the marker's path.
#include <string>
#include <vector>

#include "minigames/orb/SceneInstance.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Material.h"

namespace Minigame_Orb {

class ReleaseNode;

// The level templates of one difficulty tier.
struct ObjectList {
  std::vector<std::string> levels;
  int Count() const { return static_cast<int>(levels.size()); }
};

// On the root of a level template: its direct children are its nodes, in
// climbing order.
class LevelController : public engine::Component {
 public:
  int numberOfNodes = 0;

  void Awake() override;
  glm::vec3 GetFirstNodePosition() const;
  glm::vec3 GetLastNodePosition() const;
  // Links the nodes, parents before children.
  void Init();
};

class LevelManager : public SceneInstance<LevelManager> {
 public:
  std::vector<ObjectList> levelsDifficulties;
  int levelDifficulty = 0;
  int playerScore = 0;
  engine::Ref<engine::SceneObject> currentLevelStartPoint;
  int nodesInCurrentLevel = 0;
  int currentNodeInCurrentLevel = 0;
  int currentLevelID = -1;
  engine::Ref<LevelController> previousLevel, currentLevel, nextLevel;
  engine::Ref<ReleaseNode> previousNode, currentNode, nextNode;
  scene3d::MaterialPtr normalLine, speedLine;
  std::vector<engine::Ref<engine::SceneObject>> _spawnedlevels;
  float _textureOffsetX = 0.0f;

  int nodesLeftInCurrentLevel() const { return nodesInCurrentLevel - currentNodeInCurrentLevel; }

  void StartGame();
  void ClearGame();
  engine::SceneObject* SpawnNextLevel();
  void IncreaseLevel();
  void NodeReached();
  engine::SceneObject* NextTarget() const;

  void DrawNormalLine();
  void DrawSpeedLine();
  void UndrawSpeedLine();

  // Released obstacles go 1 s (scaled) after their release, kept here
  // rather than on their node: a short level may be destroyed, node and
  // all, before the second is up.
  void DestroyReleasedLater(std::vector<engine::Ref<engine::SceneObject>> released);

 private:
  int releases_ = 0;
};

}  // namespace Minigame_Orb
