// What the bonuses do to the board: the bomb's square, the combinations'
// lines and squares, and the pinwheel's conversion of its colour.
#include <algorithm>

#include "minigames/match/CameraHandler.h"
#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/BonusItems.h"
#include "minigames/match/RocketEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::LevelHandle {

using Items::BonusItem;
using Items::Item;

namespace {
LevelManager* Manager() { return LevelManager::Instance.get(); }

// A piece larger than one cell turns up once for each cell it covers, so areas are gathered
// through this check: a 2 x 2 piece inside a blast is hit and scored once. Null entries are
// dropped.
void AddUnique(std::vector<engine::Ref<Item>>& out, Item* it) {
  if (!it) return;
  for (auto& r : out)
    if (r.get() == it) return;
  out.emplace_back(it);
}

// Starts the destruction of every piece the filter takes and returns their
// score. The list is taken as handles first: a destruction may set off a
// bonus that clears cells further on.
int DestroyAll(const std::vector<engine::Ref<Item>>& pieces, const std::function<bool(const Item*)>& take) {
  int sum = 0;
  for (auto& r : pieces) {
    Item* it = r.get();
    // Tested at the piece's own turn, not when the list was made: a piece that an earlier
    // destruction already put in the pool is inactive by now and adds nothing. The score is read
    // before the piece may be recycled.
    if (!it || !it->gameObject().activeSelf() || !take(it)) continue;
    sum += it->score;
    it->DestroyItemStart();
  }
  return sum;
}

void PopUp(int sum, glm::vec3 at) {
  if (LevelManager* lm = Manager()) lm->ShowScorePop(sum, at);
}
}  // namespace

void Field::ShakeCamera() {
  if (CameraHandler* cam = CameraHandler::Instance.get()) cam->Shake();
}

// Clears the 3 x 3 square centred on the bomb, reading each cell as its turn comes rather than
// from a list, so a cell emptied by a chain reaction is skipped. The bomb itself goes after the
// loop.
void Field::DestroyAround(BonusItem* bomb) {
  if (!bomb) return;
  ShakeCamera();
  bool completing = Manager() && Manager()->GetGameState() == GameState::CompleteLevel;
  int sum = 0;
  engine::Ref<BonusItem> self(bomb);
  Vector2Int c = bomb->pos;
  for (int x = c.x - 1; x <= c.x + 1; ++x)
    for (int y = c.y - 1; y <= c.y + 1; ++y) {
      if (!IsInsideField({x, y}) || !self) continue;
      Item* it = GetItem(x, y);
      if (!it) continue;
      // The bomb and pieces that are not explodable take the other branch, where they lose just
      // their overlay.
      if (it != bomb && it->explodable) {
        // The level's closing bonuses go off on their own, one after another.
        if (completing && it->bonus) continue;
        sum += it->score;
        it->DestroyItemStart();
      } else if (Items::OverlapItem* o = it->overlapItem()) {
        o->DestroyItemFinish();
      }
    }
  if (!self) return;
  // Read before the finish, because returning to the pool moves the piece to x = -2000 and the
  // pop-up would follow it there.
  glm::vec3 at = bomb->transform().position();
  if (bomb->gameObject().activeSelf()) bomb->DestroyItemFinish();
  PopUp(sum, at);
}

void Field::DestroyBombBomb(glm::vec3 pos, BonusItem* first, BonusItem* second, std::function<void()> callback) {
  ShakeCamera();
  if (first) first->activated = true;
  if (second) second->activated = true;
  // The search below replaces this value on a board with at least one cell. Its strict comparison
  // keeps the first found of equally near cells.
  Vector2Int c = first ? first->pos : Vector2Int{0, 0};
  // pos is a world position: the square is centred on its cell.
  float best = 1e30f;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      glm::vec2 w = GetWorldPosition({x, y});
      float d = glm::dot(w - glm::vec2(pos), w - glm::vec2(pos));
      if (d < best) best = d, c = {x, y};
    }
  std::vector<engine::Ref<Item>> area;
  // Two cells each way make a 5 x 5 square: a centre of (4, 4) takes x and y from 2 to 6.
  for (int x = c.x - 2; x <= c.x + 2; ++x)
    for (int y = c.y - 2; y <= c.y + 2; ++y) AddUnique(area, GetItem(x, y));
  int sum = DestroyAll(area, BonusItem::NotAnyIsBonus(first, second));
  glm::vec2 w = GetWorldPosition(c);
  PopUp(sum, {w.x, w.y, 0});
  if (callback) callback();
}

