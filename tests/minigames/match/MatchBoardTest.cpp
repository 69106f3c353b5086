// The board: groups, gravity and refill, the colour choice, the no-move
// regeneration and destruction, on boards written as text rows.
#include <algorithm>

#include "platform/engine/FixedStep.h"
#include "platform/engine/TagCount.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using Board = std::vector<std::string>;

// Size of the recorded group holding the piece, or 0 when it is in none, which sets a dropped
// group apart from a recorded one.
size_t GroupSizeOf(LevelManager* lm, Item* it) {
  const Matches* m = lm->FindMatches(it);
  return m ? m->items.size() : 0;
}

// ---------------------------------------------------------------- groups

TEST_F(MatchBoard, AnAnyColourPieceJoinsEveryNeighbouringGroupButIsRecordedInTheFirst) {
  Load({"a a b",
        "c * b",
        "d c e"});
  field->CheckMatches(2);
  // a a * is found first; b b * and c * c share the 999 piece with it, and a
  // group sharing a piece with a recorded one is not recorded again.
  ASSERT_EQ(lm->matches.size(), 1u);
  // The first search takes (0, 0), (1, 0) and the 999 piece at (1, 1), hence 3. The b and c groups
  // would also have 3 pieces, but they share (1, 1), so their other members report 0.
  EXPECT_EQ(GroupSizeOf(lm, At(0, 0)), 3u);
  EXPECT_EQ(GroupSizeOf(lm, At(1, 1)), 3u);
  EXPECT_EQ(GroupSizeOf(lm, At(2, 0)), 0u);
  EXPECT_EQ(GroupSizeOf(lm, At(0, 1)), 0u);
  EXPECT_EQ(At(2, 0)->localMatches, 3) << "its own search still counts the 999 piece";
}

TEST_F(MatchBoard, ASearchFromAnAnyColourPieceFindsOnlyAnyColourPieces) {
  Load({"* * a",
        "a b a"});
  // The result depends on where the search starts. From a 999 piece it takes in the two 999 pieces
  // alone; from an a it keeps looking for a and passes through them, reaching all five cells but
  // b.
  EXPECT_EQ(At(0, 0)->CheckMatches(), 2);
  EXPECT_EQ(At(2, 0)->CheckMatches(), 5) << "a reaches the other a's through both 999 pieces";
  EXPECT_EQ(At(1, 1)->CheckMatches(), 3) << "b below a 999 piece joins both";
  EXPECT_EQ(At(0, 1)->CheckMatches(), 5);
}

TEST_F(MatchBoard, ALonePieceIsNoGroupAndAFallingPieceStaysOut) {
  Load({"a b",
        "b a"});
  field->CheckMatches(2);
  EXPECT_TRUE(lm->matches.empty());
  // A search counts its own starting piece, so a lone one gives 1 and stays below the minimum of
  // 2.
  EXPECT_EQ(At(0, 0)->CheckMatches(), 1);

  Load({"a a a"});
  // With the middle out, the two outer pieces no longer touch and each counts 1. Clearing the flag
  // brings back the group of three.
  At(1, 0)->falling = true;
  field->CheckMatches(2);
  EXPECT_TRUE(lm->matches.empty()) << "the falling middle piece splits the row";
  At(1, 0)->falling = false;
  field->CheckMatches(2);
  ASSERT_EQ(lm->matches.size(), 1u);
  EXPECT_EQ(lm->matches[0].items.size(), 3u);
}

TEST_F(MatchBoard, AnOverlayInACrossSlotTakesPartByItsOwnFlags) {
  Load({"a",
        "a+grass"});
  Item* top = At(0, 0);
  OverlapItem* grass = field->overlapItems[1].get();
  ASSERT_NE(grass, nullptr);
  // With the piece gone, the grass is all that is left in the slot below, so the next counts
  // depend on the overlay alone.
  Remove(0, 1);  // the overlay stays over an empty cell
  EXPECT_EQ(top->CheckMatches(), 1) << "grass is not matchable";
  grass->matchable = true;
  grass->anyColor = true;
  EXPECT_EQ(top->CheckMatches(), 2);
  // matchedSquares holds what the latest search found, so this must be read before another search
  // runs.
  EXPECT_EQ(lm->matchedSquares.back(), grass);
}

TEST_F(MatchBoard, EachGroupIsRecordedOnceFromItsFirstPiece) {
  Load({"a a b",
        "a a b"});
  field->CheckMatches(2);
  ASSERT_EQ(lm->matches.size(), 2u);
  EXPECT_EQ(lm->matches[0].items.size(), 4u);
  EXPECT_EQ(lm->matches[0].items[0].get(), At(0, 0)) << "searched from the first piece in row order";
  EXPECT_EQ(lm->matches[1].items.size(), 2u);
}

