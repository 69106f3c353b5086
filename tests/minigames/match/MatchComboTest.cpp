// Two neighbouring bonuses tapped together: what each pair of kinds clears,
// played out through the effects' clips, and where the board's direct
// operations reach at its edges.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "minigames/match/BonusItems.h"
#include "minigames/match/RocketEffect.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using Minigame_Match::Scripts::Items::BonusItems::BonusRocketEffectData;
using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// LoadWith places the bonuses and takes the snapshot, a test taps or calls an operation, and
// Destroyed is then compared with a set of cells built by the helpers below. Cells are column
// first, then row, counted from the top left.
class MatchCombo : public MatchBoardTest {
 protected:
  // Pieces fall and refill while an effect plays, so the count is kept by
  // piece: the plain pieces of the board as it was tapped, by their cells,
  // and the pieces destroyed since.
  std::map<const Item*, Cell> before;
  // Both containers use the pointers only as identities and never look through them, so a piece
  // may be gone by the time it is compared.
  std::set<const Item*> gone;

  void SetUp() override {
    MatchBoardTest::SetUp();
    LevelManager::OnDestroySprite.Add(
        [this](std::string, glm::vec2, Item* it, std::function<void(bool)>) { gone.insert(it); });
  }

  void Snapshot() {
    before.clear();
    gone.clear();
    // Only plain pieces carry this name. Bonuses stay out of the count, which is why the expected
    // areas leave out the cells where the bonuses stood.
    for (auto& r : field->items)
      if (Item* it = r.get(); it && it->gameObject().name() == "Item") before[it] = {it->pos.x, it->pos.y};
  }
  // The cells whose first piece has been destroyed.
  Cells Destroyed() const {
    Cells out;
    // A refill piece that was destroyed is in gone but not in before, so it adds no cell, even if
    // it stood where a first piece had been.
    for (auto& [it, cell] : before)
      if (gone.count(it)) out.insert(cell);
    return out;
  }

  // A w x h board of plain pieces in a chequer of two colours (no group at
  // all), with the given bonus tokens placed.
  void LoadWith(int w, int h, const std::vector<std::pair<Cell, std::string>>& bonuses) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
      std::string row;
      for (int x = 0; x < w; ++x) {
        // Neighbours across and down differ in colour, so whatever is destroyed was reached by the
        // bonuses and not by a matching group.
        std::string t = (x + y) % 2 ? "a" : "b";
        for (auto& [c, token] : bonuses)
          if (c == Cell{x, y}) t = token;
        row += (x ? " " : "") + t;
      }
      rows.push_back(row);
    }
    Load(rows, 2);
    lm->moveCounter = 0;
    Play();
    Step();
    // Last, so that nothing destroyed during the loading counts towards the test.
    Snapshot();
  }

  // The square of side 2r + 1 around a cell, cut off at the board's edges. Radius 2 around the
  // top-left corner leaves columns 0 to 2 and rows 0 to 2, nine cells.
  static Cells Square(Cell c, int r, int w, int h) {
    Cells out;
    for (int x = c.first - r; x <= c.first + r; ++x)
      for (int y = c.second - r; y <= c.second + r; ++y)
        if (x >= 0 && y >= 0 && x < w && y < h) out.insert({x, y});
    return out;
  }
  // Whole columns and whole rows as one set, so crossings count once; an index outside the board
  // adds nothing. Three of each on a 9 by 9 board give 27 + 27 - 9 = 45 cells.
  static Cells Lines(std::vector<int> columns, std::vector<int> rows, int w, int h) {
    Cells out;
    for (int x : columns)
      for (int y = 0; y < h; ++y)
        if (x >= 0 && x < w) out.insert({x, y});
    for (int y : rows)
      for (int x = 0; x < w; ++x)
        if (y >= 0 && y < h) out.insert({x, y});
    return out;
  }
  static Cells Union(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
  }
  static Cells Without(Cells a, const Cells& b) {
    for (auto& c : b) a.erase(c);
    return a;
  }
};