void Field::DestroyBombRocket(BonusItem* first, BonusItem* second, std::function<void()> callback) {
  ShakeCamera();
  Vector2Int c = first ? first->pos : Vector2Int{0, 0};
  std::vector<engine::Ref<Item>> area;
  // Two whole columns and two whole rows: for first at (4, 4) on a 9 x 9 board, columns 3 and 4
  // and rows 3 and 4, which is 18 + 18 - 4 = 32 cells, since AddUnique drops the four crossings.
  for (int x : {c.x - 1, c.x})
    for (Item* it : GetColumn(x)) AddUnique(area, it);
  for (int y : {c.y - 1, c.y})
    for (Item* it : GetRow(y)) AddUnique(area, it);
  int sum = DestroyAll(area, BonusItem::NotAnyIsBonus(first, second));
  PopUp(sum, first ? first->transform().position() : glm::vec3(0));
  if (callback) callback();
}

void Field::DestroyRocketRocket(BonusItem* first, BonusItem* second, std::function<void()> callback) {
  Vector2Int c = first ? first->pos : Vector2Int{0, 0};
  // Picks the side of the second column: first at (3, 3) with second at (4, 3) takes columns 3 and
  // 4, with second at (2, 3) columns 3 and 2. A missing partner or one in a higher row counts as
  // left.
  bool belowRight = second && second->pos.y >= c.y && second->pos.x >= c.x;
  std::vector<engine::Ref<Item>> area;
  for (int x : {c.x, belowRight ? c.x + 1 : c.x - 1})
    for (Item* it : GetColumn(x)) AddUnique(area, it);
  for (int y : {c.y, c.y + 1})
    for (Item* it : GetRow(y)) AddUnique(area, it);
  int sum = DestroyAll(area, BonusItem::NotAnyIsBonus(first, second));
  PopUp(sum, first ? first->transform().position() : glm::vec3(0));
  if (callback) callback();
}

// Works in two passes 0.2 s apart: pieces of the pinwheel's colour are destroyed and replaced by
// bonuses made from the partner's name, then those bonuses go off. Handles are tested again after
// the wait, as a piece can be gone by then. Without a partner nothing is created.
engine::Routine Field::DestroyPinWheel(engine::Ref<BonusItem> pinwheel, engine::Ref<BonusItem> second,
                                       std::function<void()> callback) {
  std::vector<engine::Ref<Item>> made;
  if (pinwheel) {
    int colour = pinwheel->Color();
    std::string templ = second ? second->gameObject().name() : std::string();
    // Collected before any destruction, because DestroyItemStart and CreateItem change items while
    // the next loop runs.
    std::vector<engine::Ref<Item>> pieces;
    for (auto& r : items)
      if (Item* it = r.get(); it && it->matchable && it->Color() == colour) AddUnique(pieces, it);
    for (auto& r : pieces) {
      Item* it = r.get();
      if (!it || !it->gameObject().activeSelf()) continue;
      int index = it->index;
      Vector2Int p = it->pos;
      it->DestroyItemStart();
      if (templ.empty()) continue;
      if (Item* bonus = CreateItem(templ, index, p)) {
        made.emplace_back(bonus);
        if (LevelManager* lm = Manager()) lm->destroyingBonusesList.emplace_back(bonus);
      }
    }
  }
  co_await engine::Seconds{0.2};
  int sum = 0;
  for (auto& r : made)
    if (Item* it = r.get(); it && it->explodable && it->gameObject().activeSelf()) {
      sum += it->score;
      it->DestroyItemStart();
    }
  if (pinwheel) PopUp(sum, pinwheel->transform().position());
  if (second && second->gameObject().activeSelf()) second->DestroyItemFinish();
  if (pinwheel && pinwheel->gameObject().activeSelf()) pinwheel->DestroyItemFinish();
  if (callback) callback();
}

