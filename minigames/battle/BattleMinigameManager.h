#pragma once
// The battle's scene manager and HUD: entry, team selection, the fight, and
// the summary in its battle form (a win flag, no score); the attack-order
// icons; the battle's sounds.
#include <string>
#include <vector>

#include "foundation/Controller.h"
#include "minigames/framework/MinigameManagerBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

class Dedu;

namespace Minigame_Battle {

class BattleDino;
class DinoSelectionPanel;

class MinigameManager : public Minigame::MinigameManagerBase {
 public:
  static MinigameManager* Instance();
  static constexpr const char* TAG = "[BattleManager] ";

  engine::Ref<engine::SceneObject> gameplayPanel;
  engine::Ref<DinoSelectionPanel> dinoSelectionPanel;
  // The arena's template (three player and three enemy units) and its live copy.
  std::string battleDinosTemplate;
  engine::Ref<engine::SceneObject> battleDinos;

  MinigameManager() { _minigameType = MinigameType::BATTLE; }
  void Awake() override;
  void Start() override { InitGame(); }

  void InitGame();
  void StartDinoSelection();
  void StartGame();
  void GameOver();
  void EndGame();
  void SimulateGame(bool playerWin);
  void ExitMinigame();

 private:
  // Own dinos of team slots 0..2 (borrowed cards have none).
  std::vector<Dedu*> OwnDinos() const;
  void CloseBattle();
  void GiveExperience(bool win);
  bool battleRunning_ = false;
};

// One attack-order icon.
class BattleDinoOrder : public engine::Component {
 public:
  engine::Ref<BattleDino> _battleDino;
  engine::Ref<ui::Image> dinoAvatarImage;
  engine::Ref<ui::Text> dinoNumberLabel;
  engine::Ref<engine::SceneObject> currentBorder, currentIcon;

  void Init(BattleDino* unit);
  void SetCurrent(bool current);
  bool IsCurrent() const;
};

class GameplayPanel : public Controller<GameplayPanel> {
 public:
  std::vector<engine::Ref<BattleDinoOrder>> attackOrderList;
  void RefreshAttackOrder();
};

class SoundManager : public engine::Component {
 public:
  static SoundManager* Instance();
  engine::Ref<audio::AudioSource> audioSource, loopAudioSource;
  std::string attack, hit, criticalHit, dodge, defendSuccess, defendFail, die, run, collectPowerup;
  bool soundEnabled = true, musicEnabled = true;

  void Awake() override;
  void Start() override;
  void PlayBackground();
  void PauseBackground();
  void StopBackground();
  void PlayShot(const std::string& clip);

  void Attack() { PlayShot(attack); }
  void Hit() { PlayShot(hit); }
  void CriticalHit() { PlayShot(criticalHit); }
  void Dodge() { PlayShot(dodge); }
  void DefendSuccess() { PlayShot(defendSuccess); }
  void DefendFail() { PlayShot(defendFail); }
  void Die() { PlayShot(die); }
  void Run() { PlayShot(run); }
  void CollectPowerup() { PlayShot(collectPowerup); }
};

}  // namespace Minigame_Battle
