// The match game's boosts as a player meets them: the row of four buttons
// under the board, a torpedo armed and put back, a hammer armed and fired at
// a piece tapped through the camera, the shuffle, and the stocks in the save
// file.
#include <gtest/gtest.h>

#include <string>

#include "foundation/PlayerSettings.h"
#include "foundation/records/MinigameData.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/GameEnums.h"
#include "minigames/match/Boosts.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace {

using namespace Minigame_Match::Scripts;
using engine::Engine;

constexpr const char* kBoosts = "MinigameCanvas/GameplayPanel/MatchPanel/Boosts/";

class MatchBoostScenario : public ::testing::Test {
 protected:
  harness::GameHarness h;

  void SetUp() override { scenario::BootToLeagues(h); }

  LevelManager* lm() const { return LevelManager::Instance.get(); }
  bool Playing() const { return lm() && lm()->GetGameState() == GameState::Playing; }

  void Enter() {
    ASSERT_TRUE(scenario::TapArcadeTile(h, 1));
    ASSERT_TRUE(h.RunUntil(
        [] { return Engine::Get().activeScene().name == "MinigameMatch" && LevelManager::Instance; }, 600,
        "the match"));
    engine::Random::InitState(4242);  // set-up: a seeded board
    ASSERT_TRUE(scenario::ContinueFromEntry(h));
    ASSERT_TRUE(h.RunUntil([this] { return Playing(); }, 600, "the camera's slide-in"));
  }

  std::string Counter(const char* boost) const {
    engine::SceneObject* o = ui::FindByPath(std::string(kBoosts) + boost + "/Counter");
    auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  bool Locked(const char* boost) const {
    engine::SceneObject* o = ui::FindByPath(std::string(kBoosts) + boost + "/Lock");
    return o && o->activeInHierarchy();
  }
  size_t Events(const std::string& name) {
    h.Step();  // the frame that writes what is pending
    return h.AnalyticsEventCount(name);
  }
  static int OfferUses() { return PlayerSettings::SPTrigger_MinigamePowerups(static_cast<int>(MinigameType::MATCH)); }
};

TEST_F(MatchBoostScenario, ATorpedoPutBackCostsNothingAHammerTappedAtAPieceAndAShuffleAreSavedSpent) {
  MinigameData& stocks = GameData::minigameData();
  stocks.match_hammer = 3;  // set-up: stocks as bought in the arcade
  stocks.match_torpedo = 2;
  Enter();
  for (const char* boost : {"Hammer", "Torpedo", "Pot", "Random"})
    EXPECT_NE(ui::FindByPath(std::string(kBoosts) + boost), nullptr) << boost;
  EXPECT_EQ(Counter("Hammer"), "3");
  EXPECT_EQ(Counter("Torpedo"), "2");

  // Armed and put back: the stock returns, the use report stays, no offer use.
  const int offers = OfferUses();
  ASSERT_TRUE(h.Tap(std::string(kBoosts) + "Torpedo"));
  EXPECT_EQ(Counter("Torpedo"), "1");
  EXPECT_TRUE(Locked("Hammer"));
  EXPECT_FALSE(Locked("Torpedo"));
  ASSERT_TRUE(h.Tap(std::string(kBoosts) + "Hammer"));  // a locked button ignores the press
  EXPECT_EQ(Counter("Hammer"), "3");
  ASSERT_TRUE(h.Tap(std::string(kBoosts) + "Torpedo"));
  EXPECT_EQ(Counter("Torpedo"), "2");
  EXPECT_FALSE(Locked("Hammer"));
  EXPECT_EQ(Events("minigame_use_powerup_11"), 1u);
  EXPECT_EQ(OfferUses(), offers);

  // The hammer, aimed at a piece in the middle of the board.
  LevelHandle::Field* board = LevelHandle::Field::Instance.get();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(h.RunUntil([this] { return Playing() && !lm()->movesRunning; }, 600, "a quiet board"));
  Items::Item* aimed = board->GetItem(board->size.x / 2, board->size.y / 2);
  ASSERT_NE(aimed, nullptr);
  ASSERT_TRUE(aimed->explodable);
  const int moves = lm()->movesLeft, counter = lm()->moveCounter, score = lm()->playerScore;
  int blows = 0;
  aimed->OnDestroyEvent.Add([&blows] { ++blows; });
  ASSERT_TRUE(h.Tap(std::string(kBoosts) + "Hammer"));
  EXPECT_EQ(Counter("Hammer"), "2");
  ASSERT_TRUE(h.Tap(&aimed->gameObject()));
  EXPECT_TRUE(lm()->boostTypesGame.empty());
  EXPECT_FALSE(Locked("Torpedo")) << "the shot unlocks the row";
  h.StepSeconds(1.0);
  EXPECT_EQ(blows, 1);
  EXPECT_GE(lm()->playerScore, score + 10);
  EXPECT_EQ(lm()->movesLeft, moves) << "a boost costs no move";
  EXPECT_EQ(lm()->moveCounter, counter + 1);
  EXPECT_EQ(OfferUses(), offers + 1);
  EXPECT_EQ(Events("minigame_use_powerup_10"), 1u);

  // The shuffle acts at its press and leaves nothing armed.
  ASSERT_TRUE(h.RunUntil([this] { return Playing() && !lm()->movesRunning; }, 600, "a quiet board"));
  const int shuffles = stocks.match_randomize;
  ASSERT_GT(shuffles, 0);
  Items::Item* piece = board->GetItem(0, board->size.y - 1);
  ASSERT_NE(piece, nullptr);
  ASSERT_TRUE(h.Tap(std::string(kBoosts) + "Random"));
  EXPECT_EQ(Counter("Random"), std::to_string(shuffles - 1));
  EXPECT_TRUE(lm()->boostTypesGame.empty());
  EXPECT_FALSE(Locked("Hammer"));
  h.StepSeconds(0.3);
  EXPECT_LT(piece->transform().localScale().x, 0.5f) << "squeezed for its new colour";
  h.StepSeconds(0.5);
  EXPECT_EQ(Events("minigame_use_powerup_13"), 1u);
  EXPECT_EQ(OfferUses(), offers + 2);
  EXPECT_EQ(lm()->movesLeft, moves);

  h.Stop();
  const auto save = h.ReadSaveJson();
  ASSERT_TRUE(save.contains("minigameData"));
  EXPECT_EQ(save["minigameData"]["match_hammer"], 2);
  EXPECT_EQ(save["minigameData"]["match_torpedo"], 2);
  EXPECT_EQ(save["minigameData"]["match_randomize"], shuffles - 1);
}

}  // namespace