TEST_F(MatchBoard, ThePerFrameSearchRunsOnlyWhilePlaying) {
  Load({"a a"});
  Step(10);  // the start-of-level correction has run
  // Emptied after the correction, so a group found in the next frame could only come from the
  // per-frame search.
  lm->ClearMatches();
  Step();
  EXPECT_TRUE(lm->matches.empty()) << "PrepareLevel";
  Play();
  Step();
  EXPECT_EQ(lm->matches.size(), 1u);
}

// ---------------------------------------------------------------- gravity and refill

TEST_F(MatchBoard, PiecesFallAndTheBoardRefills) {
  // Removed cells are (column, row) with row 0 at the top. In the first case c leaves (0, 2), b
  // drops from row 0 past the hole to row 2, and a new a fills row 0. The third keeps c under the
  // right half of the wide piece, so that piece stays up and the freed cell beside c stays empty.
  struct Case {
    const char* name;
    Board before;
    std::vector<std::pair<int, int>> removed;
    Board after;
  };
  // One colour: every new piece reads "a"; the placed ones keep theirs.
  std::vector<Case> cases = {
      {"through a hole", {"b", "#", "c"}, {{0, 2}}, {"a", "#", "b"}},
      {"a stack of two", {"b", "c", "d"}, {{0, 2}, {0, 1}}, {"a", "a", "b"}},
      {"a wide piece held by a partly free row", {"G G", "G G", "b c", "d e"}, {{0, 2}}, {"G G", "G G", ". c", "d e"}},
      {"a wide piece into a free row", {"G G", "G G", "b c", "d e"}, {{0, 2}, {1, 2}}, {"a a", "G G", "G G", "d e"}},
      {"a fixed overlay holds its piece", {"b", "c+ice", "d"}, {{0, 2}}, {"b", "c+ice", "."}},
      {"into a fixed overlay's cell, never below it", {"b", ".+ice", "d"}, {{0, 1}, {0, 2}}, {"a", "b+ice", "."}},
      {"nothing is made under a fixed block", {"L1", "b", "c"}, {{0, 1}, {0, 2}}, {"L1", ".", "."}},
  };
  for (const Case& c : cases) {
    Load(c.before);
    // No frame runs between the removals, so all the gaps are open before anything starts to fall.
    for (auto [x, y] : c.removed) Remove(x, y);
    Settle();
    EXPECT_EQ(Rows(), c.after) << c.name;
  }
}

TEST_F(MatchBoard, CellsUnderAFixedBlockerStartEmpty) {
  Load({". L2 .",
        ". . .",
        ". b ."});
  // No frame has been stepped, so what is read here is the work of loading alone.
  EXPECT_EQ(Rows(), (Board{"a L2 a", "a . a", "a b a"})) << "generated pieces under it go; a placed one stays";
}

TEST_F(MatchBoard, RefillPassesBelowAPieceThatLetsItThrough) {
  Load({"L1", "b", "c"});
  // The same board and removals as the last case of the fall table, where both cells stay empty;
  // this flag is the only difference.
  At(0, 0)->canFallThrough = true;
  Remove(0, 1);
  Remove(0, 2);
  Settle();
  EXPECT_EQ(Rows(), (Board{"L1", "a", "a"}));
}

TEST_F(MatchBoard, ABlockedColumnGetsNoGravityAndNoRefillUntilReleased) {
  Load({"b c", "d e"});
  engine::SceneObject* blocker = engine::SceneObject::Create("RocketBlock");
  // A plain object is enough, as the column is held by whether this one is active. Column 0 keeps
  // its gap under b, while in column 1 c falls and a new piece follows.
  field->blockColumn[0] = blocker;
  Remove(0, 1);
  Remove(1, 1);
  Settle();
  EXPECT_EQ(Rows(), (Board{"b a", ". c"}));
  // Deactivating the object releases the column; the blockColumn entry itself is left in place.
  blocker->SetActive(false);
  Settle();
  EXPECT_EQ(Rows(), (Board{"a a", "b c"}));
}

