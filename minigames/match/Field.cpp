/*
 * Holds the match board as three parallel arrays, squares, items and overlapItems, indexed by x +
 * y * size.x with row 0 at the top. LoadLevel clears the old board, builds and centres the
 * squares, fills them with pieces and starts the routines. From then on Update regroups the pieces
 * while the game is playing, RareUpdate drops pieces and refills the gaps about every tenth of a
 * second, and CheckNoMatch asks for a new board when no move is left. Pieces and overlays are
 * borrowed from the pooler and must go back to it, while squares are created and destroyed with
 * the level. ClearLevel has to stop the routines before it empties the arrays they index.
 */
#include "minigames/match/Field.h"

#include <algorithm>

#include <fmt/format.h>

#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/Square.h"
#include "minigames/match/Targets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStep.h"
#include "platform/engine/Log.h"
#include "platform/engine/TagCount.h"

namespace Minigame_Match::Scripts::LevelHandle {

using Items::Item;
using Items::OverlapItem;

engine::Ref<Field> Field::Instance;

namespace {
LevelManager* Manager() { return LevelManager::Instance.get(); }
Pool::ObjectPooler* Pooler() { return Pool::ObjectPooler::Instance.get(); }
// Without a pooler the object is only switched off, which is enough for the activeSelf tests below
// to treat it as gone.
void PutBack(engine::SceneObject& o) {
  if (Pooler()) Pooler()->PutBack(&o);
  else o.SetActive(false);
}
}  // namespace

// The first live field keeps Instance. A second one destroys its own object and returns before
// registered_ is set, so its OnDestroy leaves Instance alone.
void Field::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  registered_ = true;
}

void Field::OnDestroy() {
  if (registered_ && Instance.get() == this) Instance.reset();
}

void Field::Update() {
  LevelManager* lm = Manager();
  if (!lm || lm->GetGameState() != GameState::Playing) return;
  // The groups are rebuilt before moves and targets are checked, so that check works on the
  // current board.
  CheckMatches(2);
  lm->CheckMovesAndTargets();
}

// ---------------------------------------------------------------- queries

Item* Field::GetItem(int x, int y) const {
  // Null means either a cell off the board or an empty one; callers cannot tell the two apart.
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return nullptr;
  size_t i = static_cast<size_t>(x + y * size.x);
  // ClearLevel empties the array but leaves size as it was, so a cell within size can still lie
  // past the end here.
  return i < items.size() ? items[i].get() : nullptr;
}

// With notNull an outside cell is clamped to the nearest edge: on a 9 by 9 board (-1, 12) becomes
// (0, 8). The result can still be null when no squares exist.
Square* Field::GetSquare(int x, int y, bool notNull) const {
  if (size.x <= 0 || size.y <= 0) return nullptr;
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) {
    if (!notNull) return nullptr;
    x = std::clamp(x, 0, size.x - 1);
    y = std::clamp(y, 0, size.y - 1);
  }
  size_t i = static_cast<size_t>(x + y * size.x);
  return i < squares.size() ? squares[i].get() : nullptr;
}

glm::vec2 Field::GetWorldPosition(Vector2Int p) const {
  Square* sq = GetSquare(p, true);
  return sq ? sq->Anchor() : glm::vec2(0);
}

// Averages the anchors of the cells that hold the piece, so a two-cell piece over anchors at x 1
// and 2 sits at 1.5. The piece must already be in the array; otherwise the anchor of its own pos
// is used.
glm::vec2 Field::ItemAnchor(const Item& item) const {
  glm::vec2 sum(0);
  int n = 0;
  for (int dy = 0; dy < std::max(1, item.size.y); ++dy)
    for (int dx = 0; dx < std::max(1, item.size.x); ++dx) {
      Vector2Int c{item.pos.x + dx, item.pos.y + dy};
      if (!IsInsideField(c) || items[Index(c)] != &item) continue;
      if (Square* sq = squares[Index(c)].get()) {
        sum += sq->Anchor();
        ++n;
      }
    }
  return n > 0 ? sum / static_cast<float>(n) : GetWorldPosition(item.pos);
}

