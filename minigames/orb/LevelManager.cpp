/*
 * Chains level pieces upward and keeps the node count and the score. Up to three pieces are held,
 * previous, current and next: finishing the current one shifts them along, destroys the oldest and
 * spawns a new one above. StartGame clears everything and makes the first two pieces; after that
 * NodeReached drives the progress, once per node in order. The line methods only read
 * previousNode, currentNode and nextNode, so these must be right before a line is drawn or
 * removed.
 */
#include "minigames/orb/LevelManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/DailyTasksManager.h"
#include "foundation/tables/TSV.h"
#include "minigames/orb/GameplayPanel.h"
#include "minigames/orb/ReleaseNode.h"
#include "minigames/orb/SceneComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/scene3d/Animator.h"

namespace Minigame_Orb {

namespace {
constexpr float kLevelGap = 4.0f;
constexpr float kNormalLineWidth = 0.07f;
constexpr float kSpeedLineWidth = 0.25f;

ReleaseNode* NodeAt(LevelController* level, int index) {
  if (!level || index < 0) return nullptr;
  engine::SceneObject* child = level->gameObject().GetChild(static_cast<size_t>(index));
  return child ? child->GetComponent<ReleaseNode>() : nullptr;
}

scene3d::LineRenderer* UpwardLine(ReleaseNode* node) {
  UpwardLink* link = node ? node->upwardLink.get() : nullptr;
  return link ? link->lineRenderer.get() : nullptr;
}
}  // namespace

// --- level piece ---

void LevelController::Awake() { numberOfNodes = static_cast<int>(gameObject().childCount()); }

glm::vec3 LevelController::GetFirstNodePosition() const {
  engine::SceneObject* first = gameObject().GetChild(0);
  return first ? first->transform().position() : transform().position();
}

glm::vec3 LevelController::GetLastNodePosition() const {
  engine::SceneObject* last =
      numberOfNodes > 0 ? gameObject().GetChild(static_cast<size_t>(numberOfNodes - 1)) : nullptr;
  return last ? last->transform().position() : transform().position();
}

void LevelController::Init() {
  for (ReleaseNode* node : gameObject().GetComponentsInChildren<ReleaseNode>(true)) node->Init();
}

// --- rules ---

engine::SceneObject* LevelManager::SpawnNextLevel() {
  if (levelDifficulty < 0 || static_cast<size_t>(levelDifficulty) >= levelsDifficulties.size()) return nullptr;
  const ObjectList& list = levelsDifficulties[static_cast<size_t>(levelDifficulty)];
  if (list.Count() == 0) return nullptr;
  // The result is used directly as an index, so Range must not return its upper bound: with 2
  // templates only 0 and 1 fit.
  const std::string& name = list.levels[static_cast<size_t>(engine::Random::Range(0, list.Count()))];
  engine::SceneObject* level = engine::Instantiate(name, &gameObject());
  if (!level) return nullptr;
  level->SetAsLastSibling();
  _spawnedlevels.emplace_back(level);
  if (LevelController* current = currentLevel.get()) {
    // The new first node 4 above the current last node, same x and z.
    auto* controller = level->GetComponent<LevelController>();
    const glm::vec3 root = level->transform().position();
    // root - first cancels the first node's offset in its template. If that node sits at (-1, 0.5)
    // and the current last node at (0, 7), the root goes to (1, 10.5) and the node lands at (0,
    // 11).
    const glm::vec3 first = controller ? controller->GetFirstNodePosition() : root;
    level->transform().SetPosition(current->GetLastNodePosition() + (root - first) + glm::vec3(0, kLevelGap, 0));
  } else {
    level->transform().SetPosition(glm::vec3(0.0f));
  }
  return level;
}

void LevelManager::StartGame() {
  ClearGame();
  // With currentLevel cleared this piece lands at the origin. It is stored as nextLevel because
  // IncreaseLevel then moves it to current, raises the number from -1 to 0 and spawns the second
  // piece.
  if (engine::SceneObject* level = SpawnNextLevel()) {
    level->SetActive(true);
    nextLevel = level->GetComponent<LevelController>();
  }
  IncreaseLevel();
  ReleaseNode* first = NodeAt(currentLevel.get(), 0);
  currentLevelStartPoint = first ? &first->gameObject() : nullptr;
}

void LevelManager::IncreaseLevel() {
  ++currentLevelID;
  // The oldest piece is destroyed before its Ref is overwritten, and currentLevel moves on before
  // the spawn, which places the new piece above it. nextLevel is emptied first, so a failed spawn
  // leaves no old piece there.
  if (LevelController* previous = previousLevel.get()) engine::Destroy(&previous->gameObject());
  previousLevel = currentLevel;
  currentLevel = nextLevel;
  nextLevel = nullptr;
  if (engine::SceneObject* level = SpawnNextLevel()) {
    level->SetActive(true);
    nextLevel = level->GetComponent<LevelController>();
  }
  if (LevelController* current = currentLevel.get()) current->Init();
  currentNodeInCurrentLevel = 0;
  nodesInCurrentLevel = currentLevel ? currentLevel->numberOfNodes : 0;
}

void LevelManager::ClearGame() {
  levelDifficulty = 0;
  playerScore = 0;
  currentLevelID = -1;
  if (BackgroundController* bg = BackgroundController::Instance()) bg->Reset();
  for (auto& level : _spawnedlevels)
    if (engine::SceneObject* o = level.get()) engine::Destroy(o);
  _spawnedlevels.clear();
  previousLevel = nullptr;
  currentLevel = nullptr;
  nextLevel = nullptr;
}

void LevelManager::NodeReached() {
  if (BackgroundController* bg = BackgroundController::Instance()) bg->BackgroundStep();
  if (DailyTasksManager* tasks = DailyTasksManager::Instance())
    tasks->AddMinigameMoveCount(static_cast<int>(MinigameType::ORB));
  const minigame_orb_core_tsv& core = TSV::Data().minigame_orb_core;
  GameplayPanel* panel = GameplayPanel::Instance();
  if (currentNodeInCurrentLevel == 0 && currentLevelID != 0) {
    // Bonus for entering a level, not paid for level 0: level 1 gives score_level, level 3 gives
    // score_level plus twice the increment.
    playerScore += core.score_level + core.score_level_increment * (currentLevelID - 1);
    if (panel) panel->UpdateScore();
  }
  // The first node of a level keeps its animator on, every later one off.
  if (ReleaseNode* reached = NodeAt(currentLevel.get(), currentNodeInCurrentLevel))
    if (auto* animator = reached->GetComponent<scene3d::Animator>()) {
      animator->SetEnabled(true);
      if (currentNodeInCurrentLevel > 0) animator->SetEnabled(false);
    }
  // From here the counter is the index of the next node, as NextTarget uses it. With 3 nodes the
  // third arrival makes it 3, and IncreaseLevel sets it back to 0 for the new piece.
  ++currentNodeInCurrentLevel;
  playerScore += core.score_jump;
  if (panel) panel->UpdateScore();
  if (currentNodeInCurrentLevel == nodesInCurrentLevel) {
    const int next = TSV::Data().GetNextMinigameDifficultyLevel(levelDifficulty);
    // The step is applied as drawn; a table that steps outside the template
    // lists is a content fault, so the tier is held at the nearest list.
    const int last = static_cast<int>(std::min(levelsDifficulties.size(), TSV::Data().minigame_level.size())) - 1;
    if (next < 0 || next > last)
      engine::Log::Warning(fmt::format("[Orb] tier {} is outside the level lists; kept in range", next));
    // With 6 lists and 5 table rows last is 4, so a 6 is held at 4; max keeps the upper bound at 0
    // when there are no lists. The next piece already stands, so the new tier shows from the one
    // after it.
    levelDifficulty = std::clamp(next, 0, std::max(last, 0));
    IncreaseLevel();
  }
}

engine::SceneObject* LevelManager::NextTarget() const {
  LevelController* level = currentLevel.get();
  return level ? level->gameObject().GetChild(static_cast<size_t>(currentNodeInCurrentLevel)) : nullptr;
}

// --- lines ---

void LevelManager::DrawNormalLine() {
  ReleaseNode* previous = previousNode.get();
  ReleaseNode* current = currentNode.get();
  scene3d::LineRenderer* line = UpwardLine(previous);
  DownwardLink* down = current ? current->downwardLink.get() : nullptr;
  if (!line || !down) return;
  line->startWidth = kNormalLineWidth;
  line->endWidth = kNormalLineWidth;
  line->SetSharedMaterial(normalLine);
  line->SetPositionCount(2);
  line->SetPosition(0, previous->upwardLink->linePosition);
  line->SetPosition(1, down->linePosition);
}

void LevelManager::DrawSpeedLine() {
  _textureOffsetX -= engine::Time::deltaTime();
  ReleaseNode* current = currentNode.get();
  ReleaseNode* next = nextNode.get();
  DownwardLink* down = next ? next->downwardLink.get() : nullptr;
  scene3d::LineRenderer* line = UpwardLine(current);
  if (!current || !down || !line) return;
  line->startWidth = kSpeedLineWidth;
  line->endWidth = kSpeedLineWidth;
  line->SetSharedMaterial(speedLine);
  // The offset is written to the shared material, so it moves on every line that uses speedLine.
  if (speedLine) speedLine->mainTextureOffset = {_textureOffsetX, 0.0f};
  line->SetPositionCount(2);
  line->SetPosition(0, current->upwardLink->linePosition);
  line->SetPosition(1, down->linePosition);
}

void LevelManager::UndrawSpeedLine() {
  _textureOffsetX = 0.0f;
  // Must run while currentNode is still the node the line starts from. Writing points 0 and 1
  // needs a line of two points, which the arms are created with.
  scene3d::LineRenderer* line = UpwardLine(currentNode.get());
  if (!line) return;
  line->SetPosition(0, glm::vec3(0.0f));
  line->SetPosition(1, glm::vec3(0.0f));
}

void LevelManager::DestroyReleasedLater(std::vector<engine::Ref<engine::SceneObject>> released) {
  // The running number gives each release its own name, so a second release within the same second
  // doesn't share the first one's. Obstacles already destroyed leave empty Refs and are skipped.
  Invoke(fmt::format("DestroyObject{}", releases_++), 1.0f, [released] {
    for (const auto& o : released)
      if (engine::SceneObject* obstacle = o.get()) engine::Destroy(obstacle);
  });
}

}  // namespace Minigame_Orb