TEST_F(MatchBoard, RefillEntersStackedAboveTheBoardCountingHoles) {
  Load({"b", "#", "c", "d"});
  Remove(0, 0);
  Remove(0, 2);
  Remove(0, 3);
  // Called directly instead of stepping, so the positions below are the starting ones, before any
  // movement.
  field->FallAndGenerateItems();
  float top = field->worldRect.yMax() * 1.08f;
  // The lowest empty cell enters first (index 0), the hole counts as one.
  EXPECT_FLOAT_EQ(At(0, 3)->transform().position().y, top);
  EXPECT_FLOAT_EQ(At(0, 2)->transform().position().y, top + 1);
  // Counted from the bottom, rows 3, 2, 1 and 0 have the indices 0 to 3. The hole in row 1 uses up
  // index 2, so the top piece starts 3 above the first, not 2.
  EXPECT_FLOAT_EQ(At(0, 0)->transform().position().y, top + 3);
  Settle();
  EXPECT_EQ(Rows(), (Board{"a", "#", "a", "a"}));
}

TEST_F(MatchBoard, EveryFallEndsWhateverTheCurve) {
  // The default curve is flat at 0; an authored one is followed as it stands.
  for (bool authored : {false, true}) {
    // The curve is not put back in this loop, so the default pass has to come first.
    if (authored) lm->fallingCurve = scene3d::AnimationCurve::Linear(0, 5, 1, 30);
    Load({"b", "c", "d"});
    Remove(0, 2);
    // Three seconds are 180 frames; a piece that never ends its fall makes Settle fail.
    Settle(3);
    EXPECT_EQ(Rows(), (Board{"a", "b", "c"})) << (authored ? "authored" : "default");
    EXPECT_FALSE(field->AnyFalling());
  }
}

TEST_F(MatchBoard, ANewPieceLandingOnAnotherAvoidsTheCrowdedColours) {
  // Around the top middle cell a and b are crowded; with four colours a
  // refilled piece there always takes c or d.
  Load({"a b . a b",
        "a b a b a",
        "b a b a b",
        "c d c d c",
        "d c d c d"},
       4);
  Play();
  // The colour is drawn at random, so one good draw would prove little. No frame is stepped
  // between rounds, so the neighbours stay as loaded. The square around (2, 0) reaches down to row
  // 2 and holds only a and b, and four colours allow two exceptions, just enough for both.
  for (int round = 0; round < 30; ++round) {
    Remove(2, 0);
    field->FallAndGenerateItems();
    int c = At(2, 0)->Color();
    EXPECT_TRUE(c == 2 || c == 3) << "round " << round << ": colour " << c;
  }
}

// ---------------------------------------------------------------- colour choice

TEST_F(MatchBoard, ExceptColorsKeepsRepeatedColoursMostFrequentFirstUpToMaxColorsMinusTwo) {
  // Around (2, 2): three a, three b (a met first), two c, one of the rest.
  Load({"a b c d e",
        "a b c e f",
        "a b f d e",
        "f d e f d",
        "e f d e f"},
       6);
  struct Case {
    int maxColors;
    std::vector<int> expected;
  };
  // Counts in the 5 x 5 square: a 3, b 3, c 2, d 5, e 6, f 6. Met column by
  // column: a, f, e, b, d, c; so f before e, then d, then a before b, then c.
  for (const Case& c : {Case{1, {}}, Case{2, {}}, Case{3, {5}}, Case{4, {5, 4}}, Case{6, {5, 4, 3, 0}}}) {
    // Only the limit changes; the board keeps its six colours. It allows maxColors - 2 entries: 3
    // gives one (f), 4 gives f and e, 6 gives f, e, d and a. For 1 the limit would be -1, and the
    // list is empty as it is for 2.
    lm->maxColors = c.maxColors;
    EXPECT_EQ(field->GetExceptColors(*At(2, 2)), c.expected) << "maxColors " << c.maxColors;
  }
}

TEST_F(MatchBoard, GenColorRedrawsExceptedColoursOnlyWhileEnoughAreLeft) {
  // Repeated because the draws are random. Of four colours two remain after the exceptions, so 0
  // and 1 must not come up; of three only one would remain, so all three are allowed.
  for (int i = 0; i < 200; ++i) {
    int c = ColorGenerator::GenColor(4, {0, 1});
    EXPECT_TRUE(c == 2 || c == 3) << c;
    int any = ColorGenerator::GenColor(3, {0, 1});  // two of three excepted: the first draw stands
    EXPECT_TRUE(any >= 0 && any < 3);
  }
}

// ---------------------------------------------------------------- no move left