// Covers a square of side 2 * radius + 1 including the centre, so radius 2 gives at most 25
// entries. A piece of several cells is listed once for each of its cells in range.
std::vector<Item*> Field::GetItemsAround(Vector2Int p, int radius) const {
  std::vector<Item*> out;
  for (int x = p.x - radius; x <= p.x + radius; ++x)
    for (int y = p.y - radius; y <= p.y + radius; ++y)
      if (Item* it = GetItem(x, y)) out.push_back(it);
  return out;
}

// Entry k answers to around[k] and stays null where nothing is found. Only neighbours of the
// piece's own pos are looked at, even for a larger piece, and an overlay counts only where its
// cell holds no piece.
std::array<Item*, 4> Field::GetItemsCross(const Item& item) const {
  std::array<Item*, 4> out{};
  for (size_t k = 0; k < around.size(); ++k) {
    Vector2Int c{item.pos.x + around[k].x, item.pos.y + around[k].y};
    if (!IsInsideField(c)) continue;
    size_t i = static_cast<size_t>(Index(c));
    if (i >= items.size()) continue;
    if (Item* it = items[i].get()) {
      out[k] = it;
    } else if (OverlapItem* o = overlapItems[i].get(); o && o->gameObject().activeSelf()) {
      out[k] = o;
    }
  }
  return out;
}

// Goes by the piece's own pos, not by the cell: a piece two rows high is found only under its pos
// row, and is listed once for each cell it holds.
std::vector<Item*> Field::GetRow(int y) const {
  std::vector<Item*> out;
  for (size_t i = 0; i < items.size(); ++i)
    if (Item* it = items[i].get(); it && it->pos.y == y) out.push_back(it);
  return out;
}

std::vector<Item*> Field::GetColumn(int x) const {
  std::vector<Item*> out;
  for (size_t i = 0; i < items.size(); ++i)
    if (Item* it = items[i].get(); it && it->pos.x == x) out.push_back(it);
  return out;
}

// A column without a blocker object, or outside the board, counts as open; a blocker hidden
// through its parent does not block either.
bool Field::IsColumnBlocked(int x) const {
  if (x < 0 || static_cast<size_t>(x) >= blockColumn.size()) return false;
  engine::SceneObject* b = blockColumn[x].get();
  return b && b->activeInHierarchy();
}

bool Field::AnyFalling() const {
  for (auto& r : items)
    if (Item* it = r.get(); it && it->falling) return true;
  return false;
}

// Also refreshes worldRect, the anchors' bounds widened by half a square: anchors from 0 to 4 with
// squares 1 wide give -0.5 to 4.5. Without squares the rectangle is empty.
glm::vec2 Field::GetCenter() {
  bool any = false;
  glm::vec2 mn(0), mx(0);
  for (auto& r : squares) {
    Square* sq = r.get();
    if (!sq) continue;
    glm::vec2 a = sq->Anchor();
    // The first anchor seeds both corners; starting from zero would pull the origin into the
    // bounds.
    if (!any) mn = mx = a;
    mn = glm::min(mn, a);
    mx = glm::max(mx, a);
    any = true;
  }
  worldRect = any ? ui::Rect::MinMax(mn - sqSize * 0.5f, mx + sqSize * 0.5f) : ui::Rect{};
  return worldRect.center();
}

// Lists the colours a new piece should avoid, the most crowded first, from the pieces within two
// cells. The piece itself is counted too if it is already in the array.
std::vector<int> Field::GetExceptColors(const Item& piece) const {
  LevelManager* lm = Manager();
  int maxColors = lm ? lm->maxColors : Items::kPieceColorsDefault;
  std::vector<std::pair<int, int>> counts;  // colour, count in first-seen order
  for (Item* it : GetItemsAround(piece.pos, 2)) {
    int c = it->Color();
    auto found = std::find_if(counts.begin(), counts.end(), [c](auto& e) { return e.first == c; });
    if (found == counts.end()) counts.push_back({c, 1});
    else ++found->second;
  }
  // A colour seen once is no crowd. With five colours and counts of 4, 3, 2 and 1, the last is
  // dropped here and the other three are returned.
  std::erase_if(counts, [](auto& e) { return e.second <= 1; });
  std::stable_sort(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second > b.second; });
  std::vector<int> out;
  // The cap of maxColors - 2 leaves at least two colours to choose from; with two colours or fewer
  // nothing is excluded.
  for (size_t i = 0; i < counts.size() && static_cast<int>(i) < maxColors - 2; ++i) out.push_back(counts[i].first);
  return out;
}

