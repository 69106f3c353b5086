// The orb as a player meets it: from the arcade's tile into the scene, the
// entry's Continue, then finger taps on the play area and the power-up boxes
// over pieces made for the case (set in place of the game's own before the
// run starts), through losses, a paid restart, the summary and home again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "economy/DailyTasksManager.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/MenuController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/orb/GameplayPanel.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/OrbLevels.h"
#include "minigames/orb/OrbMinigameManager.h"
#include "minigames/orb/Player.h"
#include "minigames/orb/ReleaseNode.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Walk.h"

namespace {

using namespace Minigame_Orb;
using engine::Engine;

constexpr const char* kOrb = "MinigameCanvas/GameplayPanel/OrbPanel/";
constexpr const char* kGameover = "MinigameCanvas/GameoverPanel/";
constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

// Nodes 4 apart, straight up.
LevelSpec Column(const char* name, int nodes) {
  LevelSpec s{name, 0, {}};
  for (int i = 0; i < nodes; ++i) s.nodes.push_back({{0, 4.0f * i}, {}});
  return s;
}
// Three nodes with a rock across the flight from the second to the third.
LevelSpec Blocked() {
  LevelSpec s = Column("OrbTestBlocked", 3);
  s.nodes[2].obstacles.push_back({ObstacleSpec::Kind::Still, {{0, -2}}});
  return s;
}

class OrbScenarioBase {
 protected:
  harness::GameHarness h;
  const minigame_orb_core_tsv* core = nullptr;

  void BootHome() {
    // The first-play tutorial was seen: the run starts at once.
    scenario::BootToLeagues(h);
    core = &TSV::Data().minigame_orb_core;
  }

  // From the tile to a running game on the given pieces (one tier).
  void Enter(const std::vector<LevelSpec>& pieces) {
    ASSERT_TRUE(scenario::TapArcadeTile(h, 2));
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameOrb") && LevelManager::Instance(); }, 600, "the orb"));
    // Set-up: the case's pieces in place of the game's.
    LevelManager::Instance()->levelsDifficulties = RegisterLevelTemplates(pieces);
    ASSERT_TRUE(scenario::ContinueFromEntry(h));
    ASSERT_TRUE(Resting()) << "the automatic flight to the first node";
  }