TEST_F(MatchBoard, NoMoveLeftNeedsFiveConfirmationsThenRegenerates) {
  // On this checkerboard no two equal colours touch, so there is no group to tap.
  Load({"a b", "b a"}, 2);
  engine::SceneObject* notice = engine::SceneObject::Create("RegenText");
  // Hidden first, so that finding it active later shows that the regeneration turned it on.
  notice->SetActive(false);
  lm->regenText = notice;
  Play();
  // First test at 0.5 s, then a confirmation every 0.5 s: the fifth lands at 3 s.
  StepSeconds(2.9);
  EXPECT_EQ(lm->GetGameState(), GameState::Playing);
  EXPECT_EQ(field->noMatchConfirmations, 4);
  StepSeconds(0.2);
  EXPECT_EQ(lm->GetGameState(), GameState::RegenLevel);
  EXPECT_TRUE(notice->activeSelf());
  StepSeconds(1.05);
  EXPECT_EQ(lm->GetGameState(), GameState::Playing) << "set back once the recolourings started";
  StepSeconds(0.7);
  EXPECT_FALSE(notice->activeSelf()) << "hidden when a squeeze ends";
}

TEST_F(MatchBoard, AFallingPieceDelaysTheNoMoveConfirmation) {
  Load({"a b", "b a"}, 2);
  Play();
  // Past the first test at 0.5 s but before the first confirmation at 1 s.
  StepSeconds(0.6);
  At(0, 0)->falling = true;  // set up: a piece in flight
  // Without the falling piece this would be long enough for all five confirmations.
  StepSeconds(5);
  EXPECT_EQ(lm->GetGameState(), GameState::Playing);
  At(0, 0)->falling = false;
  // Five confirmations half a second apart fit into 2.6 s.
  StepSeconds(2.6);
  EXPECT_EQ(lm->GetGameState(), GameState::RegenLevel);
}

TEST_F(MatchBoard, AGroupOnTheBoardMeansAMoveIsLeft) {
  Load({"a a", "b a"}, 2);
  Play();
  StepSeconds(5);
  EXPECT_EQ(lm->GetGameState(), GameState::Playing);
  EXPECT_EQ(field->noMatchConfirmations, 0);
}

// ---------------------------------------------------------------- destruction

TEST_F(MatchBoard, EachDestroyedPieceScoresTenAndIsReportedForTheGoals) {
  Load({"a a b"});
  std::vector<std::string> reported;
  LevelManager::OnDestroySprite.Add(
      [&](std::string sprite, glm::vec2, Item*, std::function<void(bool)>) { reported.push_back(sprite); });
  At(0, 0)->DestroyItemStart(false, 0, false, {}, true);
  At(1, 0)->DestroyItemStart(false, 0, false, {}, true);
  // Adds nothing to the score, which stays at 2 x 10 = 20, but is still reported. The number in
  // the sprite name is the colour, 0 for a and 1 for b.
  At(2, 0)->DestroyItemStart(true);  // noScore
  EXPECT_EQ(lm->playerScore, 20);
  EXPECT_EQ(reported, (std::vector<std::string>{"match_piece_0", "match_piece_0", "match_piece_1"}));
  // Read without stepping a frame, so the refill has not hidden the emptied cells.
  EXPECT_EQ(Rows(), (Board{". . ."}));
}

TEST_F(MatchBoard, AnOverlayTakesTheHitAndKeepsOrLosesItsPiece) {
  Load({"a+ice b+grass"});
  Item* frozen = At(0, 0);
  frozen->DestroyItemStart();
  EXPECT_EQ(Rows(), (Board{"a b+grass"})) << "ice breaks, its piece stays";
  EXPECT_TRUE(frozen->touchable);
  At(1, 0)->DestroyItemStart();
  EXPECT_EQ(Rows(), (Board{"a ."})) << "grass goes with its piece";
}

TEST_F(MatchBoard, AnIngredientReachingTheBottomRowIsCollected) {
  Load({"I", "b", "c"});
  std::vector<Item*> handed;
  LevelManager::OnItemTouched.Add([&](Item* it) { handed.push_back(it); });
  Item* ingredient = At(0, 0);
  // The ingredient has to fall two rows, from 0 to 2, and must be handed over once, by the same
  // object that was placed.
  Play();
  Remove(0, 1);
  Remove(0, 2);
  Settle();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], ingredient);
  EXPECT_FALSE(ingredient->gameObject().activeSelf());
}

TEST_F(MatchBoard, NeighboursOfADestroyedGroupPieceTakeTheObstacleHit) {
  Load({"X a Ba Bb"});
  // The struck piece at (1, 0) touches the box and Ba. Bb at (3, 0) touches Ba but not the struck
  // piece.
  At(1, 0)->DestroyItemStart(false, 0, false, {}, true);
  EXPECT_EQ(Rows(), (Board{". . . Bb"})) << "box and same-coloured ball go, the other ball stays";
}

