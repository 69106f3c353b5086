// Bonus pieces: which group makes which, what a tap on one costs, and what
// the bomb, the rocket and the pinwheel do to the board.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "minigames/match/BonusItems.h"
#include "minigames/match/RocketEffect.h"
#include "platform/engine/Log.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using namespace Minigame_Match::Scripts::Items::BonusItems;

class MatchBonus : public MatchBoardTest {
 protected:
  // Pieces destroyed since set-up (the pool hands the same objects out
  // again, so a cell's piece alone cannot tell).
  std::set<const Item*> gone;

  void SetUp() override {
    MatchBoardTest::SetUp();
    LevelManager::OnDestroySprite.Add(
        [this](std::string, glm::vec2, Item* it, std::function<void(bool)>) { gone.insert(it); });
  }

  // The first row holds n pieces of colour a; below, b and c never touch
  // their own colour, so the a-row is the only group.
  void LoadRowOf(int n) {
    std::string top, mid, low;
    for (int x = 0; x < 9; ++x) {
      top += std::string(x ? " " : "") + (x < n ? "a" : (x % 2 ? "b" : "c"));
      mid += std::string(x ? " " : "") + (x % 2 ? "c" : "b");
      low += std::string(x ? " " : "") + (x % 2 ? "b" : "c");
    }
    Load({top, mid, low}, 3);
  }
};

TEST_F(MatchBonus, AGroupOneAboveTheNoBonusRangeMakesTheNextEntrysBonusInTheTappedCell) {
  ASSERT_TRUE(lm->bonusMatch->NoBonusMaxMatches().has_value());
  const int noBonusMax = *lm->bonusMatch->NoBonusMaxMatches();
  struct Case {
    int size;
    const char* made;
  };
  // The game's table: 1..4 nothing, 5..6 rocket, 7..8 bomb, 9 and up pinwheel.
  for (Case c : {Case{noBonusMax, ""}, Case{noBonusMax + 1, "Rocket"}, Case{7, "Bomb"}, Case{9, "Pinwheel"}}) {
    SCOPED_TRACE(c.size);
    LoadRowOf(c.size);
    Play();
    Step();
    const int tapped = c.size - 1;
    ASSERT_EQ(At(tapped, 0)->localMatches, c.size);
    lm->ActivateItem(At(tapped, 0));
    EXPECT_EQ(lm->bonusAppearAnimate, c.made[0] != 0);
    StepSeconds(0.2);
    Item* there = At(tapped, 0);
    if (c.made[0] == 0) {
      EXPECT_TRUE(there == nullptr || there->gameObject().name() == "Item");
    } else {
      ASSERT_NE(there, nullptr);
      EXPECT_EQ(there->gameObject().name(), c.made);
      if (std::string(c.made) == "Pinwheel") {
        EXPECT_EQ(there->Color(), 0) << "the group's colour";
      }
    }
    StepSeconds(0.4);
    EXPECT_FALSE(lm->bonusAppearAnimate);
    EXPECT_EQ(lm->movesLeft, 19);
    Settle();
    lm->movesLeft = 20;
  }
}

TEST_F(MatchBonus, APieceInNoGroupWithAStaleBonusNumberMakesNothingAndFreezesNoRefill) {
  LoadRowOf(5);
  Play();
  Step();
  Item* lone = At(8, 0);
  lone->bonusNum = 1;  // set-up: left over from an earlier search
  lm->matches.clear();
  lm->ActivateItem(lone);
  StepSeconds(0.5);
  EXPECT_FALSE(lm->bonusAppearAnimate);
  for (int x = 0; x < 9; ++x) EXPECT_NE(At(x, 0)->gameObject().name(), "Rocket");
  EXPECT_EQ(lm->movesLeft, 20);
}

TEST_F(MatchBonus, ALoneBombTapCostsNoMoveCountsOneLevelMoveAndClearsOnlyTheInsideOfItsCorner) {
  Load({"O a+grass b",
        "I c a",
        "b a c"}, 3);
  Play();
  Step();
  lm->ActivateItem(At(0, 0));
  StepSeconds(0.1);
  EXPECT_EQ(lm->movesLeft, 20) << "a bonus tap never uses a move";
  EXPECT_EQ(lm->moveCounter, 1) << "the bomb's own activation";
  // The bomb, (1,0) with its grass and (1,1) are gone; the ingredient keeps
  // its place; the rest is outside the square.
  EXPECT_EQ(TokenOf(*field, 0, 1), "I");
  EXPECT_EQ(TokenOf(*field, 2, 0), "b");
  EXPECT_EQ(TokenOf(*field, 2, 2), "c");
  EXPECT_TRUE(At(0, 0) == nullptr || At(0, 0)->gameObject().name() != "Bomb");
}

TEST_F(MatchBonus, ABombTakesANonExplodablePiecesOverlayAndLeavesThePiece) {
  Load({"a I+ice b",
        "c O a",
        "b a c"}, 3);
  Play();
  Step();
  lm->ActivateItem(At(1, 1));
  EXPECT_EQ(TokenOf(*field, 1, 0), "I") << "in its place, without its ice";
  EXPECT_EQ(TokenOf(*field, 0, 0), ".");
}

