// The boosts on a stepped board: the buttons' stocks and selection, the
// pending boost fired by the next tapped piece, and what each boost does to
// the board, the moves and the move counter.
#include <map>
#include <set>

#include "foundation/records/MinigameData.h"
#include "foundation/save/GameData.h"
#include "minigames/match/BoostButtons.h"
#include "minigames/match/BoostEffects.h"
#include "minigames/match/RocketEffect.h"
#include "minigames/match/Boosts.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiChild.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using Boosts::BoostButton;
using Boosts::BoostPanel;
using Boosts::BoostType;

// Each test arms a boost with SpendBoostGame, as a press would, then aims it with ActivateItem on
// a piece. Time passes only through Step and StepSeconds, so a check can stand just before or just
// after a blow lands.
class MatchBoost : public MatchBoardTest {
 protected:
  BoostPanel* panel = nullptr;
  // A reference into the save record itself, not a copy: what a test writes here is what the
  // buttons spend from. A Load does not refill it, so a loop that needs a full stock has to put it
  // back.
  MinigameData& stocks = GameData::minigameData();

  void SetUp() override {
    MatchBoardTest::SetUp();
    physics::InstallPhysics();  // the torpedo's and the pot's triggers
    // Set before the buttons are built, since a button takes its count when it shows. A later
    // write to the record reaches a button's own count only through UpdateCount.
    stocks.match_hammer = stocks.match_torpedo = stocks.match_pot = stocks.match_randomize = 2;
    engine::SceneObject* row = engine::SceneObject::Create("Boosts");
    row->AddComponent<ui::RectTransform>();
    Minigame_Match::BuildBoostButtons(*row);
    panel = row->GetComponent<BoostPanel>();
    // A fatal failure here keeps the test body from running, so the tests use panel and its four
    // buttons without checking them again.
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->buttons.size(), 4u);
  }

  // Looks a button up by its kind rather than its place in the row. A missing kind is recorded as
  // a failure here, before null goes back to the caller.
  BoostButton* Button(BoostType type) const {
    for (auto& b : panel->buttons)
      if (b && b->boostType == type) return b.get();
    ADD_FAILURE() << "no button for boost " << Boosts::BoostName(type);
    return nullptr;
  }
  // One flag for each button in the panel's order. The hammer stands first, so with the hammer
  // armed the result is false, true, true, true.
  std::vector<bool> Locks() const {
    std::vector<bool> out;
    for (auto& b : panel->buttons) out.push_back(b->IsLocked());
    return out;
  }
  // Counts from here on every destruction start of the pieces now on the
  // board, by the cell each stood in.
  void WatchDestructions() {
    // The handlers share ownership of the map, so they stay valid when a second call gives the
    // fixture a fresh one. Counts from an earlier board then go to the old map and do not mix with
    // the new.
    auto hits = std::make_shared<std::map<std::pair<int, int>, int>>();
    watched_ = hits;
    // A piece met at more than one index gets a single handler, otherwise one destruction would
    // count twice.
    std::set<Item*> seen;
    for (auto& r : field->items)
      if (Item* it = r.get(); it && seen.insert(it).second) {
        // Copied now, because the piece may have fallen to another cell by the time it is
        // destroyed.
        std::pair<int, int> cell{it->pos.x, it->pos.y};
        it->OnDestroyEvent.Add([hits, cell] { ++(*hits)[cell]; });
      }
  }
  std::map<std::pair<int, int>, int> Destroyed() const { return watched_ ? *watched_ : std::map<std::pair<int, int>, int>{}; }
  // Looks through the scene rather than the board, so it also finds an effect that outlived the
  // board it was fired on.
  bool EffectsLeft() const {
    return !engine::FindObjectsOfType<Items::BonusItems::RocketTrigger>(true).empty() ||
           !engine::FindObjectsOfType<Effects::BoostHammerSwing>(true).empty();
  }

 private:
  std::shared_ptr<std::map<std::pair<int, int>, int>> watched_;
};