// ---------------------------------------------------------------- pieces in cells

void Field::FillItemsArray(Item* item, Vector2Int pos, bool returnToPool) {
  // Writes the piece into each cell it covers, a size of 0 counting as 1, and skips cells off the
  // board. Cells it held at an earlier position are not cleared here.
  for (int dy = 0; dy < std::max(1, item->size.y); ++dy)
    for (int dx = 0; dx < std::max(1, item->size.x); ++dx) {
      Vector2Int c{pos.x + dx, pos.y + dy};
      if (!IsInsideField(c)) continue;
      Item* old = items[Index(c)].get();
      if (old && old != item) {
        // A piece that is overwritten leaves every cell it held.
        for (auto& slot : items)
          if (slot == old) slot.reset();
        // Without returnToPool the displaced piece stays active but is no longer in the array, so
        // the caller has to deal with it.
        if (returnToPool) PutBack(old->gameObject());
      }
      items[Index(c)] = item;
    }
}

// Works from the piece's current pos, so it must run before pos changes. It only frees the cells;
// returning the object is left to the caller.
void Field::DeleteItem(Item* item) {
  if (!item) return;
  // Only the cells that still hold this piece: a piece that moved in while a
  // delayed return waited keeps its place.
  for (int dy = 0; dy < std::max(1, item->size.y); ++dy)
    for (int dx = 0; dx < std::max(1, item->size.x); ++dx) {
      Vector2Int c{item->pos.x + dx, item->pos.y + dy};
      if (IsInsideField(c) && items[Index(c)] == item) items[Index(c)].reset();
    }
}

Item* Field::CreateItem(const std::string& name, int index, Vector2Int pos, bool fall, int verticalIndex) {
  if (index < 0 || static_cast<size_t>(index) >= squares.size()) return nullptr;
  Square* sq = squares[index].get();
  // A square of type None is a hole in the board and never receives a piece.
  if (!sq || sq->type == Items::BlocksTypes::None) return nullptr;
  engine::SceneObject* obj = Pooler() ? Pooler()->GetPooledObject(name, this, true) : nullptr;
  Item* item = obj ? obj->GetComponent<Item>() : nullptr;
  if (!item) {
    // An object that came without an Item component is handed back, or it would stay active with
    // nothing tracking it.
    if (obj) PutBack(*obj);
    engine::Log::Error(name + " not found in pool");
    return nullptr;
  }
  item->pos = pos;
  item->index = index;
  // The cells are filled before the anchor is taken, because ItemAnchor only counts cells that
  // already hold the piece. Whatever was there goes back to the pool.
  FillItemsArray(item, pos, true);
  glm::vec2 anchor = ItemAnchor(*item);
  item->transform().SetPosition({anchor.x, anchor.y, 0});
  std::string layerName = item->sortingGroup ? item->sortingGroup->sortingLayerName : "Default";
  // The order drops by one for each row down: 20 in row 0, 12 in row 8.
  item->SetLayer(20 - pos.y, layerName);
  if (fall) {
    // A falling piece starts above the board, one square higher for each verticalIndex, so refills
    // of one column do not overlap. With a top of 5 and squares 1 high they start at 5.4, 6.4 and
    // 7.4.
    item->transform().SetPosition({anchor.x, worldRect.yMax() * 1.08f + sq->size.y * verticalIndex, 0});
    item->MoveTo();
  }
  return item;
}

