// The match game as a player meets it: from the arcade's tile into the
// scene, the entry's Continue, the camera's slide-in, then finger taps on the
// largest group of the board through the camera, level after level, to a
// loss, a paid restart, a second loss, the summary and home again.
#include <gtest/gtest.h>

#include <string>

#include "backend/CloudService.h"
#include "backend/EmbeddedBackend.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"
#include "home/shell/MenuController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/MatchMinigameManager.h"
#include "minigames/match/Targets.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/DinoIdle.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

namespace {

using namespace Minigame_Match::Scripts;
using engine::Engine;

constexpr const char* kGameover = "MinigameCanvas/GameoverPanel/";
constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }
bool Draining() { return ActiveDino::idle() && ActiveDino::idle()->flag_minigame_idle_active; }

std::optional<nlohmann::json> StoredRecord(const std::string& id) {
  backend::CloudService* cloud = backend::EmbeddedBackend::Cloud();
  if (!cloud) return std::nullopt;
  std::optional<backend::UserRow> row;
  if (!cloud->store().Get(id, row) || !row) return std::nullopt;
  return backend::CloudService::RowDocument(*row);
}

class MatchScenario : public ::testing::Test {
 protected:
  harness::GameHarness h;
  const minigame_match_core_tsv* core = nullptr;

  void SetUp() override {
    scenario::BootToLeagues(h);
    core = &TSV::Data().minigame_match_core;
  }

  LevelManager* lm() const { return LevelManager::Instance.get(); }
  bool Playing() const { return lm() && lm()->GetGameState() == GameState::Playing; }

  void Enter() {
    ASSERT_TRUE(scenario::TapArcadeTile(h, 1));
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameMatch") && LevelManager::Instance; }, 600, "the match"));
    engine::Random::InitState(4242);  // set-up: a seeded board
    ASSERT_TRUE(scenario::ContinueFromEntry(h));
    ASSERT_TRUE(h.RunUntil([this] { return Playing(); }, 600, "the camera's slide-in"));
  }

  // The first piece of the largest group of this frame.
  Items::Item* LargestGroup() const {
    const Matches* best = nullptr;
    for (const Matches& m : lm()->matches)
      if (!best || m.items.size() > best->items.size()) best = &m;
    return best && !best->items.empty() ? best->items.front().get() : nullptr;
  }

  // Taps the largest group once play takes taps; false when none came up.
  // `tapped` counts the pieces of the group.
  bool TapLargest(int* tapped = nullptr) {
    if (!h.RunUntil([this] { return Playing() && LargestGroup() && !lm()->movesRunning; }, 1200, "a group to tap"))
      return false;
    Items::Item* piece = LargestGroup();
    if (tapped)
      if (const Matches* m = lm()->FindMatches(piece)) *tapped += static_cast<int>(m->items.size());
    return h.Tap(&piece->gameObject());
  }

  // The goal slots' numbers, in order.
  std::vector<int> Goals() const {
    std::vector<int> out;
    for (auto& slot : lm()->targetObjects)
      if (slot) out.push_back(slot->Count());
    return out;
  }

  // Waits until the last tap's move has landed; false when the level left
  // play meanwhile (completed, or lost).
  bool Landed() {
    h.RunUntil([this] { return !Playing() || !lm()->movesRunning; }, 1200, "the move to land");
    return Playing();
  }
};