TEST_F(MatchBoost, ASecondPressGivesTheStockBackAndALockedButtonIgnoresPresses) {
  Load({"a b", "c d"}, 4);
  Play();
  BoostButton* hammer = Button(BoostType::Hammer);
  BoostButton* pot = Button(BoostType::Pot);
  ASSERT_EQ(hammer->Count(), 2) << "the stock is read when the button shows";
  EXPECT_EQ(hammer->guiCounter->text, "2");

  // One press does four things together: the stock goes from 2 to 1, the label follows, the kind
  // joins the pending list and the other three buttons lock.
  hammer->SpendBoostGame();
  EXPECT_TRUE(hammer->selected);
  EXPECT_EQ(stocks.match_hammer, 1) << "spent in the save record at once";
  EXPECT_EQ(hammer->guiCounter->text, "1");
  EXPECT_EQ(lm->boostTypesGame, std::vector<BoostType>{BoostType::Hammer});
  EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true, true}));

  pot->SpendBoostGame();
  EXPECT_EQ(stocks.match_pot, 2) << "a locked button ignores the press";
  EXPECT_FALSE(pot->selected);
  EXPECT_EQ(lm->boostTypesGame.size(), 1u);

  // Pressing the selected button undoes all of that, so no stock is lost by changing one's mind.
  hammer->SpendBoostGame();
  EXPECT_FALSE(hammer->selected);
  EXPECT_EQ(stocks.match_hammer, 2);
  EXPECT_EQ(hammer->guiCounter->text, "2");
  EXPECT_TRUE(lm->boostTypesGame.empty());
  EXPECT_EQ(Locks(), (std::vector<bool>(4, false)));
  // Time for a wrongly fired boost to show on the board.
  StepSeconds(1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a b", "c d"})) << "nothing was fired";
}

TEST_F(MatchBoost, TheLastStockStaysPendingUntilAPieceIsTapped) {
  Load({"a b", "c d"}, 4);
  Play();
  stocks.match_hammer = 1;
  BoostButton* hammer = Button(BoostType::Hammer);
  // The record was changed behind the button's back, so its count has to be read again before the
  // press.
  hammer->UpdateCount();
  hammer->SpendBoostGame();
  hammer->SpendBoostGame();  // no stock left to check against: ignored
  EXPECT_TRUE(hammer->selected);
  EXPECT_EQ(stocks.match_hammer, 0);
  EXPECT_EQ(lm->boostTypesGame, std::vector<BoostType>{BoostType::Hammer});

  Item* aimed = At(1, 1);
  aimed->ActivateItem();
  EXPECT_TRUE(lm->boostTypesGame.empty());
  EXPECT_FALSE(hammer->selected);
  EXPECT_EQ(Locks(), (std::vector<bool>(4, false)));
  EXPECT_TRUE(aimed->gameObject().activeSelf()) << "the blow comes with the swing";
  // Watched from after the tap but before the blow. The 0.85 seconds that follow run just past the
  // end of the swing, so the one entry expected is the aimed piece, hit once.
  WatchDestructions();
  StepSeconds(0.85);
  EXPECT_EQ(Destroyed(), (std::map<std::pair<int, int>, int>{{{1, 1}, 1}}));
}

TEST_F(MatchBoost, TheShuffleActsAtThePressRecolouringEachPlainPieceOnce) {
  Load({"a a a P0", "a a O a", "a X a a"}, 4);
  Play();
  std::map<Item*, int> changes;
  std::set<Item*> seen;
  for (auto& r : field->items)
    if (Item* it = r.get(); it && seen.insert(it).second && !it->colorComponent.empty())
      it->colorComponent.front()->OnColorChanged.Add([&changes, it](int) { ++changes[it]; });
  // Twelve cells less the pinwheel, the bomb token O and the token X.
  const int plain = 9;
  BoostButton* shuffle = Button(BoostType::Random);
  shuffle->SpendBoostGame();
  EXPECT_EQ(stocks.match_randomize, 1);
  EXPECT_FALSE(shuffle->selected);
  EXPECT_TRUE(lm->boostTypesGame.empty()) << "nothing is left pending";
  EXPECT_EQ(Locks(), (std::vector<bool>(4, false)));
  StepSeconds(1);
  EXPECT_EQ(static_cast<int>(changes.size()), plain) << "the pinwheel keeps its colour";
  // The map holds only pieces whose colour event fired. Nine entries with a count of 1 therefore
  // mean that each plain piece changed once and nothing else did.
  for (auto& [piece, n] : changes) EXPECT_EQ(n, 1) << piece->gameObject().name() << " at " << piece->pos.x;
  // The load token P0 and the token Pa name the same pinwheel, so this shows its colour unchanged.
  EXPECT_EQ(TokenOf(*field, 3, 0), "Pa");
  EXPECT_EQ(TokenOf(*field, 2, 1), "O");
  EXPECT_EQ(TokenOf(*field, 1, 2), "X");
  EXPECT_EQ(lm->movesLeft, 20);
  EXPECT_EQ(lm->moveCounter, 0);
}