TEST_F(MatchCombo, EachPairOfKindsClearsItsAreaAndTheMoveEndsWithoutUsingAMove) {
  constexpr int W = 9, H = 9;
  const Cell first{4, 4};
  const Cell pairCells[] = {{4, 4}, {5, 4}};
  struct Case {
    const char* name;
    const char* tapped;
    const char* partner;
    Cells area;
  };
  // The two cells of the tapped pair, whichever kinds stand there. The snapshot has no plain piece
  // in them, so they come off each expected area.
  const Cells bombs = Cells(pairCells, pairCells + 2);
  const Case cases[] = {
      {"bomb + bomb: the 5 x 5 square", "O", "O", Square(first, 2, W, H)},
      {"bomb + rocket: the 5 x 5 square and three rows and columns", "O", "R",
       Union(Square(first, 2, W, H), Lines({3, 4, 5}, {3, 4, 5}, W, H))},
      {"rocket + bomb: the same", "R", "O", Union(Square(first, 2, W, H), Lines({3, 4, 5}, {3, 4, 5}, W, H))},
      {"rocket + rocket: three rows and three columns", "R", "R", Lines({3, 4, 5}, {3, 4, 5}, W, H)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWith(W, H, {{pairCells[0], c.tapped}, {pairCells[1], c.partner}});
    int finished = lm->moveAfterCounter;
    lm->ActivateItem(At(first.first, first.second));
    EXPECT_EQ(lm->moveCounter, 1) << "the combination's one move";
    // Too early for the effect, so a pair that cleared its area at the tap would be caught here.
    StepSeconds(0.2);
    EXPECT_TRUE(Destroyed().empty()) << "the pair meets first";
    StepSeconds(4);
    EXPECT_EQ(Destroyed(), Without(c.area, bombs));
    EXPECT_EQ(lm->moveAfterCounter, finished + 1) << "the move finished";
    EXPECT_EQ(lm->movesRunning, 0);
    EXPECT_EQ(lm->movesLeft, 20);
    EXPECT_EQ(lm->moveCounter, 1) << "neither piece adds a move of its own";
    // A column still blocked once the board has come to rest would be a hold that the effect took
    // and did not give back.
    Settle();
    for (int x = 0; x < W; ++x) EXPECT_FALSE(field->IsColumnBlocked(x)) << "column " << x << " held after the effect";
  }
}

TEST_F(MatchCombo, ATappedBonusBesideAPinwheelHandsTheTapToThePinwheel) {
  LoadWith(5, 5, {{{1, 1}, "R"}, {{2, 1}, "Pa"}});
  lm->ActivateItem(At(1, 1));
  // The board began with a single rocket, so a count above 1 can only come from pieces turned into
  // rockets. The count is taken before they have all gone off.
  StepSeconds(1.5);
  int rockets = 0;
  for (auto& r : field->items)
    if (r && r->gameObject().name() == "Rocket") ++rockets;
  EXPECT_GT(rockets, 1) << "the pinwheel took the rocket as its partner and turned its colour into rockets";
  // Time for the whole chain of rockets to play out and the running move to close.
  StepSeconds(10);
  EXPECT_EQ(lm->movesRunning, 0);
  EXPECT_EQ(lm->movesLeft, 20);
}

TEST_F(MatchCombo, TwoPinwheelsSweepTheWholeBoardColumnByColumn) {
  LoadWith(5, 4, {{{0, 0}, "Pa"}, {{1, 0}, "Pb"}});
  lm->ActivateItem(At(0, 0));
  // At this moment the sweep has taken column 0 but not yet reached column 4, which shows that the
  // board does not go all at once.
  StepSeconds(1.3 + 0.05);
  EXPECT_TRUE(Destroyed().count({0, 1}) && !Destroyed().count({4, 1})) << "the first column first";
  StepSeconds(4);
  // Radius 4 around this cell covers the whole 5 by 4 board once cut to its edges: 20 cells, less
  // the two pinwheels.
  EXPECT_EQ(Destroyed(), Without(Square({2, 2}, 4, 5, 4), {{0, 0}, {1, 0}}));
  EXPECT_EQ(lm->movesRunning, 0);
}

TEST_F(MatchCombo, TheDirectOperationsReachOnlyInsideTheBoardAtItsEdges) {
  constexpr int W = 5, H = 5;
  struct Case {
    const char* name;
    std::function<void(Field&, BonusItem*, BonusItem*)> run;
    Cell firstAt, secondAt;
    Cells area;
  };
  const Case cases[] = {
      {"bomb + bomb in the top-left corner",
       [](Field& f, BonusItem* a, BonusItem* b) { f.DestroyBombBomb(a->transform().position(), a, b, {}); },
       {0, 0}, {1, 0}, Square({0, 0}, 2, W, H)},
      {"bomb + rocket in the top-left corner: column 0 and row 0",
       [](Field& f, BonusItem* a, BonusItem* b) { f.DestroyBombRocket(a, b, {}); }, {0, 0}, {1, 0},
       Lines({0}, {0}, W, H)},
      {"rocket + rocket in the bottom-right corner, the second to its left: columns 3 and 4, row 4",
       [](Field& f, BonusItem* a, BonusItem* b) { f.DestroyRocketRocket(a, b, {}); }, {4, 4}, {3, 4},
       Lines({3, 4}, {4}, W, H)},
      {"rocket + rocket in the top-left corner, the second below: columns 0 and 1, rows 0 and 1",
       [](Field& f, BonusItem* a, BonusItem* b) { f.DestroyRocketRocket(a, b, {}); }, {0, 0}, {0, 1},
       Lines({0, 1}, {0, 1}, W, H)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both pieces are bombs in every case, the rocket ones included: the operation that is called
    // decides the area, not the kinds of the pieces handed to it.
    LoadWith(W, H, {{c.firstAt, "O"}, {c.secondAt, "O"}});
    auto* a = static_cast<BonusItem*>(At(c.firstAt.first, c.firstAt.second));
    auto* b = static_cast<BonusItem*>(At(c.secondAt.first, c.secondAt.second));
    c.run(*field, a, b);  // set-up: the board's operation alone, as a combination calls it
    // Checked without a single step, so the operation has to start its destructions during the
    // call.
    EXPECT_EQ(Destroyed(), Without(c.area, {c.firstAt, c.secondAt}));
    Settle();
  }
  LoadWith(W, H, {});
  auto names = [](std::vector<Item*> pieces) {
    Cells out;
    for (Item* it : pieces) out.insert({it->pos.x, it->pos.y});
    return out;
  };
  // The horizontal launch gives whole columns and the vertical one whole rows. From column 0 that
  // is columns 0 and 1, and from row 4 it is rows 3 and 4.
  EXPECT_EQ(names(field->GetDoubleRocketLaunchHorizontal({0, 2})), Lines({0, 1}, {}, W, H));
  EXPECT_EQ(names(field->GetDoubleRocketLaunchVertical({2, 4})), Lines({}, {3, 4}, W, H));
}

TEST_F(MatchCombo, TheBombAndRocketEffectHoldsTheColumnsAroundItsCellInsideTheBoardWhileItLasts) {
  LoadWith(5, 5, {});
  auto* fx = engine::Instantiate("DoubleBonusTemplates/RocketBomb")->GetComponent<BonusRocketEffectData>();
  // The cell comes before the blocking because the held columns are counted from it. A width of 3
  // holds two columns on either side, and here only columns 0 to 2 are on the board.
  fx->SetPos({0, 2});
  fx->BlockColumns(3);  // set-up: the clip's call, at the board's left edge
  for (int x = 0; x < 5; ++x) EXPECT_EQ(field->IsColumnBlocked(x), x <= 2) << "column " << x << ": two either side of column 0";
  // The effect is removed before its clip has ended, so its removal alone has to release the
  // columns; otherwise they would stay held with nothing left to free them.
  engine::Destroy(&fx->gameObject());
  Step();
  for (int x = 0; x < 5; ++x) EXPECT_FALSE(field->IsColumnBlocked(x)) << "column " << x;
}

}  // namespace
}  // namespace matchtest
