// The run's rules above the board: the level ladder, what a tap costs, and
// when a loss may be declared.
#include <gtest/gtest.h>

#include "tests/minigames/match/MatchBoardFixture.h"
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