TEST_F(MatchBoard, ADelayedReturnEndsInThePoolAlsoWhenTheLevelIsCleared) {
  // Counts the plain pieces out of the pool: the pooler's list keeps the returned ones too, so the
  // active flag tells them apart.
  auto activePieces = [&] {
    int n = 0;
    for (auto& p : pooler->pooledObjects) n += p->itemName == "Item" && p->gameObject().activeSelf();
    return n;
  };
  Load({"a b"});
  Item* a = At(0, 0);
  // The cell is emptied at once while the object stays active for 0.5 s. By the time it goes back,
  // the refill owns the cell, so the late return must not clear it.
  a->DestroyItemFinish(0.5f);
  EXPECT_EQ(TokenOf(*field, 0, 0), ".");
  EXPECT_TRUE(a->gameObject().activeSelf()) << "still on show for its delay";
  StepSeconds(0.6);
  EXPECT_FALSE(a->gameObject().activeSelf());
  ASSERT_NE(At(0, 0), nullptr) << "the refill's piece keeps the cell the old one leaves late";
  EXPECT_NE(At(0, 0), a);

  Load({"a b"});
  At(0, 0)->DestroyItemFinish(0.5f);
  // Loaded while the first piece still waits for its return and with no frame in between, so
  // clearing the old board has to bring it back.
  Load({"c"});
  EXPECT_EQ(activePieces(), 1) << "only the new board's piece is out of the pool";
}

TEST_F(MatchBoard, ASecondBoardDestroysItself) {
  Field* second = engine::SceneObject::Create("Field2")->AddComponent<Field>();
  // Unlike the raw pointer, the reference can still be tested after the object is destroyed.
  engine::Ref<Field> ref(second);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Field::Instance.get(), field);
}

// The literal search: every matchable, non-falling piece searched on its
// own, each group recorded unless it shares a piece with one already there.
std::vector<std::vector<Item*>> LiteralGroups(Field& field, LevelManager& lm, int matchAmount) {
  // Groups left by an earlier search would otherwise keep overlapping ones from being recorded.
  lm.ClearMatches();
  for (int y = 0; y < field.size.y; ++y)
    for (int x = 0; x < field.size.x; ++x) {
      Item* it = field.GetItem(x, y);
      if (!it || !it->matchable || it->falling) continue;
      // AddMatches takes no argument and records what the search just before it found, so no other
      // search may come between the two.
      if (it->CheckMatches() >= matchAmount) lm.AddMatches();
    }
  std::vector<std::vector<Item*>> out;
  for (auto& m : lm.matches) {
    std::vector<Item*> g;
    for (auto& r : m.items) g.push_back(r.get());
    out.push_back(g);
  }
  return out;
}

TEST_F(MatchBoard, TheBoardSearchFindsWhatTheLiteralSearchFinds) {
  for (int seed = 1; seed <= 40; ++seed) {
    // Seeding per round lets a failing board be rebuilt from the seed in the message.
    engine::Random::InitState(static_cast<uint32_t>(seed));
    // Cycles through 1 to 4 colours: seed 3 gives 4, seed 4 gives 1. Fewer colours make larger
    // groups.
    int colors = 1 + seed % 4;
    Board rows;
    for (int y = 0; y < 12; ++y) {
      std::string r;
      for (int x = 0; x < 12; ++x) {
        int roll = engine::Random::Range(0, 40);
        std::string t = roll == 0 ? "*" : roll == 1 ? "#" : std::string(1, static_cast<char>('a' + roll % colors));
        r += (x ? " " : "") + t;
      }
      rows.push_back(r);
    }
    Load(rows, colors);
    // Every third seed also puts one piece of row 5 in flight, seed 15 the one at (3, 5). The cell
    // can be a hole, hence the check.
    if (seed % 3 == 0 && At(seed % 12, 5)) At(seed % 12, 5)->falling = true;
    field->CheckMatches(2);
    std::vector<std::vector<Item*>> fast;
    std::vector<int> fastCounts;
    for (auto& m : lm->matches) {
      std::vector<Item*> g;
      for (auto& r : m.items) g.push_back(r.get());
      fast.push_back(g);
    }
    // Copied before the literal search, which clears the recorded groups and writes localMatches
    // anew. An empty cell counts as -1.
    for (auto& ref : field->items) fastCounts.push_back(ref ? ref->localMatches : -1);
    auto literal = LiteralGroups(*field, *lm, 2);
    std::vector<int> literalCounts;
    for (auto& ref : field->items) literalCounts.push_back(ref ? ref->localMatches : -1);
    // Compares the order of the groups and of the pieces in them, not just who belongs together.
    ASSERT_EQ(fast, literal) << "seed " << seed;
    ASSERT_EQ(fastCounts, literalCounts) << "seed " << seed;
  }
}

}  // namespace
}  // namespace matchtest