OverlapItem* Field::CreateOverlapItem(Item* item, const std::string& name) {
  if (!item || !Pooler()) return nullptr;
  engine::SceneObject* obj = Pooler()->GetPooledObject(name, this, true);
  auto* overlay = obj ? obj->GetComponent<OverlapItem>() : nullptr;
  if (!overlay) {
    if (obj) PutBack(*obj);
    engine::Log::Error(name + " not found in pool");
    return nullptr;
  }
  // The overlay is recorded both by cell and on its square. Both use item->index, which CreateItem
  // must have set.
  overlapItems[item->index] = overlay;
  if (Square* sq = squares[item->index].get()) sq->overlapItem = overlay;
  // The overlay decides whether the piece beneath it can be touched.
  item->touchable = overlay->canBeTouch;
  overlay->index = item->index;
  overlay->pos = item->pos;
  overlay->transform().SetPosition(item->transform().position());
  int below = item->sortingGroup ? item->sortingGroup->sortingOrder : 0;
  std::string layerName = item->sortingGroup ? item->sortingGroup->sortingLayerName : "Default";
  // Set relative to the piece it covers: a piece at order 15 with a layerMultiplicator of 3 gives
  // 112.
  overlay->SetLayer(below + 100 - overlay->layerMultiplicator, layerName);
  return overlay;
}

// ---------------------------------------------------------------- level load

void Field::ClearLevel() {
  StopAllRoutines();
  // Their delayed returns stopped with the routines: return them now.
  for (auto& r : pendingPutBack_)
    if (Item* it = r.get(); it && it->gameObject().activeSelf()) {
      it->transform().SetPosition({-2000, 0, 0});
      PutBack(it->gameObject());
    }
  pendingPutBack_.clear();
  // The activeSelf test relies on PutBack leaving an object inactive: it skips pieces returned
  // just above and pieces met again through another of their cells.
  for (auto& r : items)
    if (Item* it = r.get(); it && it->gameObject().activeSelf()) PutBack(it->gameObject());
  for (auto& r : overlapItems)
    if (OverlapItem* o = r.get(); o && o->gameObject().activeSelf()) PutBack(o->gameObject());
  items.clear();
  overlapItems.clear();
  targets.clear();
  worldRect = {};
  for (auto& r : squares)
    if (Square* sq = r.get()) engine::Destroy(&sq->gameObject());
  squares.clear();
}

// A null level leaves the board cleared with no routines running.
void Field::LoadLevel(std::shared_ptr<const Level> newLevel) {
  ClearLevel();
  level = std::move(newLevel);
  if (!level) return;
  size = level->size;
  blockColumn.assign(static_cast<size_t>(std::max(0, size.x)), {});
  targets = DeriveTargets(*level);
  CreateSquares();
  // The board is centred before any piece is made, since pieces are placed at the squares'
  // anchors.
  CenterBoard();
  // Each open cell first gets a generated piece; the level's own pieces then replace some of them,
  // and overlay blocks need one to lie on.
  GenItems(false);
  PreCreateItems();
  RemoveUnderFixed();
  StartRoutine(CorrectMatches());
  CreateArrows();
  // Update does no grouping until play begins, so the first groups are made here.
  CheckMatches(2);
  StartRoutine(RareUpdate());
  StartRoutine(CheckNoMatch());
}

void Field::CreateSquares() {
  size_t n = static_cast<size_t>(size.x * size.y);
  squares.assign(n, {});
  items.assign(n, {});
  overlapItems.assign(n, {});
  engine::Engine& e = engine::Engine::Get();
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      engine::SceneObject* obj = e.HasTemplate(squareTemplate) ? e.Instantiate(squareTemplate, &gameObject())
                                                               : engine::SceneObject::Create("Square", &gameObject());
      Square* sq = obj->GetComponent<Square>();
      if (!sq) sq = obj->AddComponent<Square>();
      obj->SetName(fmt::format("Square_{}_{}", x, y));
      sq->pos = {x, y};
      const LevelBlock* block = level->BlockAt(x, y);
      // A cell the level does not describe becomes a hole.
      sq->type = block ? block->type : Items::BlocksTypes::None;
      // Rows run downwards. The layout is half a square off centre: four columns of width 1 lie at
      // -2, -1, 0 and 1, and CenterBoard takes out the remaining offset.
      obj->transform().SetLocalPosition(
          {sq->size.x * (x - size.x * 0.5f), sq->size.y * (size.y * 0.5f - y), 0});
      // Fixed from the world height at this moment, so a later move of the board has to be added
      // to it.
      sq->pivotY = obj->transform().position().y + sq->offsetBase * y;
      // The last square's size is kept, and GetCenter uses it for the whole board's margin.
      sqSize = sq->size;
      squares[Index({x, y})] = sq;
    }
}

