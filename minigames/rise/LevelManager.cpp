/*
 * Runs a chain of previous, current and next chunk and counts a point per second of play. Each
 * Level scrolls itself by the manager's _gameSpeed, while the manager watches the next chunk's
 * height and shifts the chain in HandOver. GameOver stops the run but leaves the chunks in place,
 * so RestartGame can carry on from them; ClearGame removes them. gameSpeed is the base value,
 * _gameSpeed the one in force, which the time slow halves for a while.
 */
#include "minigames/rise/LevelManager.h"

#include <algorithm>

#include "economy/DailyTasksManager.h"
#include "foundation/tables/TSV.h"
#include "minigames/rise/GameplayPanel.h"
#include "minigames/rise/Player.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Minigame_Rise {

namespace {
// Invoke and CancelInvoke find the pending call by this name, so they have to use the same one.
constexpr const char* kDisableSlow = "DisableSlow";

void DestroyChunk(engine::Ref<Level>& level) {
  if (Level* l = level.get()) engine::Destroy(&l->gameObject());
  level.reset();
}

void DestroyChildren(const engine::Ref<engine::SceneObject>& holder) {
  engine::SceneObject* h = holder.get();
  if (!h) return;
  for (engine::SceneObject* child : h->children()) engine::Destroy(child);
}
}  // namespace

void Level::FixedUpdate() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels || !levels->IsPlaying()) return;
  const glm::vec3 p = transform().localPosition();
  // At a speed of 1 a chunk takes 15 seconds from height 18 down to 3, and 30 seconds while
  // slowed.
  transform().SetLocalPosition({p.x, p.y - levels->_gameSpeed * engine::Time::fixedDeltaTime(), p.z});
}

// Returns null when there is no tier, no template in the tier or nothing was instantiated. Stored
// as nextLevel, a null ends the hand-overs, since FixedUpdate then returns early.
Level* LevelManager::SpawnNextLevel(float spawnHeight) {
  if (levelsDifficulties.empty()) return nullptr;
  // With three lists, tier 5 uses list 2 and a negative tier uses list 0.
  const int tier = std::clamp(levelDifficulty, 0, static_cast<int>(levelsDifficulties.size()) - 1);
  const ObjectList& list = levelsDifficulties[static_cast<size_t>(tier)];
  if (list.Count() == 0) return nullptr;
  const std::string& name = list.levels[static_cast<size_t>(engine::Random::Range(0, list.Count()))];
  engine::SceneObject* made = engine::Instantiate(name, levelHolder.get());
  if (!made) return nullptr;
  made->transform().SetPosition({0.0f, spawnHeight, 0.0f});
  made->transform().SetRotation(glm::quat(1, 0, 0, 0));
  Level* level = made->GetComponent<Level>();
  if (!level) level = made->AddComponent<Level>();
  return level;
}

int LevelManager::NextTier(int tier) const {
  const int next = TSV::Data().GetNextMinigameDifficultyLevel(tier);
  // The step is drawn unclamped from a table the orb shares, whose tiers may
  // outnumber the riser's lists: past either end the tier stays at that end.
  const int last = std::max(static_cast<int>(levelsDifficulties.size()) - 1, 0);
  // The lower limit of 0 on `last` keeps the clamp's bounds in order when there are no lists. With
  // three lists a draw of 4 gives 2.
  return std::clamp(next, 0, last);
}

void LevelManager::FixedUpdate() {
  if (!isPlaying_) return;
  Level* next = nextLevel.get();
  if (!next || next->transform().localPosition().y > kHandOverHeight) return;
  HandOver();
}

// The oldest chunk is destroyed before its ref is overwritten, or it would drop out of the chain
// alive. The tier moves before the spawn, so the new chunk already uses it. As the next chunk has
// come down to about 3 and the new one is laid at 18, the spacing stays near 15, the same as
// between the first two.
void LevelManager::HandOver() {
  DestroyChunk(previousLevel);
  previousLevel = currentLevel;
  currentLevel = nextLevel;
  levelDifficulty = NextTier(levelDifficulty);
  nextLevel = SpawnNextLevel(kNextChunkHeight);
}

// Overwrites the chunk refs without destroying what they held, so a chain from an earlier run has
// to be removed with ClearGame first.
void LevelManager::StartGame() {
  SetScore(0);
  hardRestartCounter = 0;
  adRestartCounter = 0;
  levelDifficulty = 0;
  _gameSpeed = gameSpeed;
  currentLevel = SpawnNextLevel(kFirstChunkHeight);
  nextLevel = SpawnNextLevel(kNextChunkHeight);
  if (Player* p = player.get()) p->Reset();
  // Set before StartScore, because CountScore ends at once if it finds the run not playing.
  isPlaying_ = true;
  StartScore();
}

// Keeps the score, the tier and the chunks; only the player is reset and the counting begins anew.
void LevelManager::RestartGame() {
  if (Player* p = player.get()) p->Reset();
  isPlaying_ = true;
  StartScore();
}

void LevelManager::GameOver() {
  isPlaying_ = false;
  DestroyChildren(obstacleHolder);
  StopScore();
  DisableSlow();
}

void LevelManager::ClearGame() {
  isPlaying_ = false;
  DestroyChunk(previousLevel);
  DestroyChunk(currentLevel);
  DestroyChunk(nextLevel);
  DestroyChildren(levelHolder);
  DestroyChildren(obstacleHolder);
  if (Player* p = player.get()) p->Reset();
  StopScore();
}

void LevelManager::SetScore(int score) {
  playerScore = score;
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->UpdateScore();
}

void LevelManager::AddScore(int score) { SetScore(playerScore + score); }

void LevelManager::ActivateTimeSlow() {
  IsTimeSlowActive = true;
  _gameSpeed = gameSpeed * 0.5f;
  // A second activation drops the pending end of the first, which would otherwise cut the new slow
  // short.
  CancelInvoke(kDisableSlow);
  Invoke(kDisableSlow, static_cast<float>(TSV::Data().minigame_rise_core.timeslow_duration), [this] { DisableSlow(); });
}

void LevelManager::DisableSlow() {
  IsTimeSlowActive = false;
  _gameSpeed = gameSpeed;
  if (GameplayPanel* panel = GameplayPanel::Instance()) panel->StopSlowBonus();
  // Needed when GameOver ends the slow early: the pending call would otherwise fire in a later run
  // and could stop a slow started there.
  CancelInvoke(kDisableSlow);
}

void LevelManager::StartScore() {
  // Ends the earlier counter first, so two of them do not score the same second.
  StopScore();
  scoreRoutine_ = StartRoutine(CountScore());
}

void LevelManager::StopScore() {
  StopRoutine(scoreRoutine_);
  scoreRoutine_ = engine::RoutineHandle();
}

engine::Routine LevelManager::CountScore() {
  while (isPlaying_) {
    co_await engine::Seconds{1.0f};
    // Checked again because the run may have ended during the wait. Only full seconds count: 3.7
    // seconds of play give 3 points.
    if (!isPlaying_) break;
    if (DailyTasksManager* tasks = DailyTasksManager::Instance())
      tasks->AddMinigamePlayTime(static_cast<int>(MinigameType::RISE), 1.0f);
    AddScore(1);
  }
}

}  // namespace Minigame_Rise