  Player* player() const { return Player::Instance(); }
  LevelManager* levels() const { return LevelManager::Instance(); }
  int score() const { return levels()->playerScore; }
  bool Resting(int frames = 300) {
    if (!h.RunUntil([this] { return player() && !player()->moveToNextTarget; }, frames, "the marker at rest"))
      return false;
    h.Step(3);  // the reach comes with the next physics step
    return true;
  }
  // A tap on the play area and the flight it starts.
  bool Jump() { return h.Tap(std::string(kOrb) + "TapButton") && Resting(); }
  ReleaseNode* Node(int i) const {
    engine::SceneObject* o = levels()->currentLevel->gameObject().GetChild(static_cast<size_t>(i));
    return o ? o->GetComponent<ReleaseNode>() : nullptr;
  }
  int Saved(const char* stock) {
    const nlohmann::json save = h.ReadSaveJson();
    return save["minigameData"][stock].get<int>();
  }
  size_t Events(const std::string& name) {
    h.Step();  // the frame that writes what is pending
    return h.AnalyticsEventCount(name);
  }
};

class OrbScenario : public ::testing::Test, public OrbScenarioBase {
 protected:
  void SetUp() override { BootHome(); }
  void TearDown() override { engine::Time::SetTimeScale(1); }
};

TEST_F(OrbScenario, NodesAndLevelsScoreAOneNodeLevelCompletesAtOnceAndThePauseHoldsTheFlight) {
  DailyTasksManager* tasks = DailyTasksManager::Instance();
  ASSERT_TRUE(tasks);
  for (const dailytask_config& d : tasks->dailyTasksConfig->daily_task_list)
    if (d.task_type == DailyTaskType::MINIGAME_MOVE_COUNT && !d.is_dino_task) {
      DailyTaskData t;
      t.task_id = d.task_id;
      t.requirement_id = static_cast<int>(MinigameType::ORB);
      tasks->dailyTasks() = {t};  // set-up: one move task for the orb
      break;
    }
  ASSERT_EQ(tasks->dailyTasks().size(), 1u);
  const int J = core->score_jump, L = core->score_level, I = core->score_level_increment;

  Enter({Column("OrbTestPair", 2)});
  EXPECT_EQ(score(), J);
  EXPECT_FLOAT_EQ(tasks->dailyTasks()[0].requirement_value, 1) << "one move counted";
  EXPECT_EQ(levels()->currentNode.get(), Node(0));

  // The pause panel opened during a flight holds the marker.
  ASSERT_TRUE(h.Tap(std::string(kOrb) + "TapButton"));
  ASSERT_TRUE(player()->moveToNextTarget);
  ASSERT_TRUE(h.Tap("MinigameCanvas/GameplayPanel/PauseButton"));
  const glm::vec3 held = player()->transform().position();
  h.StepSeconds(2);
  EXPECT_EQ(player()->transform().position(), held);
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ContinueButton"));
  ASSERT_TRUE(Resting());
  EXPECT_EQ(score(), 2 * J) << "the first level's last node";
  EXPECT_EQ(levels()->currentLevelID, 1);

  ASSERT_TRUE(Jump());
  EXPECT_EQ(score(), 2 * J + L + J) << "node 0 of the second level";
  // Set-up: the piece after the next one has a single node.
  levels()->levelsDifficulties = RegisterLevelTemplates({Column("OrbTestSingle", 1)});
  ASSERT_TRUE(Jump());
  EXPECT_EQ(score(), 4 * J + L);
  // In the window the space bar flies as a tap does.
  ui::Input::KeyPress(ui::Key::Space);
  h.Step(2);
  EXPECT_TRUE(player()->moveToNextTarget);
  ASSERT_TRUE(Resting());
  EXPECT_EQ(score(), 5 * J + L + L + I) << "node 0 of the third level";
  ASSERT_TRUE(Jump());
  EXPECT_EQ(levels()->currentLevelID, 3);
  ASSERT_TRUE(Jump());
  EXPECT_EQ(score(), 7 * J + 2 * L + I + L + 2 * I) << "the one node scores the bonus and its jump";
  EXPECT_EQ(levels()->currentLevelID, 4) << "and completes its level at once";
  EXPECT_FLOAT_EQ(tasks->dailyTasks()[0].requirement_value, 7);
}

TEST_F(OrbScenario, PowerupsShieldTimeSlowAndSpeedThenLossesRestartSummaryAndHome) {
  MinigameData& stocks = GameData::minigameData();
  stocks.orb_shield = 2;
  stocks.orb_speed = 2;
  stocks.orb_timeslow = 2;  // set-up: stocks bought before
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);
  const int J = core->score_jump;

  Enter({Blocked()});
  ASSERT_TRUE(Jump());
  EXPECT_EQ(score(), 2 * J);
  ReleaseNode* rest = levels()->currentNode.get();
  ASSERT_EQ(rest, Node(1));

  // Shield: spent and saved at once, reported, its marker on; a second
  // press while it holds does nothing.
  ASSERT_TRUE(h.Tap(std::string(kOrb) + "ShieldPowerupBox"));
  EXPECT_TRUE(GameplayPanel::Instance()->IsShieldActive);
  EXPECT_EQ(Saved("orb_shield"), 1);
  EXPECT_EQ(Events("minigame_use_powerup_30"), 1u);
  EXPECT_TRUE(player()->shieldIcon->activeSelf());
  h.Tap(std::string(kOrb) + "ShieldPowerupBox");
  EXPECT_EQ(stocks.orb_shield, 1);
  EXPECT_EQ(Events("minigame_use_powerup_30"), 1u);

  // The hit: back to the node it left, score unchanged, shield gone.
  ASSERT_TRUE(Jump());
  EXPECT_EQ(levels()->currentNode.get(), rest);
  EXPECT_EQ(player()->transform().position(), rest->transform().position());
  EXPECT_EQ(score(), 2 * J);
  EXPECT_FALSE(GameplayPanel::Instance()->IsShieldActive);
  EXPECT_FALSE(player()->shieldIcon->activeSelf());