void Field::CenterBoard() {
  glm::vec2 centre = GetCenter();
  glm::vec3 pivot = fieldPivot ? fieldPivot->transform().position() : transform().position();
  glm::vec2 shift = glm::vec2(pivot) - centre;
  glm::vec3 p = transform().position();
  transform().SetPosition({p.x + shift.x, p.y + shift.y, p.z + pivot.z});
  // The anchors' heights were fixed before the move: they move with the board,
  // or pieces would sit away from their cells.
  for (auto& r : squares)
    if (Square* sq = r.get()) sq->pivotY += shift.y;
  // Measured again so that worldRect describes the board where it now stands; the camera fits its
  // zoom to that rectangle.
  GetCenter();
}

void Field::GenItems(bool fall) {
  LevelManager* lm = Manager();
  for (int x = 0; x < size.x; ++x) {
    if (IsColumnBlocked(x)) continue;
    // Cells below a blocker are left empty, because the loop climbs from this row to the top.
    int bottom = GetBottomEmptySquare(x);
    int verticalIndex = 0;
    for (int y = bottom; y >= 0; --y) {
      int i = Index({x, y});
      if (items[i]) continue;
      Square* sq = squares[i].get();
      if (sq && sq->type != Items::BlocksTypes::None) {
        Item* made = CreateItem("Item", i, {x, y}, fall, verticalIndex);
        if (made && fall && lm && lm->GetGameState() == GameState::Playing) RecolourRefill(made);
      }
      // Counts holes as well as new pieces, but not occupied cells, which are skipped above. Two
      // refills next to each other get 0 and 1, the lower one first.
      ++verticalIndex;
    }
  }
}

void Field::RecolourRefill(Item* item) {
  // A new piece that lands on another is given a colour that does not grow
  // the crowd of colours around it.
  if (!GetItem(item->pos.x, item->pos.y + 1)) return;
  // Not checked for null here because GenItems, the caller, has done so.
  LevelManager* lm = Manager();
  item->Color(Items::ColorGenerator::GenColor(lm->maxColors, GetExceptColors(*item)));
}

// Finds the lowest row a refill may reach, scanning from the top. A blocking piece in row 3 gives
// 2, and in row 0 gives -1, so GenItems makes nothing; a blocking overlay in row 3 gives 3, as the
// cell under it may still be filled.
int Field::GetBottomEmptySquare(int x) const {
  for (int y = 0; y < size.y; ++y) {
    int i = Index({x, y});
    if (Item* it = items[i].get(); it && !it->canFallThrough) return y - 1;
    if (OverlapItem* o = overlapItems[i].get(); o && o->gameObject().activeSelf() && !o->canFallThrough) return y;
  }
  return size.y - 1;
}

void Field::PreCreateItems() {
  for (int x = 0; x < size.x; ++x)
    for (int y = size.y - 1; y >= 0; --y) {
      const LevelBlock* b = level->BlockAt(x, y);
      if (!b) continue;
      int i = Index({x, y});
      if (b->type == Items::BlocksTypes::Item) {
        Item* item = CreateItem(b->template_, i, {x, y});
        if (!item) continue;
        item->Color(b->color);
        // An unrotated block gets the identity explicitly, so a reused object does not depend on
        // the rotation it had before.
        item->Rotate(b->rotate ? glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)) : glm::quat(1, 0, 0, 0));
        // The mark keeps the piece from being removed by RemoveUnderFixed and from being
        // recoloured by CorrectMatches.
        item->premadeFromEditor = true;
        if (item->layeredBlock) {
          item->layeredBlock->SetColor(item->Color());
          item->layeredBlock->ResetLayers(b->layer);
        }
        if (!b->overlapBlockObject.empty()) CreateOverlapItem(item, b->overlapBlockObject);
      } else if (b->type == Items::BlocksTypes::Overlap) {
        // Covers the generated piece already in the cell; an empty cell gets no overlay.
        if (Item* under = items[i].get()) CreateOverlapItem(under, b->template_);
      }
    }
}

