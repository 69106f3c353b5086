// The match game's bonuses as a player meets them: from the arcade into the
// scene, onto a level that opens with bonus pieces side by side, and finger
// taps through the camera on one piece of each pair. Each combination plays
// out, the board falls and refills, and no move is spent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/Pieces.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"

namespace {

using namespace Minigame_Match::Scripts;
using engine::Engine;


LevelManager* Lm() { return LevelManager::Instance.get(); }
LevelHandle::Field* Board() { return LevelHandle::Field::Instance.get(); }
// With PET_SHOTS_DIR set the run is drawn at 540 x 960 and pictures of the
// combinations are written there.
const char* ShotsDir() { return std::getenv("PET_SHOTS_DIR"); }
void Shot(const std::string& name) {
  if (ShotsDir()) display::Display::SaveScreenshot(fmt::format("{}/match-{}.png", ShotsDir(), name));
}

bool Playing() { return Lm() && Lm()->GetGameState() == GameState::Playing; }

// Play goes on, nothing moves, every cell of the board holds a piece.
bool AtRest() {
  LevelHandle::Field* f = Board();
  if (!Playing() || !f || Lm()->movesRunning || f->AnyFalling()) return false;
  for (int y = 0; y < f->size.y; ++y)
    for (int x = 0; x < f->size.x; ++x)
      if (!f->GetItem(x, y)) return false;
  return true;
}

std::string NameAt(int x, int y) {
  Items::Item* it = Board() ? Board()->GetItem(x, y) : nullptr;
  return it ? it->gameObject().name() : std::string();
}

class MatchBonusScenario : public ::testing::Test {
 protected:
  scenario::ScreenSize phone{540, 960};
  harness::GameHarness h;

  void SetUp() override {
    if (ShotsDir()) {
      h.Configure();
      app::GameApp::OpenDisplay(540, 960, false);
    }
    scenario::BootToLeagues(h);
  }

  void Enter() {
    ASSERT_TRUE(scenario::TapArcadeTile(h, 1));
    ASSERT_TRUE(h.RunUntil([] { return Engine::Get().activeScene().name == "MinigameMatch" && Lm(); }, 600,
                           "the match"));
    engine::Random::InitState(4242);  // set-up: a seeded board
    ASSERT_TRUE(scenario::ContinueFromEntry(h));
    ASSERT_TRUE(h.RunUntil(Playing, 600, "the camera's slide-in"));
  }
};

TEST_F(MatchBonusScenario, TappedPairsOfBonusesCombineRunToTheirEndAndTheMoveRefillsWithoutSpendingAMove) {
  Enter();
  // set-up: the level with two bombs and two rockets side by side, on the
  // board the run is showing (the ladder draws it only in its second tier)
  ASSERT_TRUE(Lm()->LoadLevel(13));
  ASSERT_TRUE(h.RunUntil(AtRest, 600, "the level's board at rest"));
  ASSERT_EQ(NameAt(1, 3), "Bomb");
  ASSERT_EQ(NameAt(2, 3), "Bomb");
  ASSERT_EQ(NameAt(5, 5), "Rocket");
  ASSERT_EQ(NameAt(6, 5), "Rocket");
  const int moves = Lm()->movesLeft;
  Shot("preset-pairs");

  struct Pair {
    const char* name;
    int x, y;  // the piece tapped
  };
  for (const Pair& p : {Pair{"two bombs", 1, 3}, Pair{"two rockets", 6, 5}}) {
    SCOPED_TRACE(p.name);
    const int finished = Lm()->moveAfterCounter;
    const int score = Lm()->playerScore;
    ASSERT_TRUE(h.Tap(&Board()->GetItem(p.x, p.y)->gameObject()));
    h.StepSeconds(0.55);
    Shot(fmt::format("{}-under-way", p.x));
    ASSERT_TRUE(h.RunUntil([finished] { return Lm()->moveAfterCounter > finished; }, 600, "the move's end"));
    ASSERT_TRUE(h.RunUntil(AtRest, 600, "the refill")) << "the level's goals are larger than both pairs clear";
    EXPECT_EQ(Lm()->movesLeft, moves) << "a bonus tap spends no move";
    EXPECT_GT(Lm()->playerScore, score + 10 * 8) << "the combination cleared its area";
    for (int x = 0; x < Board()->size.x; ++x) EXPECT_FALSE(Board()->IsColumnBlocked(x)) << "column " << x;
  }
  EXPECT_EQ(NameAt(1, 3), "Item");
  EXPECT_EQ(NameAt(2, 3), "Item");
  EXPECT_EQ(NameAt(5, 5), "Item");
  EXPECT_EQ(NameAt(6, 5), "Item");
  EXPECT_EQ(Lm()->GetGameState(), GameState::Playing);
}

}  // namespace
