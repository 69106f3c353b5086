// The run's rules above the board: the level ladder, what a tap costs, and
// when a loss may be declared.
#include <gtest/gtest.h>

#include "tests/minigames/match/MatchBoardFixture.h"
#include "foundation/tables/TSV.h"
#include "platform/ui/Graphic.h"

namespace matchtest {
namespace {

class MatchFlow : public MatchBoardTest {};

// The ladder of a fresh level manager whose tiers are `tiers`.
std::vector<std::vector<int>> LadderOf(const std::vector<std::string>& tiers) {
  engine::SceneObject* o = engine::SceneObject::Create("Ladder");
  o->SetActive(false);
  auto* other = o->AddComponent<LevelManager>();
  other->levels = tiers;
  LevelManager::Instance.reset();  // set-up: the fixture's manager steps aside
  o->SetActive(true);
  return other->_levels;
}

TEST_F(MatchFlow, TheLadderKeepsOnlyLevelsThatLoadAndDropsTiersLeftEmpty) {
  struct Case {
    std::vector<std::string> tiers;
    std::vector<std::vector<int>> ladder;
  };
  const Case cases[] = {
      {{"1", "2;3"}, {{1}, {2, 3}}},
      {{"1;x", "2"}, {{1}, {2}}},         // not a number
      {{"1", "9999;2"}, {{1}, {2}}},      // a level the loader refuses
      {{"", "1", "x;9999"}, {{1}}},       // empty, and nothing left
      {{"1;"}, {{1}}},                     // a trailing separator is an empty part
  };
  for (const Case& c : cases) EXPECT_EQ(LadderOf(c.tiers), c.ladder) << c.tiers.front();
}

TEST_F(MatchFlow, AGroupCostsOneMoveALonePieceNoneAndThePopUpSumsThePiecesScores) {
  Load({"a a b",
        "c d e"}, 5);
  Play();
  Step();
  lm->ActivateItem(At(2, 0));
  Step();
  EXPECT_EQ(lm->movesLeft, 20) << "a lone piece";
  EXPECT_EQ(lm->moveCounter, 0);
  const int score = lm->playerScore;
  lm->ActivateItem(At(0, 0));
  StepSeconds(0.1);
  std::string shown;
  for (ui::Text* t : engine::Engine::Get().FindObjectsOfType<ui::Text>())
    if (t->gameObject().name() == "Score") shown = t->text;
  EXPECT_EQ(shown, "200") << "the pieces' own scores, 100 each";
  EXPECT_EQ(lm->movesLeft, 19);
  EXPECT_EQ(lm->moveCounter, 1);
  StepSeconds(1);
  EXPECT_EQ(lm->playerScore, score + 20) << "10 a destroyed piece";
}

TEST_F(MatchFlow, TheLastMoveLandsBeforeTheLossIsDeclared) {
  Load({"a a b",
        "c d e"}, 5);
  Play();
  Step();
  lm->movesLeft = 1;
  lm->ActivateItem(At(0, 0));
  Step(3);
  EXPECT_EQ(lm->movesLeft, 0);
  EXPECT_EQ(lm->GetGameState(), GameState::Playing) << "the move is still under way";
  StepSeconds(2);
  EXPECT_EQ(lm->movesRunning, 0);
  EXPECT_EQ(lm->GetGameState(), GameState::GameOver);
}

}  // namespace
}  // namespace matchtest

namespace matchtest {
namespace {

TEST_F(MatchFlow, ACompletedLevelAddsItsMovesAndTheNextTierWhichStaysAtTheLastAndARestartAddsItsMoves) {
  const minigame_match_core_tsv& core = TSV::Data().minigame_match_core;
  lm->_levels = {{1}, {2, 3}};
  lm->_levelDifficulty = 0;
  Load({"a b", "b a"}, 2);
  lm->targetObjects.clear();  // set-up: a level without goals completes once playable
  lm->movesLeft = 7;
  int completions = 0;
  LevelManager::OnGamestateChanged += [&](GameState g) { completions += g == GameState::CompleteLevel; };
  Play();
  Step();
  ASSERT_EQ(lm->GetGameState(), GameState::CompleteLevel);
  EXPECT_EQ(lm->_levelDifficulty, 1);
  // 1 s later the next level, from tier 1; without goals it completes too,
  // and the tier stays at the last.
  StepSeconds(1.1);
  EXPECT_TRUE(LevelManager::levelNumber == 2 || LevelManager::levelNumber == 3) << "from tier 1";
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(lm->_levelDifficulty, 1);
  EXPECT_EQ(lm->movesLeft, 7 + 2 * core.level_extra_moves) << "the moves left carry over";
  lm->CancelInvoke("InitNewLevel");  // set-up: the ladder stops here

  // A restart: the restart moves on the same board and level, back in play.
  Load({"a b", "b a"}, 2);
  AddSlot(TargetSprite{{"never_on_the_board"}, 5, false, {}});
  lm->movesLeft = 0;
  Play();
  Step();
  ASSERT_EQ(lm->GetGameState(), GameState::GameOver);
  const std::vector<std::string> board = Rows();
  const int level = LevelManager::levelNumber;
  lm->RestartGame();
  EXPECT_EQ(lm->movesLeft, core.restart_extra_moves);
  EXPECT_EQ(lm->GetGameState(), GameState::Playing);
  EXPECT_EQ(Rows(), board);
  EXPECT_EQ(LevelManager::levelNumber, level);
  EXPECT_EQ(lm->_levelDifficulty, 1);
}

TEST_F(MatchFlow, AFallingCollectibleHoldsTheLossAndCompletesTheLevelWhenItLands) {
  Load({"I", "b", "c"});
  lm->targetObjects.clear();
  TargetObject* slot = AddSlot(TargetSprite{{"match_ingredient"}, 1, false, {}});
  lm->movesLeft = 0;
  Play();
  Remove(0, 1);
  Remove(0, 2);
  lm->FinishDestroy();  // set-up: the holes fall as after a move
  bool fell = false;
  for (int i = 0; i < 300 && lm->GetGameState() == GameState::Playing; ++i) {
    Step();
    fell = fell || field->AnyFalling();
  }
  EXPECT_TRUE(fell);
  EXPECT_TRUE(slot->IsDone());
  EXPECT_EQ(lm->GetGameState(), GameState::CompleteLevel) << "the landing finished the goal";
}

TEST_F(MatchFlow, LoadingALevelStopsTheMovesOfTheLevelBefore) {
  Load({"a a b", "c d e"}, 5);
  Play();
  Step();
  lm->ActivateItem(At(0, 0));
  Step();
  ASSERT_EQ(lm->movesRunning, 1);
  lm->destroyingBonusesList.emplace_back(At(2, 0));
  const int finished = lm->moveAfterCounter;
  ASSERT_TRUE(lm->LoadLevel(1));
  EXPECT_EQ(lm->movesRunning, 0);
  EXPECT_TRUE(lm->destroyingBonusesList.empty());
  StepSeconds(3);
  EXPECT_EQ(lm->moveAfterCounter, finished) << "the old move never finishes on the new board";
}

}  // namespace
}  // namespace matchtest
