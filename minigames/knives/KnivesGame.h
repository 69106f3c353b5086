/*
 * Splits the knife throw between a manager for the run's state, a level manager for the objects
 * and counters in play, and components for the target, the weapon and the rim obstacles. A throw
 * starts from the panel's shoot button, which calls the level manager, and it ends in the 2D
 * trigger callbacks of the weapon and the target. The level manager, the panel and the sounds are
 * reached through their scene instance. The object references and clip names start empty and are
 * filled while the scene is built, so that has to happen before a round uses them.
 */
#pragma once
// The knife throw: a turning target, one weapon waiting at a time, three
// lives, and the knife throw's own panel and sounds.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/framework/MinigameManagerBase.h"
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/SceneInstance.h"
#include "minigames/orb/SceneSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Graphic.h"

namespace Minigame_Knives {

using Minigame_Orb::SceneInstance;
// Target templates of one tier.
using ObjectList = Minigame_Orb::ObjectList;

inline constexpr int kShieldPowerupId = 40;
inline constexpr int kTimeslowPowerupId = 41;
inline constexpr int kDamagePowerupId = 42;

class MinigameManager : public Minigame::MinigameManagerBase {
 public:
  static MinigameManager* Instance();

  bool IsGameOver = false;
  bool IsGamePaused = false;

  // The type is set in the constructor, so it is already in place when Awake and Start run.
  MinigameManager() { _minigameType = MinigameType::KNIVES; }
  void Awake() override;
  // Starting the component only reaches InitGame; StartGame is handed to the run's panels as a
  // callback and is a separate step.
  void Start() override { InitGame(); }
  void Update() override;

  void InitGame();
  void StartGame();
  void GameOver();
  void RestartGame();
  void EndGame();
  void ExitMinigame();
  // Changes the flag and nothing else; the time scale is not touched here, so game code has to
  // read IsGamePaused itself.
  void PauseGame(bool paused) { IsGamePaused = paused; }
  void UpdateScore(int score) { RunScore(score); }

  // A time slow that ran out while something held the time at 0: the game
  // goes on at 1 once the hold lets go, not at the slowed scale it kept.
  void RestoreTimeAfterHold() { restoreAfterHold_ = true; }

 private:
  // Raised through RestoreTimeAfterHold. Callers can ask for the restore, but no public method
  // takes the request back.
  bool restoreAfterHold_ = false;
};

class LevelManager : public SceneInstance<LevelManager> {
 public:
  // The scene builder sets shieldObject and the two holders; the shield starts inactive, so this
  // reference is the way to reach it.
  engine::Ref<engine::SceneObject> shieldObject, crossbowObject, weaponHolder, weaponObj, targetHolder, targetObj;
  std::string weaponTemplate;
  // The index is the tier, and each entry holds the template names of that tier's targets. A tier
  // that no target uses is an empty list.
  std::vector<ObjectList> targetTemplates;
  int targetDifficulty = 0;
  int currentHits = 0;
  int targetHits = 0;
  int playerScore = 0;
  int playerLives = 0;
  engine::Ref<scene3d::ParticleSystem> shootParticle;

  void Init();
  void SpawnTarget();
  void SpawnWeapon();
  void Clear();
  void BttnShootClick();
  void TargetHit();
  void TargetMiss();
};

class Target : public engine::Component, public physics::ITriggerHandler2D {
 public:
  std::vector<std::string> targetSpriteList;
  // The template builder overwrites these defaults from the target's spec. A target that swings by
  // animation has a rotationSpeed of 0 and a non-empty animName.
  int targetHits = 10;
  float rotationSpeed = 0.0f;
  std::string animName;
  engine::Ref<scene3d::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::SceneObject> _origin;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(physics::Collider2D& other) override;
  void Show();
  void ShowFast();
  void Hide();

 private:
  engine::Routine Rotate();
  void SlideIn(float fromX, float duration);
};

class ShootWeapon : public engine::Component, public physics::ITriggerHandler2D {
 public:
  glm::vec2 throwForce{0.0f, 20.0f};
  // The pair to watch with the collider: a new weapon starts active while its collider is built
  // disabled.
  bool isActive = true;
  std::vector<std::string> weaponSpriteList;
  engine::Ref<scene3d::ParticleSystem> hitParticle;
  engine::Ref<physics::Rigidbody2D> _rigidbody;
  engine::Ref<physics::Collider2D> _collider;
  engine::Ref<scene3d::SpriteRenderer> _spriteRenderer;

  void Awake() override;
  void Start() override;
  // False when the throw was refused.
  bool Shoot();
  void OnTriggerEnter2D(physics::Collider2D& other) override;
};

// Slides between two local x positions, with its own travel and rest time for each side. As x is
// local, the parent's rotation decides the direction in the world; under a turned rim pivot it
// follows the target's edge.
class MoveObstacleHorizontal : public engine::Component {
 public:
  std::vector<std::string> spriteList;
  float xPosRight = 1.0f, rightDuration = 1.0f, rightRestDuration = 0.0f;
  float xPosLeft = -1.0f, leftDuration = 1.0f, leftRestDuration = 0.0f;
  float restDuration = 0.0f;
  int moveDirection = 1;

  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine Move();
};

class CameraScaler : public engine::Component {
 public:
  bool maintainWidth = true;
  int adaptPosition = 1;
  float defaultWidth = 0.0f, defaultHeight = 0.0f;
  glm::vec3 CameraPos{0.0f};

  void Start() override;
  // The fit for an aspect ratio (width / height), from CameraPos.
  void Fit(float aspect);
};

// Left over from an earlier design: reads the saved level and experience
// into a label and a bar; nothing adds experience.
class LevelProgress : public engine::Component {
 public:
  engine::Ref<ui::Text> levelText;
  engine::Ref<ui::Image> fill;
  void Start() override;
  void AddXP(int xp);
};

class GameplayPanel : public SceneInstance<GameplayPanel> {
 public:
  engine::Ref<Minigame::MinigamePowerupBox> shieldPowerupBox, timeslowPowerupBox, damagePowerupBox;
  bool IsShieldActive = false, IsTimeslowActive = false, IsDoubleDamageActive = false;
  engine::Ref<ui::Text> targetLabel;
  // Filled from left to right, so index 0 is the leftmost heart.
  std::vector<engine::Ref<ui::Image>> heartList;

  void OnEnable() override;
  void UpdateLives();
  void UpdateProgress(int hits, int targetHits);
  void ShieldPowerupClicked();
  void TimeslowPowerupClicked();
  void DamagePowerupClicked();
  void StopShield();
  void StopTimeslow();
  void StopDoubleDamage();
  void StopPowerups();
};

// Wraps the scene instance in the shared sound base, so one object offers both the music and these
// clips. The strings are clip names that the scene builder assigns after adding the component.
class SoundManager : public Minigame_Orb::SceneSounds<SceneInstance<SoundManager>> {
 public:
  std::string weaponShoot, weaponHitTarget, usePowerup;
  void WeaponShoot() { Play(weaponShoot); }
  void WeaponHitTarget() { Play(weaponHitTarget); }
  void UsePowerup() { Play(usePowerup); }
};

}  // namespace Minigame_Knives