TEST_F(MatchBoost, TheHammerTakesTheOverlayElseAnExplodablePieceElseLeavesItBe) {
  struct Case {
    std::string board;
    std::string after;  // the aimed cell just after the blow
    int scored;         // 10 a destroyed piece
  };
  const Case cases[] = {
      {"a+ice b", "a", 0},  // the overlay only: the piece stays, unscored
      {"a b", "", 10},
      {"I b", "I", 0},      // a collectible is not explodable and carries no obstacle
  };
  for (const Case& c : cases) {
    Load({c.board}, 4);
    Play();
    // Score and counter are checked as differences from these values.
    const int counter = lm->moveCounter, score = lm->playerScore;
    Button(BoostType::Hammer)->SpendBoostGame();
    // Over an overlay the finger lands on the overlay, which hands the tap on.
    if (OverlapItem* o = field->overlapItems[0].get(); o && o->gameObject().activeSelf()) o->ActivateItem();
    else At(0, 0)->ActivateItem();
    ASSERT_TRUE(lm->boostTypesGame.empty()) << c.board;
    // The two waits bracket the blow: nothing is scored at 0.75 seconds, and the result is in at
    // 0.85.
    StepSeconds(0.75);
    EXPECT_EQ(lm->playerScore, score) << "not before the swing ends: " << c.board;
    StepSeconds(0.1);
    EXPECT_EQ(lm->playerScore, score + c.scored) << c.board;
    // An empty token means the piece was destroyed; what stands in the cell afterwards is not
    // checked.
    if (!c.after.empty()) {
      EXPECT_EQ(TokenOf(*field, 0, 0), c.after) << c.board;
    }
    // The hammer counts a move even when it changes nothing, as on the collectible, yet takes none
    // from the moves left.
    EXPECT_EQ(lm->moveCounter, counter + 1) << c.board;
    EXPECT_EQ(lm->movesLeft, 20) << c.board;
    EXPECT_FALSE(EffectsLeft()) << c.board;
    // Each case spends one hammer, so the stock is refilled and the button told before the next
    // board.
    stocks.match_hammer = 2;
    Button(BoostType::Hammer)->UpdateCount();
  }
}

TEST_F(MatchBoost, TheTorpedoSweepsTheAimedRowAndThePotTheAimedColumn) {
  struct Case {
    BoostType boost;
    std::set<std::pair<int, int>> destroyed;
  };
  // Column 3 ends in a collectible, which the pot may not take.
  const std::vector<std::string> board = {"a b c d e", "b c d a a", "c d e b b", "d e a I c"};
  const Case cases[] = {
      {BoostType::Torpedo, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {BoostType::Pot, {{3, 0}, {3, 1}, {3, 2}}},
  };
  for (const Case& c : cases) {
    Load(board, 5);
    Play();
    WatchDestructions();
    Button(c.boost)->SpendBoostGame();
    // Both boosts are aimed at the same piece, column 3 of row 1, so only the kind decides between
    // the row of five and the three pieces above the collectible.
    At(3, 1)->ActivateItem();
    StepSeconds(1.5);
    std::set<std::pair<int, int>> got;
    for (auto& [cell, n] : Destroyed()) {
      got.insert(cell);
      EXPECT_EQ(n, 1) << "each piece once, at " << cell.first << "," << cell.second;
    }
    EXPECT_EQ(got, c.destroyed) << Boosts::BoostName(c.boost);
    EXPECT_EQ(lm->movesLeft, 20);
    EXPECT_EQ(lm->moveCounter, 0) << "only the hammer counts a move";
    EXPECT_FALSE(EffectsLeft()) << "gone once arrived";
  }
}

TEST_F(MatchBoost, ARocketInTheTorpedosRowFiresDownItsColumn) {
  Load({"a b c", "R d e", "b c d"}, 5);
  Play();
  WatchDestructions();
  Button(BoostType::Torpedo)->SpendBoostGame();
  // The torpedo runs along row 1 and takes the pieces in columns 1 and 2. The rocket in column 0
  // is set off by it and clears the cells above and below itself.
  At(2, 1)->ActivateItem();
  StepSeconds(1.5);
  std::set<std::pair<int, int>> got;
  for (auto& [cell, n] : Destroyed()) got.insert(cell);
  // The rocket itself goes off rather than being destroyed.
  EXPECT_EQ(got, (std::set<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 1}, {2, 1}}));
}

