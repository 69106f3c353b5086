#pragma once
// The match game's rules singleton as far as the board needs it: the game
// state, moves, score, the groups of the last frame and the hand-over from
// the board (taps, destroyed sprites, the end of a move).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/match/BonusMatchesSettings.h"
#include "minigames/match/BoostType.h"
#include "minigames/match/Level.h"
#include "minigames/match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scene3d/AnimationCurve.h"
#include "platform/ui/Graphic.h"

namespace Minigame {
class MinigameGameplayPanel;
}

namespace Minigame_Match::Scripts::Items {
class Item;
}
namespace Minigame_Match::Scripts::LevelHandle {
class Field;
class TargetObject;
}  // namespace Minigame_Match::Scripts::LevelHandle

namespace Minigame_Match::Scripts {

struct Matches {
  std::vector<engine::Ref<Items::Item>> items;
};

class LevelManager : public engine::Component {
 public:
  static engine::Ref<LevelManager> Instance;
  static int levelNumber;

  engine::Ref<Minigame::MinigameGameplayPanel> minigameGameplayPanel;
  int movesLeft = 0;
  engine::Ref<ui::Text> movesLeftLabel;
  int playerScore = 0;
  std::vector<std::string> levels;
  std::vector<std::vector<int>> _levels;
  int _levelDifficulty = 0;
  scene3d::AnimationCurve fallingCurve = scene3d::AnimationCurve::Linear(0, 0, 1, 0);
  std::vector<Boosts::BoostType> boostTypes;
  std::vector<Boosts::BoostType> boostTypesGame;
  int maxColors = 4;
  std::vector<Items::Item*> matchedSquares;  // scratch of one group search
  std::vector<engine::Ref<Items::Item>> destroyingBonusesList;
  std::vector<Matches> matches;
  float speed = 20;
  std::shared_ptr<const Scriptables::BonusMatchesSettings> bonusMatch;
  int moveCounter = 0;
  std::shared_ptr<const LevelHandle::Level> level;
  engine::Ref<LevelHandle::Field> field;
  engine::Ref<engine::SceneObject> regenText;
  std::vector<engine::Ref<LevelHandle::TargetObject>> targetObjects;
  glm::vec3 lastTouchPosition{0};
  int moveAfterCounter = 0;
  bool bonusAppearAnimate = false;

  static engine::Event<GameState> OnGamestateChanged;
  static engine::Event<> OnStartMove;
  static engine::Event<> OnAfterMove;
  static engine::Event<Items::Item*> OnItemTouched;
  static engine::Event<std::string, glm::vec2, Items::Item*, std::function<void(bool)>> OnDestroySprite;

  GameState GetGameState() const { return gameState_; }
  // Every assignment raises OnGamestateChanged, also without a change.
  void SetGameState(GameState state);

  // The tap entry of a piece, and of a piece collected on the bottom row
  // (`fromBottomRow`), which never takes a waiting boost: the player aimed
  // it at a piece of their own choosing.
  void ActivateItem(Items::Item* itemMatching, bool fromBottomRow = false);
  // Records matchedSquares as a group unless one of its pieces already is in one.
  void AddMatches();
  void ClearMatches();
  void CheckMovesAndTargets();
  void FinishDestroy();
  void UpdateMovesAndScore();
  void DestroySpriteEvent(const std::string& sprite, glm::vec2 position, Items::Item* item,
                          std::function<void(bool)> callback);
  void UpdateTargets();
  // Chooses a level of the current tier and builds it; the camera's entry
  // makes it playable.
  void InitNewLevel();
  // False (logged) when the level asset is missing or refused.
  bool LoadLevel(int num);
  void ShowScorePop(int score, glm::vec3 position);
  // The game-over panel's restart: the restart moves on the same board.
  void RestartGame();
  // Tiers left after the parse dropped what was not a level; empty: nothing to play.
  bool HasLevels() const;
  // Move routines under way (a last move still landing holds the game over).
  int movesRunning = 0;
  // The group holding the piece in this frame's matches, or none.
  const Matches* FindMatches(const Items::Item* item) const;

  void Awake() override;
  void OnDestroy() override;

  uint64_t matchesGeneration = 1;

 private:
  engine::Routine RegenLevelRoutine();
  engine::Routine MoveRoutine(engine::Ref<Items::Item> item);
  void CompleteLevelEntry();
  std::vector<engine::RoutineHandle> moveRoutines_;
  GameState gameState_ = GameState::PrepareLevel;
};

}  // namespace Minigame_Match::Scripts