  // Time slow, then the next tap flies at the same node and dies: time
  // runs at 1 again and the game-over panel is up.
  ASSERT_TRUE(h.Tap(std::string(kOrb) + "TimeSlowPowerupBox"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_EQ(Saved("orb_timeslow"), 1);
  EXPECT_EQ(Events("minigame_use_powerup_31"), 1u);
  ASSERT_TRUE(h.Tap(std::string(kOrb) + "TapButton"));
  EXPECT_EQ(player()->nextTarget, Node(2)->transform().position()) << "the same next node";
  ASSERT_TRUE(h.RunUntil([] { return MinigameManager::Instance()->IsGameOver; }, 120, "the fatal hit"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Shows("MinigameCanvas/GameoverPanel"));
  EXPECT_FALSE(Shows("MinigameCanvas/GameplayPanel"));

  // A paid restart flies back to the node without scoring.
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  ASSERT_TRUE(Resting());
  EXPECT_EQ(player()->transform().position(), rest->transform().position());
  EXPECT_EQ(score(), 2 * J);

  // Speed: a thick line to the next node while it acts; then the second loss.
  ASSERT_TRUE(h.Tap(std::string(kOrb) + "SpeedPowerupBox"));
  EXPECT_EQ(Saved("orb_speed"), 1);
  EXPECT_EQ(Events("minigame_use_powerup_32"), 1u);
  h.Step();
  scene3d::LineRenderer* line = rest->upwardLink->lineRenderer.get();
  EXPECT_FLOAT_EQ(line->startWidth, 0.25f);
  EXPECT_TRUE(line->HasLength());
  EXPECT_EQ(line->GetPosition(1), Node(2)->downwardLink->linePosition);
  EXPECT_FLOAT_EQ(player()->playerSpeed, kSpeedBonusSpeed);
  ASSERT_TRUE(h.Tap(std::string(kOrb) + "TapButton"));
  ASSERT_TRUE(h.RunUntil([] { return MinigameManager::Instance()->IsGameOver; }, 120, "the second loss"));
  EXPECT_FALSE(line->HasLength()) << "the speed ended with the run";

  // Continue (open after its lock), the summary with the best score, exit, home.
  h.StepSeconds(2.5);
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "ContinueButton"));
  EXPECT_TRUE(Shows("MinigameCanvas/SummaryPanel"));
  EXPECT_EQ(LeagueManager::Instance()->GetPlayerBestScore(MinigameType::ORB), 2 * J);
  EXPECT_EQ(levels()->currentLevelID, -1) << "the pieces cleared";
  EXPECT_EQ(levels()->gameObject().childCount(), 0u);
  h.Step();
  ASSERT_TRUE(h.Tap(std::string(kSummary) + "ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
}

// Every control of the orb's screens is reached by a finger at both
// portrait sizes: the play area with its boxes, the pause panel, the game over.
class OrbScreens : public ::testing::TestWithParam<glm::ivec2>, public OrbScenarioBase {
 protected:
  void SetUp() override {
    walk::totals() = {};
    BootHome();
    ui::Screen::SetSize(GetParam().x, GetParam().y);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    std::printf("[walk] %dx%d orb: %d screens, %d selectables and scroll views checked\n", GetParam().x, GetParam().y,
                walk::totals().screens, walk::totals().checked);
    ui::Screen::SetSize(1080, 1920);
  }
  void ExpectLayer(const std::string& screen, const std::vector<std::string>& roots,
                   const std::vector<walk::Exempt>& exempt = {}) {
    EXPECT_TRUE(walk::CheckLayer(screen, roots, exempt).empty()) << screen << " has unreachable objects (listed above)";
  }
};

TEST_P(OrbScreens, PlayPauseAndGameOverAreReached) {
  GameData::minigameData().orb_shield = 1;  // set-up: a box with stock, one without
  GameData::minigameData().orb_speed = 0;
  GameData::minigameData().orb_timeslow = 1;
  Enter({Blocked()});
  ExpectLayer("orb play", {"MinigameCanvas/GameplayPanel"});
  ASSERT_TRUE(h.Tap("MinigameCanvas/GameplayPanel/PauseButton"));
  ExpectLayer("orb pause", {"MinigameCanvas/PausePanel"});
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ContinueButton"));
  ASSERT_TRUE(Jump());
  ASSERT_TRUE(h.Tap(std::string(kOrb) + "TapButton"));
  ASSERT_TRUE(h.RunUntil([] { return MinigameManager::Instance()->IsGameOver; }, 120, "the fatal hit"));
  h.StepSeconds(2.5);
  ExpectLayer("orb game over", {"MinigameCanvas/GameoverPanel"});
}

INSTANTIATE_TEST_SUITE_P(Portrait, OrbScreens, ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