TEST_F(MatchBoost, APieceCollectedOnTheBottomRowNeverFiresAnArmedBoost) {
  Load({"I", "b", "c"}, 4);
  Play();
  BoostButton* hammer = Button(BoostType::Hammer);
  hammer->SpendBoostGame();
  Item* collected = At(0, 0);
  // With both pieces under it gone, the collectible falls from row 0 to row 2 and is collected
  // there. That raises the same touch event as a tap, which the armed hammer must not take for its
  // target.
  Remove(0, 1);
  Remove(0, 2);
  lm->FinishDestroy();  // set-up: the holes fall as after a move
  int touched = 0;
  LevelManager::OnItemTouched.Add([&](Item* it) { touched += it == collected; });
  for (int i = 0; i < 300 && !touched; ++i) Step();
  ASSERT_EQ(touched, 1) << "the collectible reached the bottom row";
  // Long enough for a swing started by mistake to land and show in the checks below.
  StepSeconds(1);
  EXPECT_TRUE(hammer->selected);
  EXPECT_EQ(lm->boostTypesGame, std::vector<BoostType>{BoostType::Hammer}) << "still armed for the player's tap";
  EXPECT_EQ(lm->moveCounter, 0);
  EXPECT_EQ(stocks.match_hammer, 1);
}

TEST_F(MatchBoost, ABoostInFlightWhenTheNextLevelIsBuiltLeavesThatBoardAlone) {
  // The shuffle is left out because it acts at the press and has nothing in flight.
  for (BoostType boost : {BoostType::Hammer, BoostType::Torpedo, BoostType::Pot}) {
    Load({"a b c", "b c a", "c a b"}, 3);
    Play();
    Button(boost)->SpendBoostGame();
    At(1, 1)->ActivateItem();
    // Well short of the hammer's 0.75 seconds, so the blow is still to come when the board is
    // replaced.
    StepSeconds(0.05);
    Load({"a b c", "b c a", "c a b"}, 3);  // set-up: the level completed, the next one built
    Play();
    // Only the new board's pieces are watched; the old ones went with the first load.
    WatchDestructions();
    const int score = lm->playerScore;
    StepSeconds(1.5);
    EXPECT_TRUE(Destroyed().empty()) << Boosts::BoostName(boost);
    EXPECT_EQ(lm->playerScore, score) << Boosts::BoostName(boost);
    EXPECT_FALSE(EffectsLeft()) << Boosts::BoostName(boost);
  }
}

TEST_F(MatchBoost, TheShippedSettingsHoldEachBoostOnceUnderItsKindsName) {
  auto settings = Boosts::LoadBoostSettings();
  std::vector<BoostType> kinds;
  for (const Boosts::BoostParameters& p : settings->boosts) {
    kinds.push_back(p.boostType);
    EXPECT_EQ(p.name, Boosts::BoostName(p.boostType));
  }
  EXPECT_EQ(kinds, (std::vector<BoostType>{BoostType::Hammer, BoostType::Torpedo, BoostType::Pot, BoostType::Random}));
  // Each button took its entry when it started.
  Step();
  EXPECT_EQ(Button(BoostType::Pot)->parameters.name, "Pot");
}

}  // namespace
}  // namespace matchtest