TEST_F(MatchBonus, DuringTheLevelsCompletionABombLeavesTheBonusesAroundIt) {
  Load({"O R a",
        "c a b"}, 3);
  Play();
  Step();
  lm->SetGameState(GameState::CompleteLevel);  // set-up: the level's goals are met
  auto* bomb = static_cast<BonusItem*>(At(0, 0));
  bomb->DestroyItemStart();
  EXPECT_EQ(TokenOf(*field, 1, 0), "R");
  EXPECT_FALSE(At(1, 0)->bonus->activated);
}

TEST_F(MatchBonus, ABonusTapWithABonusNeighbourCombinesAndCountsOneDailyMove) {
  Load({"O O a",
        "c a b"}, 3);
  Play();
  Step();
  lm->ActivateItem(At(0, 0));
  EXPECT_EQ(lm->moveCounter, 1);
  StepSeconds(1.5);
  EXPECT_EQ(lm->movesLeft, 20);
  EXPECT_EQ(lm->moveCounter, 1) << "neither bomb adds its own move";
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y)
      if (Item* it = At(x, y)) {
        EXPECT_NE(it->gameObject().name(), "Bomb");
      }
}

TEST_F(MatchBonus, AnActivatedBonusReportsAtOnceAndAnActivationReportsItsEndOnce) {
  Load({"O a b",
        "c a b"}, 3);
  Play();
  Step();
  auto* bomb = static_cast<BonusItem*>(At(0, 0));
  int ends = 0;
  bomb->ActivateBonus(false, BonusItem::Once([&] { ++ends; }));
  EXPECT_EQ(ends, 1);
  int late = 0;
  bomb->activated = true;
  bomb->ActivateBonus(false, [&] { ++late; });
  EXPECT_EQ(late, 1) << "a bonus already gone off only reports";
  EXPECT_EQ(lm->moveCounter, 1);
}

TEST_F(MatchBonus, TheChainedWalkEndsWhenAnEntryIsSkippedAndTheMoveFinishes) {
  Load({"a a b",
        "c b c"}, 3);
  Play();
  Step();
  // set-up: a stale entry (a plain piece) and an emptied one in the shared list
  lm->destroyingBonusesList.emplace_back(At(2, 1));
  lm->destroyingBonusesList.emplace_back();
  int finished = lm->moveAfterCounter;
  lm->ActivateItem(At(0, 0));
  StepSeconds(3);
  EXPECT_EQ(lm->moveAfterCounter, finished + 1);
  EXPECT_EQ(lm->movesRunning, 0);
}

TEST_F(MatchBonus, AnyBonusOnTheBoardKeepsTheNoMoveStateOff) {
  Load({"a b a",
        "b O b"}, 2);
  Play();
  StepSeconds(3);
  EXPECT_EQ(lm->GetGameState(), GameState::Playing);
}

TEST_F(MatchBonus, ALonePinwheelPlaysItsOpeningStrikesItsColourAndFinishes) {
  Load({"Pa b a",
        "b a b"}, 2);
  Play();
  Step();
  int score = lm->playerScore;
  lm->ActivateItem(At(0, 0));
  EXPECT_EQ(lm->movesLeft, 20);
  StepSeconds(0.9);
  EXPECT_EQ(TokenOf(*field, 2, 0), "a") << "the opening lasts 1 s";
  StepSeconds(3);
  EXPECT_EQ(lm->moveCounter, 1);
  EXPECT_GE(lm->playerScore, score + 30) << "its three pieces of colour a";
  EXPECT_EQ(lm->movesRunning, 0) << "the move ended";
}

TEST_F(MatchBonus, PinwheelAndRocketTurnTheColourIntoRocketsFiredHalfASecondApart) {
  Load({"Pa R b a",
        "b a b b",
        "b b a b"}, 2);
  Play();
  Step();
  lm->ActivateItem(At(1, 0));
  // The opening (0.3 s together, 1 s), then a strike every 0.1 s.
  StepSeconds(1.3 + 0.35);
  int rockets = 0;
  for (auto& r : field->items)
    if (r && r->gameObject().name() == "Rocket") ++rockets;
  EXPECT_EQ(rockets, 4) << "the partner and one for each struck piece of colour a";
  EXPECT_EQ(lm->destroyingBonusesList.size(), 3u);
  auto gone = [&] {
    int n = 0;
    for (auto& r : lm->destroyingBonusesList)
      if (!r || !r->gameObject().activeSelf()) ++n;
    return n;
  };
  EXPECT_EQ(gone(), 0);
  StepSeconds(0.2);
  EXPECT_GE(gone(), 1) << "the first fires after the walk";
  StepSeconds(6);
  EXPECT_EQ(lm->movesRunning, 0);
  EXPECT_EQ(lm->movesLeft, 20);
  // The pinwheel's end and the move's walk both reach the three: each goes
  // off once (its own move). The tap on the rocket, handed on to the
  // pinwheel, is one move, not two.
  EXPECT_EQ(lm->moveCounter, 1 + 3);
}