void Field::DestroyBombRocket(BonusItem* first, BonusItem* second, std::function<void()> callback, float time) {
  StartRoutine(AnimateBombRocket(engine::Ref<BonusItem>(first), engine::Ref<BonusItem>(second), std::move(callback), time));
}

engine::Routine Field::AnimateBombRocket(engine::Ref<BonusItem> first, engine::Ref<BonusItem> second,
                                         std::function<void()> callback, float time) {
  // The move and the wait last the same `time`, so the pair has met when the routine resumes. If
  // either has vanished by then, the callback still runs but there is no blast.
  if (first && second) tween::Move(second->transform(), first->transform().position(), time);
  co_await engine::Seconds{time};
  if (!first || !second) {
    if (callback) callback();
    co_return;
  }
  glm::vec3 at = first->transform().position();
  // Both leave the board before the blast, so it neither counts nor hits them.
  for (BonusItem* b : {first.get(), second.get()})
    if (b->gameObject().activeSelf()) b->PutBackIntoPool(0);
  Items::BonusItems::BonusRocketEffectData* fx =
      Items::BonusItems::CreateEffect("DoubleBonusTemplates/RocketBomb", at, glm::quat(1, 0, 0, 0));
  if (!fx) {
    DestroyBombRocket(first.get(), second.get(), std::move(callback));
    co_return;
  }
  fx->SetPos(first->pos);
  fx->bonusItems = {first, second};
  fx->callBack = BonusItem::Once(std::move(callback));
  co_await engine::Seconds{2 * time};
}

void Field::PinwheelEffectFinish(std::function<void()> callback, std::vector<engine::Ref<Item>> bonuses, int total,
                                 engine::Ref<BonusItem> pinwheel, engine::Ref<BonusItem> second) {
  StartRoutine(PinwheelEffect(std::move(callback), std::move(bonuses), total, pinwheel, second));
}

engine::Routine Field::PinwheelEffect(std::function<void()> callback, std::vector<engine::Ref<Item>> bonuses, int total,
                                      engine::Ref<BonusItem> pinwheel, engine::Ref<BonusItem> second) {
  glm::vec3 at = pinwheel ? pinwheel->transform().position() : glm::vec3(0);
  if (second && second->gameObject().activeSelf()) second->DestroyItemFinish();
  if (pinwheel && pinwheel->gameObject().activeSelf()) pinwheel->DestroyItemFinish();
  // Each activated bonus adds one to this counter through its callback. Skipped bonuses are not in
  // started: with five bonuses, one of them inactive, the routine waits for four reports, and with
  // none started 0 >= 0 lets it pass. A bonus that never reports would hold back the pop-up and
  // the callback.
  auto reported = std::make_shared<int>(0);
  int started = 0;
  for (auto& r : bonuses) {
    Item* it = r.get();
    if (!it || !it->bonus || !it->explodable || !it->gameObject().activeSelf()) continue;
    ++started;
    it->bonus->ActivateBonus(false, BonusItem::Once([reported] { ++*reported; }));
    co_await engine::Seconds{0.5};
  }
  auto allReported = [reported, started] { return *reported >= started; };
  co_await engine::Until{allReported};
  PopUp(total, at);
  if (callback) callback();
}

// Columns outside the board are skipped, so p.x = 0 gives columns 0 and 1. The find keeps a piece
// that spans two columns from being listed twice.
std::vector<Item*> Field::GetDoubleRocketLaunchHorizontal(Vector2Int p) const {
  std::vector<Item*> out;
  for (int x = p.x - 1; x <= p.x + 1; ++x) {
    if (x < 0 || x >= size.x) continue;
    for (Item* it : GetColumn(x))
      if (std::find(out.begin(), out.end(), it) == out.end()) out.push_back(it);
  }
  return out;
}

std::vector<Item*> Field::GetDoubleRocketLaunchVertical(Vector2Int p) const {
  std::vector<Item*> out;
  for (int y = p.y - 1; y <= p.y + 1; ++y) {
    if (y < 0 || y >= size.y) continue;
    for (Item* it : GetRow(y))
      if (std::find(out.begin(), out.end(), it) == out.end()) out.push_back(it);
  }
  return out;
}

}  // namespace Minigame_Match::Scripts::LevelHandle