TEST_F(MatchScenario, ARunFromTheArcadeThroughLevelsLossesARestartTheSummaryAndHome) {
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);
  Enter();
  EXPECT_EQ(LevelManager::levelNumber, 1) << "every run opens on the first level";
  EXPECT_EQ(lm()->movesLeft, core->start_moves);
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel/MatchPanel/GoalsBar/MovesLabel"));
  EXPECT_TRUE(Draining());
  // The preset pair of the opening level sits in the top row's first cells.
  LevelHandle::Field* board = LevelHandle::Field::Instance.get();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->size.x, 6);
  EXPECT_EQ(board->GetItem(0, 0)->Color(), 0);
  EXPECT_EQ(board->GetItem(1, 0)->Color(), 0);

  // The first level, tapped group by group until it completes.
  // The level's end is watched between taps: waiting for the next group
  // would step through the completion into the next level.
  int used = 0, destroyed = 0;
  // The first move takes the preset pair, tapped by its cell's path.
  const Matches* pair = lm()->FindMatches(board->GetItem(0, 0));
  ASSERT_NE(pair, nullptr);
  ASSERT_GE(pair->items.size(), 2u);
  destroyed += static_cast<int>(pair->items.size());
  ASSERT_TRUE(h.Tap("Field/Square_0_0"));
  EXPECT_EQ(lm()->movesLeft, core->start_moves - 1);
  ++used;
  bool more = Landed();
  while (more && lm()->movesLeft > 0) {
    const int before = lm()->movesLeft;
    ASSERT_TRUE(TapLargest(&destroyed));
    EXPECT_EQ(lm()->movesLeft, before - 1) << "a group costs one move";
    ++used;
    more = Landed();
  }
  ASSERT_EQ(lm()->GetGameState(), GameState::CompleteLevel) << "the first level is won in its moves";
  ASSERT_TRUE(h.RunUntil([this] { return lm()->GetGameState() == GameState::PrepareLevel; }, 600, "the next level"));
  EXPECT_EQ(lm()->movesLeft, core->start_moves - used + core->level_extra_moves);
  EXPECT_EQ(lm()->_levelDifficulty, 1);
  EXPECT_TRUE(LevelManager::levelNumber >= 2 && LevelManager::levelNumber <= 4) << "the next from tier 1";
  // Plain pieces only on the first level: the score is 10 a tapped group's piece.
  EXPECT_EQ(lm()->playerScore, 10 * destroyed);

  // Play on until the moves run out.
  auto lost = [] { return Shows("MinigameCanvas/GameoverPanel"); };
  for (int i = 0; i < 200 && !lost(); ++i) {
    if (lm()->GetGameState() == GameState::GameOver) break;
    TapLargest();
  }
  ASSERT_TRUE(h.RunUntil(lost, 900, "the loss"));
  EXPECT_FALSE(Shows("MinigameCanvas/GameplayPanel"));
  EXPECT_FALSE(Draining()) << "the loss stops the drain";
  const int level = LevelManager::levelNumber;
  const int tier = lm()->_levelDifficulty;

  // A paid restart: the restart moves on the same level and tier.
  const int movesAtLoss = lm()->movesLeft;
  const std::vector<int> goalsAtLoss = Goals();
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  EXPECT_EQ(lm()->movesLeft, movesAtLoss + core->restart_extra_moves);
  EXPECT_EQ(LevelManager::levelNumber, level);
  EXPECT_EQ(lm()->_levelDifficulty, tier);
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(Draining());
  EXPECT_EQ(Goals(), goalsAtLoss) << "the same goals";
  for (int i = 0; i < 200 && !lost(); ++i) {
    if (lm()->GetGameState() == GameState::GameOver) break;
    TapLargest();
  }
  ASSERT_TRUE(h.RunUntil(lost, 900, "the second loss"));
  const int score = lm()->playerScore;

  h.StepSeconds(2.5);
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "ContinueButton"));
  EXPECT_TRUE(Shows("MinigameCanvas/SummaryPanel"));
  EXPECT_FALSE(Shows("MinigameCanvas/GameoverPanel"));
  EXPECT_EQ(LeagueManager::Instance()->GetPlayerBestScore(MinigameType::MATCH), score);
  EXPECT_FALSE(Draining());
  h.Step();
  const std::string id = FirestoreManager::Instance()->LocalUserID;
  ASSERT_TRUE(h.Tap(std::string(kSummary) + "ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  EXPECT_FALSE(Draining());
  ASSERT_TRUE(h.RunUntilReal(
      [&] {
        auto record = StoredRecord(id);
        return record && (*record)["minigame_match_score"] == score;
      },
      30, "the home's upload of the best score"));
}

TEST_F(MatchScenario, WithNoPlayableLevelTheContinueLogsAndGoesHomeInsteadOfStarting) {
  ASSERT_TRUE(scenario::TapArcadeTile(h, 1));
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameMatch") && LevelManager::Instance; }, 600, "the match"));
  lm()->_levels.clear();  // set-up: as if every tier had been refused at scene start
  engine::LogCapture log;
  ASSERT_TRUE(scenario::ContinueFromEntry(h));
  EXPECT_TRUE(log.Contains("[Match] no playable level, back home"));
  EXPECT_FALSE(Draining());
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
}

TEST_F(MatchScenario, ThePauseExitLeavesMidLevelWithoutASummary) {
  Enter();
  ASSERT_TRUE(TapLargest());
  ASSERT_TRUE(h.Tap("MinigameCanvas/GameplayPanel/PauseButton"));
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ExitButton"));
  EXPECT_FALSE(Shows("MinigameCanvas/SummaryPanel"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
}

}  // namespace