// Takes generated pieces out from under fixed ones in each column, while pieces placed by the
// level stay.
void Field::RemoveUnderFixed() {
  for (int x = 0; x < size.x; ++x) {
    bool blockerAbove = false;
    for (int y = 0; y < size.y; ++y) {
      Item* it = items[Index({x, y})].get();
      if (!it) continue;
      // Comparing pos with the cell returns a piece of several cells once only, at its own
      // position.
      if (blockerAbove && !it->premadeFromEditor && it->pos == Vector2Int{x, y}) PutBack(it->gameObject());
      if (it->fixedPosition || it->IsOverlapFixed()) blockerAbove = true;
    }
  }
  // A second pass empties the remaining cells of removed pieces, including cells in columns
  // already scanned.
  for (auto& r : items)
    if (Item* it = r.get(); it && !it->gameObject().activeSelf()) r.reset();
}

// Marks the lowest usable square of each column, and only if some piece is destroyed on the bottom
// row. With five rows and a hole in row 4, row 3 is marked.
void Field::CreateArrows() {
  bool any = false;
  for (auto& r : items)
    if (Item* it = r.get(); it && it->destroyOnBottomRow) any = true;
  if (!any) return;
  for (int x = 0; x < size.x; ++x)
    for (int y = size.y - 1; y >= 0; --y) {
      Square* sq = squares[Index({x, y})].get();
      if (sq && sq->type != Items::BlocksTypes::None) {
        sq->bottom = true;
        break;
      }
    }
}

// ---------------------------------------------------------------- groups

void Field::CheckMatches(int matchAmount) {
  LevelManager* lm = Manager();
  if (!lm) return;
  // The list is rebuilt from nothing, so afterwards it holds only groups of at least matchAmount
  // pieces.
  lm->ClearMatches();
  // A plain-coloured piece shares its group with every piece of exactly its
  // colour that the search met (the search reaches the same cells from any of
  // them), so their searches are not repeated. A group holding a piece of
  // several cells is searched piece by piece: such a piece sees only the
  // neighbours of its own cell, so reaching is not mutual there.
  uint64_t pass = ++searchStamp_;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      Item* it = items[Index({x, y})].get();
      if (!it || !it->matchable || it->falling) continue;
      int c = it->Color();
      // The stamp is new for each call, so results cached by an earlier call never match. In a
      // plain group of five the first piece is searched and the other four reuse its count of 5.
      if (c != Items::kAnyColor && it->cachePass == pass) {
        it->localMatches = it->cachedMatches;
        it->bonusNum = lm->bonusMatch ? lm->bonusMatch->BonusNumFor(it->localMatches) : 0;
        // Raised for reused results too, so these pieces also report their bonus number.
        it->OnMatch.Raise(it->bonusNum);
        continue;
      }
      int n = it->CheckMatches();
      if (c != Items::kAnyColor) {
        bool allSingle = true;
        for (Item* m : lm->matchedSquares) allSingle = allSingle && m->size.x <= 1 && m->size.y <= 1;
        if (allSingle)
          for (Item* m : lm->matchedSquares)
            if (m->Color() == c) {
              m->cachePass = pass;
              m->cachedMatches = n;
            }
      }
      // Pieces served from the cache have skipped this line, so a plain group is added once and
      // not once per piece.
      if (n >= matchAmount) lm->AddMatches();
    }
}

// ---------------------------------------------------------------- gravity and refill

void Field::FallAndGenerateItems() {
  // Falling comes first, so that cells vacated at the top can be refilled in the same call.
  PrepareFallItems();
  GenItems(true);
}

