#pragma once
// The match board: cells addressed (x, y) with y = 0 the top row, flat index
// x + y * size.x. It builds itself from a Level, finds the groups once per
// frame while playing, lets pieces fall and refills every 0.1 s, and asks
// for a regeneration when no move is left.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/match/Level.h"
#include "minigames/match/MatchTypes.h"
#include "minigames/match/TargetSprite.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"

namespace Minigame_Match::Scripts::Items {
class Item;
class OverlapItem;
class BonusItem;
}  // namespace Minigame_Match::Scripts::Items

namespace Minigame_Match::Scripts::LevelHandle {

class Square;

class Field : public engine::Component {
 public:
  static engine::Ref<Field> Instance;

  Vector2Int size;
  std::vector<engine::Ref<Square>> squares;
  std::vector<engine::Ref<Items::Item>> items;
  std::vector<engine::Ref<Items::OverlapItem>> overlapItems;
  engine::Ref<engine::SceneObject> fieldPivot;
  std::string squareTemplate = "Templates/Square";
  ui::Rect worldRect;
  glm::vec2 sqSize{1, 1};
  static constexpr std::array<Vector2Int, 4> around{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  std::shared_ptr<const Level> level;
  std::vector<TargetSprite> targets;
  engine::Ref<engine::SceneObject> outline1, outline2, outline3;
  std::vector<engine::Ref<engine::SceneObject>> blockColumn;

  void LoadLevel(std::shared_ptr<const Level> level);
  void ClearLevel();
  void CheckMatches(int matchAmount);
  void FallAndGenerateItems();
  Items::Item* GetItem(int x, int y) const;
  Items::Item* GetItem(Vector2Int p) const { return GetItem(p.x, p.y); }
  Square* GetSquare(int x, int y, bool notNull = false) const;
  Square* GetSquare(Vector2Int p, bool notNull = false) const { return GetSquare(p.x, p.y, notNull); }
  bool IsInsideField(Vector2Int p) const { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; }
  glm::vec2 GetWorldPosition(Vector2Int p) const;
  std::vector<Items::Item*> GetItemsAround(Vector2Int p, int radius) const;
  std::array<Items::Item*, 4> GetItemsCross(const Items::Item& item) const;
  std::vector<Items::Item*> GetRow(int y) const;
  std::vector<Items::Item*> GetColumn(int x) const;
  Items::Item* CreateItem(const std::string& name, int index, Vector2Int pos, bool fall = false, int verticalIndex = 0);
  Items::OverlapItem* CreateOverlapItem(Items::Item* item, const std::string& name);
  void DeleteItem(Items::Item* item);
  glm::vec2 GetCenter();
  // The colours of the 5 x 5 square around the piece that occur more than
  // once, most frequent first, at most maxColors - 2 of them.
  std::vector<int> GetExceptColors(const Items::Item& piece) const;
  // Writes the piece into every cell it covers from pos; whatever was there
  // goes back to the pool.
  void FillItemsArray(Items::Item* item, Vector2Int pos, bool returnToPool);
  // The anchor of a piece: its cell's, or the average over a bigger piece's cells.
  glm::vec2 ItemAnchor(const Items::Item& item) const;
  int Index(Vector2Int p) const { return p.x + p.y * size.x; }
  bool IsColumnBlocked(int x) const;
  bool AnyFalling() const;

  // The bonuses' work on the board (FieldBonus.cpp).
  void DestroyAround(Items::BonusItem* bomb);
  void DestroyBombBomb(glm::vec3 pos, Items::BonusItem* first, Items::BonusItem* second, std::function<void()> callback);
  void DestroyBombRocket(Items::BonusItem* first, Items::BonusItem* second, std::function<void()> callback);
  // The animated form: the pair meets, then the bomb-and-rocket effect sweeps.
  void DestroyBombRocket(Items::BonusItem* first, Items::BonusItem* second, std::function<void()> callback, float time);
  void DestroyRocketRocket(Items::BonusItem* first, Items::BonusItem* second, std::function<void()> callback);
  engine::Routine DestroyPinWheel(engine::Ref<Items::BonusItem> pinwheel, engine::Ref<Items::BonusItem> second,
                                  std::function<void()> callback);
  // The bomb-and-rocket combination: the second flies onto the first in
  // `time`, both leave the board, then the effect does the destruction.
  engine::Routine AnimateBombRocket(engine::Ref<Items::BonusItem> first, engine::Ref<Items::BonusItem> second,
                                    std::function<void()> callback, float time);
  // The end of a pinwheel: its partner and itself leave, the bonuses it made
  // go off 0.5 s apart, then the total is shown and the callback runs.
  void PinwheelEffectFinish(std::function<void()> callback, std::vector<engine::Ref<Items::Item>> bonuses, int total,
                            engine::Ref<Items::BonusItem> pinwheel, engine::Ref<Items::BonusItem> second);
  engine::Routine PinwheelEffect(std::function<void()> callback, std::vector<engine::Ref<Items::Item>> bonuses,
                                 int total, engine::Ref<Items::BonusItem> pinwheel, engine::Ref<Items::BonusItem> second);
  // Pieces of the three columns / rows around p, each inside the board, once each.
  std::vector<Items::Item*> GetDoubleRocketLaunchHorizontal(Vector2Int p) const;
  std::vector<Items::Item*> GetDoubleRocketLaunchVertical(Vector2Int p) const;
  void ShakeCamera();

  // Board routines, each started by LoadLevel.
  engine::Routine RareUpdate();
  engine::Routine CheckNoMatch();
  engine::Routine CorrectMatches();
  // The no-move condition.
  bool NoMatchCondition() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Confirmations of the last no-move test run (read by tests).
  int noMatchConfirmations = 0;

 private:
  void CreateSquares();
  void CenterBoard();
  void GenItems(bool fall);
  void PreCreateItems();
  void RemoveUnderFixed();
  void CreateArrows();
  void PrepareFallItems();
  int GetBottomEmptySquare(int x) const;
  void RecolourRefill(Items::Item* item);
  engine::Routine PutBackLater(engine::Ref<Items::Item> item, float delay);
  friend class Items::Item;
  // Pieces off the board waiting for a delayed return to the pool.
  std::vector<engine::Ref<Items::Item>> pendingPutBack_;
  bool registered_ = false;
  uint64_t searchStamp_ = 0;
};

}  // namespace Minigame_Match::Scripts::LevelHandle
