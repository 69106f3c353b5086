/*
 * Carries out the steps of an orb play by pairing calls to the shared run frame with work on the
 * level manager, the marker, the camera and the music. StartGame and RestartGame both lead into
 * FlyUpTo, which places marker and camera below a node and sets the marker flying; GameOver and
 * EndGame pass the level manager's score to the frame. The saved bonus stocks are not cached here.
 * The level manager, sound manager and marker may be absent, and their steps are then skipped.
 */
#include "minigames/orb/OrbMinigameManager.h"

#include <glm/gtc/quaternion.hpp>

#include "foundation/save/GameData.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/Player.h"
#include "minigames/orb/ReleaseNode.h"
#include "minigames/orb/SceneComponents.h"
#include "minigames/orb/SoundManager.h"
#include "platform/scene3d/Camera.h"

namespace Minigame_Orb {

namespace {
// Empty until a manager's Awake has run, so Instance() can return null; a later Awake replaces the
// earlier manager.
engine::Ref<MinigameManager>& Current() {
  static engine::Ref<MinigameManager> instance;
  return instance;
}
// For a node at y 20 the marker starts at 10 and the camera at 15. With the scene's view half
// height of 8 the view spans 7 to 23, so both marker and node are on screen.
constexpr float kPlayerBelow = 10.0f;
constexpr float kCameraBelow = 5.0f;
}  // namespace

MinigameManager* MinigameManager::Instance() { return Current().get(); }

void MinigameManager::Awake() { Current() = this; }

int MinigameManager::shieldBonus() const { return GameData::minigameData().orb_shield; }
void MinigameManager::SetShieldBonus(int value) { GameData::minigameData().orb_shield = value; }
int MinigameManager::speedBonus() const { return GameData::minigameData().orb_speed; }
void MinigameManager::SetSpeedBonus(int value) { GameData::minigameData().orb_speed = value; }
int MinigameManager::timeSlowBonus() const { return GameData::minigameData().orb_timeslow; }
void MinigameManager::SetTimeSlowBonus(int value) { GameData::minigameData().orb_timeslow = value; }

void MinigameManager::InitGame() { RunEntry(); }

// A null node counts as the origin. The marker must be placed before Restart, which records its
// position as the start of the next collision sweep. The follower is switched on again because a
// fatal hit switches it off.
void MinigameManager::FlyUpTo(engine::SceneObject* node) {
  const glm::vec3 at = node ? node->transform().position() : glm::vec3(0.0f);
  engine::SceneObject* p = player.get();
  if (p) p->transform().SetPosition(at - glm::vec3(0, kPlayerBelow, 0));
  if (SimpleCamFollow* follow = SimpleCamFollow::Instance()) follow->SetEnabled(true);
  if (scene3d::Camera* cam = scene3d::Camera::main()) {
    const glm::vec3 c = cam->transform().position();
    cam->transform().SetPosition({at.x, at.y - kCameraBelow, c.z});
  }
  if (Player* marker = p ? p->GetComponent<Player>() : nullptr) {
    marker->nextTarget = at;
    marker->Restart();
  }
}

void MinigameManager::StartGame() {
  // The panel, its dino and score against the opponent, the drain and the
  // game-over counters are the frame's; the order of the rest is the orb's.
  RunStartOfPlay();
  // The levels must start before NextTarget is asked where the first flight goes.
  LevelManager* levels = LevelManager::Instance();
  if (levels) levels->StartGame();
  IsGameOver = false;
  if (engine::SceneObject* p = player.get()) p->SetActive(true);
  FlyUpTo(levels ? levels->NextTarget() : nullptr);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackground();
  ShowMinigameTutorial();
}

void MinigameManager::GameOver() {
  LevelManager* levels = LevelManager::Instance();
  RunLoss(levels ? levels->playerScore : 0);
  if (SoundManager* sound = SoundManager::Instance()) sound->PauseBackground();
}

// Resumes at the level manager's current node, where StartGame goes to its next target.
void MinigameManager::RestartGame() {
  RunRestart();
  IsGameOver = false;
  LevelManager* levels = LevelManager::Instance();
  ReleaseNode* node = levels ? levels->currentNode.get() : nullptr;
  if (engine::SceneObject* p = player.get())
    p->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  FlyUpTo(node ? &node->gameObject() : nullptr);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackground();
}

// Stopping the bonuses first returns the time scale to 1, and the score is read before ClearGame
// runs.
void MinigameManager::EndGame() {
  if (Player* marker = Player::Instance()) {
    marker->StopSpeedBonus();
    marker->StopTimeSlowBonus();
  }
  LevelManager* levels = LevelManager::Instance();
  RunEnd(levels ? levels->playerScore : 0);
  if (engine::SceneObject* p = player.get()) p->SetActive(false);
  if (levels) levels->ClearGame();
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBackground();
}

void MinigameManager::ExitMinigame() { RunExit(); }

}  // namespace Minigame_Orb