// A row of plain pieces with the rocket at x = 0; below, two rows that never
// form a group.
TEST_F(MatchBonus, ARocketSweepsItsLineOverTimeAndItsMoveEndsWithoutUsingAMove) {
  Load({"R a b a b a b",
        "a b a b a b a",
        "b a b a b a b"}, 2);
  Play();
  Step();
  auto* rocket = static_cast<Rocket*>(At(0, 0));
  rocket->SetHorizontal(true);  // set-up: the orientation drawn at random
  Item* far = At(6, 0);
  Item* below = At(1, 1);
  lm->ActivateItem(rocket);
  Step(3);
  EXPECT_EQ(At(6, 0), far) << "the sweep has not got there yet";
  StepSeconds(0.5);
  EXPECT_TRUE(gone.count(far));
  EXPECT_EQ(At(1, 1), below) << "only its own row";
  StepSeconds(2);
  EXPECT_EQ(lm->movesRunning, 0) << "the effect reported its end";
  EXPECT_EQ(lm->movesLeft, 20);
  EXPECT_EQ(lm->moveCounter, 1) << "the rocket's own activation";
  for (int x = 0; x < 7; ++x) EXPECT_FALSE(field->IsColumnBlocked(x));
}

TEST_F(MatchBonus, ARocketHitByASweepFiresAcrossIt) {
  struct Case {
    const char* name;
    bool firstHorizontal;
    Vector2Int secondAt;
    bool secondTakenBefore;  // the orientation it has before the hit
    Vector2Int clearedFar;   // a cell only the second's own sweep reaches
  };
  // The first rocket sits at (2, 2) of a 5 x 5 board.
  const Case cases[] = {
      {"hit by a vertical sweep: fires horizontally", false, {2, 4}, false, {0, 4}},
      {"hit by a horizontal sweep: fires vertically", true, {4, 2}, true, {4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows(5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        std::string t = (x + y) % 2 ? "a" : "b";
        if ((x == 2 && y == 2) || (x == c.secondAt.x && y == c.secondAt.y)) t = "R";
        rows[y] += (x ? " " : "") + t;
      }
    Load(rows, 2);
    Play();
    Step();
    static_cast<Rocket*>(At(2, 2))->SetHorizontal(c.firstHorizontal);
    auto* second = static_cast<Rocket*>(At(c.secondAt.x, c.secondAt.y));
    second->SetHorizontal(c.secondTakenBefore);  // set-up: along the first, so only the turn sends it across
    Item* far = At(c.clearedFar.x, c.clearedFar.y);
    gone.clear();
    field->GetItem(2, 2)->bonus->ActivateBonus(false, {});
    StepSeconds(0.4);
    EXPECT_EQ(second->IsHorrizontal(), !c.firstHorizontal);
    StepSeconds(1.5);
    EXPECT_TRUE(gone.count(far)) << "reached by the second's own sweep";
    Settle();
  }
}

TEST_F(MatchBonus, ASweepHitsEachPieceOnceHoweverLongItTouchesIt) {
  Load({"R a L3 a b",
        "a b a b a"}, 2);
  Play();
  Step();
  static_cast<Rocket*>(At(0, 0))->SetHorizontal(true);
  lm->ActivateItem(At(0, 0));
  StepSeconds(2);
  EXPECT_EQ(TokenOf(*field, 2, 0), "L2") << "one layer for one sweep";
}

TEST_F(MatchBonus, AnEffectsEndReportsOnceAndAClipFaultReadsNoMissingPiece) {
  Load({"a b", "b a"}, 2);
  Play();
  Step();
  engine::LogCapture log;
  engine::SceneObject* o = engine::Instantiate("DoubleBonusTemplates/RocketEffect");
  auto* fx = o->GetComponent<BonusRocketEffectData>();
  int ends = 0;
  fx->callBack = [&] { ++ends; };
  fx->DoubleBomb();  // set-up: the clip of a plain rocket calling the bomb part
  EXPECT_TRUE(log.Contains("[Match] DoubleBomb on an effect without two bonus pieces: ignored"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a b", "b a"}));
  fx->OnFinishedRow();
  fx->FinishTriggerAllRockets();
  engine::Destroy(o);
  Step();
  EXPECT_EQ(ends, 1);

  // A callback that fails with an index error at the effect's end is logged.
  fx = engine::Instantiate("DoubleBonusTemplates/RocketEffect")->GetComponent<BonusRocketEffectData>();
  fx->callBack = [] { throw std::out_of_range("index 3"); };
  engine::Destroy(&fx->gameObject());
  Step();
  EXPECT_TRUE(log.ContainsSubstring("index 3"));
}

TEST_F(MatchBonus, TheTypeChangersPinwheelKeepsTheOldColour) {
  Load({"c a", "b a"}, 3);
  Play();
  Step();
  Item* made = At(0, 0)->GetComponent<ItemTypeChanger>()->SetPinwheel(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TokenOf(*field, 0, 0), "Pc");
}

}  // namespace
}  // namespace matchtest