void Field::PrepareFallItems() {
  for (int x = 0; x < size.x; ++x) {
    if (IsColumnBlocked(x)) continue;
    // Goes from the bottom up, so a lower piece is asked to move before the one above it.
    for (int y = size.y - 1; y >= 0; --y) {
      Item* it = items[Index({x, y})].get();
      if (!it || it->pos != Vector2Int{x, y}) continue;
      if (it->fixedPosition || it->IsOverlapFixed()) continue;
      // A piece still on its way down holds up the rest of the column until a later call.
      if (it->falling) break;
      it->CheckBelow(x, y);
    }
  }
}

engine::Routine Field::RareUpdate() {
  co_await engine::Seconds{0.1};
  while (true) {
    // Gravity and refill pause while a bonus is appearing. If the manager is gone the wait ends at
    // once.
    co_await engine::While{[] { return Manager() && Manager()->bonusAppearAnimate; }};
    FallAndGenerateItems();
    co_await engine::Seconds{0.1};
  }
}

// True only during play, with no group in the manager's list and no bonus piece on the board,
// since a bonus counts as a remaining move. It relies on Update having refreshed the groups.
bool Field::NoMatchCondition() const {
  LevelManager* lm = Manager();
  if (!lm || !lm->matches.empty() || lm->GetGameState() != GameState::Playing) return false;
  for (auto& r : items)
    if (Item* it = r.get(); it && it->bonus) return false;
  return true;
}

engine::Routine Field::CheckNoMatch() {
  while (true) {
    co_await engine::Seconds{0.5};
    if (!NoMatchCondition()) continue;
    // Five confirmations in a row are needed, each at least half a second apart, so the board is
    // given up no sooner than 2.5 seconds after the first finding.
    noMatchConfirmations = 0;
    while (true) {
      co_await engine::Seconds{0.5};
      // Pieces in motion and animated targets are waited out, so that the condition is judged on a
      // settled board.
      co_await engine::While{[this] { return AnyFalling(); }};
      co_await engine::While{[] { return engine::TagCount::Count(kAnimatedTargetTag) > 0; }};
      if (!NoMatchCondition()) break;
      if (++noMatchConfirmations >= 5) {
        // The manager exists here: NoMatchCondition has just returned true with no wait in
        // between. The new state also makes that condition false, so the outer loop does not fire
        // again.
        Manager()->SetGameState(GameState::RegenLevel);
        break;
      }
    }
  }
}

engine::Routine Field::CorrectMatches() {
  // Breaks up groups that would make a bonus on the first tap: while the level
  // is being prepared, at most ten passes.
  for (int passNo = 0; passNo < 10; ++passNo) {
    co_await engine::NextFixedStep();
    LevelManager* lm = Manager();
    if (!lm || lm->GetGameState() != GameState::PrepareLevel || !lm->bonusMatch) co_return;
    std::optional<int> largest = lm->bonusMatch->NoBonusMaxMatches();
    if (!largest) co_return;
    // Collects only groups that are too large: if 4 is the largest without a bonus, groups of 5 or
    // more are listed.
    CheckMatches(*largest + 1);
    if (lm->matches.empty()) break;
    // Works on a copy, so recolouring does not depend on the manager's list staying unchanged.
    std::vector<Matches> groups = lm->matches;
    for (auto& g : groups)
      for (auto& ref : g.items) {
        Item* it = ref.get();
        if (!it || it->premadeFromEditor || it->colorComponent.empty() || !it->colorComponent.front()) continue;
        it->colorComponent.front()->RandomizeColor(GetExceptColors(*it));
      }
  }
  // The passes above listed only oversized groups, so the normal list from two pieces up is
  // restored.
  CheckMatches(2);
}

engine::Routine Field::PutBackLater(engine::Ref<Item> item, float delay) {
  // The entry lets ClearLevel finish the return if it stops this routine during the delay.
  pendingPutBack_.push_back(item);
  co_await engine::Seconds{delay};
  std::erase(pendingPutBack_, item);
  if (!item) co_return;
  item->transform().SetPosition({-2000, 0, 0});
  // The cells are freed before the object goes back, so the array does not keep a returned piece.
  // Moving the transform first does no harm, as DeleteItem goes by pos.
  DeleteItem(item.get());
  PutBack(item->gameObject());
}

}  // namespace Minigame_Match::Scripts::LevelHandle
