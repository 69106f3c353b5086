// The runner as a player meets it: from the playroom's arcade tile into the
// run, the countdown, swipes and double taps on the play area, deaths,
// paid revives, the summary and the way home, which uploads the best score.
// Each swipe is a finger's drag that starts on the play area where nothing
// covers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/CloudService.h"
#include "backend/EmbeddedBackend.h"
#include "economy/ShopManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "home/shell/MenuController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/Terrain.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/DinoIdle.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Walk.h"

namespace {

using namespace Minigame_Subway;
using M = MinigameManager;
using engine::Engine;

constexpr const char* kEntry = "MinigameCanvas/EntryPanel/";
constexpr const char* kGameover = "MinigameCanvas/GameoverPanel/";
constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";
constexpr const char* kPlayArea = "MinigameCanvas/GameplayPanel/RunnerPanel/PlayArea";
constexpr const char* kCountdown = "MinigameCanvas/Countdown";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }

const std::string& Text(const std::string& path) {
  static const std::string none;
  engine::SceneObject* o = ui::FindByPath(path);
  ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
  return t ? t->text : none;
}
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

HeroController& Hero() { return *HeroController::Instance(); }
glm::vec3 HeroAt() { return Hero().transform().position(); }

// The near end of the nearest active obstacle part of that name ahead of the hero.
float NearEnd(const std::string& name) {
  float best = 1e9f;
  TerrainController* track = TerrainController::Instance();
  if (!track) return best;
  for (auto& seg : track->listShowTerrain) {
    if (!seg) continue;
    for (auto* b : seg->gameObject().GetComponentsInChildren<BarrierController>())
      if (b->gameObject().name() == name && b->startNow) {
        const float n = b->transform().position().z - b->lengthBarrier / 2;
        if (n > -1.0f && n < best) best = n;
      }
  }
  return best;
}

BarrierController* Nearest(const std::string& name) {
  BarrierController* best = nullptr;
  if (TerrainController* track = TerrainController::Instance())
    for (auto& seg : track->listShowTerrain)
      if (seg)
        for (auto* b : seg->gameObject().GetComponentsInChildren<BarrierController>())
          if (b->gameObject().name() == name && b->startNow && b->transform().position().z > -1.0f &&
              (!best || b->transform().position().z < best->transform().position().z))
            best = b;
  return best;
}

// Its far end is behind the hero (or it is gone).
bool Passed(BarrierController* b) {
  return !b || !b->gameObject().activeInHierarchy() || b->transform().position().z + b->lengthBarrier / 2 < -1.0f;
}

// The z of the centre of the nearest shown segment of that code ahead.
float SegmentZ(const std::string& code) {
  float best = 1e9f;
  if (TerrainController* track = TerrainController::Instance())
    for (auto& seg : track->listShowTerrain)
      if (seg && seg->codeTerrain == code) {
        const float z = seg->transform().position().z;
        if (z > -20.0f && z < best) best = z;
      }
  return best;
}

class RunnerScenario : public ::testing::Test {
 protected:
  harness::GameHarness h;
  engine::LogCapture log;

  void SetUp() override {
    scenario::BootToLeagues(h);
  }

  // From the home screen to the runner's entry panel with an opponent found.
  void EnterFromTheArcade(const std::vector<std::string>& sequence = {}) {
    ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
    ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadeButton"));
    ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel/Minigame0"));
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameSubway") && M::Instance(); }, 600, "the runner scene"));
    engine::Random::InitState(20261230);
    if (!sequence.empty()) {
      // Set-up: the pool is built from a sequence made for the case.
      CreatePoolTerrains* pool = CreatePoolTerrains::Instance();
      ASSERT_NE(pool, nullptr);
      pool->listSceneTerrain = {{sequence}};
      pool->CallStart();
    }
    ASSERT_TRUE(h.RunUntilReal([&] { return ContinueClickable(); }, 30, "an opponent found"));
    h.StepSeconds(0.6);  // the searching overlay fades away
  }

  bool ContinueClickable() const {
    engine::SceneObject* o = ui::FindByPath(std::string(kEntry) + "ContinueButton");
    auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
    return b && b->interactable;
  }

  // Continue, then the countdown to the first frame of play.
  void StartRun() {
    ASSERT_TRUE(h.Tap(std::string(kEntry) + "ContinueButton"));
    ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::play; }, 300, "play"));
  }

  void Swipe(glm::vec2 delta) { ASSERT_TRUE(h.Drag(kPlayArea, delta, 0.1)); }
  void DoubleTap() {
    ASSERT_TRUE(h.Tap(kPlayArea));
    ASSERT_TRUE(h.Tap(kPlayArea));
  }
  bool WaitNear(const std::string& name, float within) {
    return h.RunUntil([&] { return NearEnd(name) < within; }, 1200, name.c_str());
  }
  void Walk(const std::string& screen, const std::string& root) {
    EXPECT_TRUE(walk::CheckLayer(screen, {root}).empty()) << screen << " has unreachable objects (listed above)";
  }
  bool Drain() const { return ActiveDino::idle() && ActiveDino::idle()->flag_minigame_idle_active; }
};

}  // namespace

TEST_F(RunnerScenario, CountdownSwipesShieldDeathRevivesAndTheWayHome) {
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);
  GameData::minigameData().subway_shield = 3;
  // Past the shield's train the clearing radius (78) takes what is near, so
  // the next barrier stands further on.
  EnterFromTheArcade({"A00", "A00", "D00", "A00", "B00", "A00", "C00", "A00", "D00", "A00", "A00", "A00",
                      "B00", "A00", "A00", "E00", "A00", "A00", "A00", "D00"});
  EXPECT_EQ(M::statusGame, StatusGame::menu);
  Walk("runner entry", "MinigameCanvas/EntryPanel");

  // The countdown: the gameplay panel stays hidden under it, a swipe does nothing.
  ASSERT_TRUE(h.Tap(std::string(kEntry) + "ContinueButton"));
  const double t0 = engine::Time::time();
  EXPECT_EQ(Text(kCountdown), "3");
  EXPECT_FALSE(Shows("MinigameCanvas/GameplayPanel"));
  const glm::vec3 before = HeroAt();
  // The play area lies in the hidden gameplay panel: a finger's swipe on the
  // screen's middle reaches nothing that moves the hero.
  const glm::vec2 middle = ui::Screen::size() * 0.5f;
  ui::Input::PointerDown(middle);
  h.Step();
  for (int i = 1; i <= 4; ++i) {
    ui::Input::PointerMove(middle + glm::vec2(75.0f * float(i), 0.0f));
    h.Step();
  }
  ui::Input::PointerUp(middle + glm::vec2(300.0f, 0.0f));
  h.Step();
  std::vector<double> at;
  for (const char* shown : {"2", "1", "GO"}) {
    ASSERT_TRUE(h.RunUntil([&] { return Text(kCountdown) == shown; }, 60, shown));
    at.push_back(engine::Time::time() - t0);
  }
  EXPECT_NEAR(at[0], 0.5, 0.05);
  EXPECT_NEAR(at[1], 1.0, 0.05);
  EXPECT_NEAR(at[2], 1.5, 0.05);
  EXPECT_EQ(Hero().numberLaneNew, 0);
  EXPECT_FLOAT_EQ(HeroAt().x, before.x);
  h.Step();
  EXPECT_EQ(M::statusGame, StatusGame::play);
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel")) << "the first frame of play shows it";
  h.StepSeconds(0.2);
  auto* label = ui::FindByPath(kCountdown);
  ASSERT_NE(label, nullptr) << "GO is still fading";
  const float scale = label->transform().localScale().x;
  EXPECT_GT(scale, 1.2f);
  EXPECT_LT(scale, 2.0f);
  h.StepSeconds(0.4);
  EXPECT_FALSE(Shows(kCountdown));
  EXPECT_FALSE(Drain()) << "the first life drains nothing";
  Walk("runner play", "MinigameCanvas/GameplayPanel");

  // A train in the middle lane: right, past it, and back.
  ASSERT_TRUE(WaitNear("Train1", 25.0f));
  BarrierController* train = Nearest("Train1");
  Swipe({300, 0});
  h.StepSeconds(0.3);
  EXPECT_EQ(Hero().numberLaneOld, 1);
  ASSERT_TRUE(h.RunUntil([&] { return Passed(train); }, 600, "the train passed"));
  EXPECT_EQ(M::statusGame, StatusGame::play);
  Swipe({-300, 0});
  h.StepSeconds(0.3);
  EXPECT_EQ(Hero().numberLaneOld, 0);

  // A low barrier: jumped.
  ASSERT_TRUE(WaitNear("Low1", 6.0f));
  BarrierController* low = Nearest("Low1");
  Swipe({0, 300});
  EXPECT_TRUE(Hero().mesStartJump || Hero().checkFalling);
  ASSERT_TRUE(h.RunUntil([&] { return Passed(low); }, 300, "the barrier passed"));
  EXPECT_EQ(M::statusGame, StatusGame::play);

  // A high one: slid under.
  ASSERT_TRUE(WaitNear("High1", 6.0f));
  BarrierController* high = Nearest("High1");
  Swipe({0, -300});
  EXPECT_TRUE(Hero().isDown);
  ASSERT_TRUE(h.RunUntil([&] { return Passed(high); }, 300, "the bar passed"));
  EXPECT_EQ(M::statusGame, StatusGame::play);

  // A double tap: the shield, which takes the next frontal hit.
  DoubleTap();
  EXPECT_TRUE(M::shieldActive);
  EXPECT_EQ(GameData::minigameData().subway_shield, 2);
  EXPECT_TRUE(log.ContainsSubstring("Name: minigame_use_powerup_0"));
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel/RunnerPanel/ShieldBox"));
  EXPECT_EQ(Text("MinigameCanvas/GameplayPanel/RunnerPanel/ShieldBox/Badge/Amount"), "2");
  ASSERT_TRUE(h.RunUntil([] { return !M::shieldActive || M::statusGame != StatusGame::play; }, 900, "a hit"));
  EXPECT_EQ(M::statusGame, StatusGame::play) << "the shield absorbed the train";
  EXPECT_FALSE(Shows("MinigameCanvas/GameplayPanel/RunnerPanel/ShieldBox"));

  // The next low barrier, not jumped: a frontal death, the game over 2 s later.
  ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::over; }, 900, "the death"));
  EXPECT_EQ(Hero().statusHero, StatusHero::fallA);
  const int score = static_cast<int>(M::scorePlayer);
  h.StepSeconds(1.9);
  EXPECT_FALSE(Shows("MinigameCanvas/GameoverPanel"));
  h.StepSeconds(0.15);
  ASSERT_TRUE(Shows("MinigameCanvas/GameoverPanel"));
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel")) << "left shown under the game over";
  Walk("runner game over", "MinigameCanvas/GameoverPanel");
  EXPECT_NE(Text(std::string(kGameover) + "Score").find(Helper::SpaceFormatInt(score)), std::string::npos)
      << Text(std::string(kGameover) + "Score");

  // A paid revive: lane 0, the way cleared, the drain running.
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  EXPECT_EQ(M::statusGame, StatusGame::play);
  EXPECT_EQ(Hero().numberLaneOld, 0);
  EXPECT_FLOAT_EQ(HeroAt().x, 0.0f);
  EXPECT_GT(NearEnd("Low1"), 60.0f) << "the barrier that killed is cleared";
  EXPECT_TRUE(Drain());
  h.StepSeconds(1.0);
  EXPECT_EQ(M::statusGame, StatusGame::play);

  // The open-sided segment: an outward swipe leaves the street and ends the run at once.
  // Over its first third: the walls of the next segment are well ahead.
  ASSERT_TRUE(h.RunUntil([] { return SegmentZ("E00") < 8.0f; }, 900, "the open segment"));
  Swipe({-300, 0});
  h.StepSeconds(0.3);
  ASSERT_EQ(Hero().numberLaneOld, -1);
  Swipe({-300, 0});
  ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::over; }, 300, "the fall"));
  EXPECT_LT(HeroAt().y, -50.0f);
  EXPECT_TRUE(Shows("MinigameCanvas/GameoverPanel")) << "at once, without the delay";
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  h.StepSeconds(1.0);
  EXPECT_EQ(M::statusGame, StatusGame::play) << "the revive after a fall plays on";
  EXPECT_NEAR(HeroAt().y, 0.0f, 0.1f);

  // Doing nothing now: the next frontal hit ends it; continue, summary, home.
  ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::over; }, 3600, "the last death"));
  const int last = static_cast<int>(M::scorePlayer);
  ASSERT_TRUE(h.RunUntil([] { return Shows("MinigameCanvas/GameoverPanel"); }, 200, "the game over"));
  auto* over = ui::FindByPath("MinigameCanvas/GameoverPanel")->GetComponent<Minigame::MinigameGameoverPanel>();
  ASSERT_NE(over, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return over->continueClickable(); }, 400, "Continue unlocked"));
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "ContinueButton"));
  engine::SceneObject* summaryObject = ui::FindByPath("MinigameCanvas/SummaryPanel");
  ASSERT_NE(summaryObject, nullptr);
  auto* summary = summaryObject->GetComponent<Minigame::MinigameSummaryPanel>();
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->gameObject().activeSelf());
  EXPECT_FALSE(Shows("MinigameCanvas/GameplayPanel"));
  EXPECT_EQ(M::statusGame, StatusGame::menu);
  EXPECT_EQ(LeagueManager::Instance()->GetPlayerBestScore(MinigameType::SUBWAY), last);
  EXPECT_TRUE(Drain()) << "the drain runs during the summary";
  Walk("runner summary", "MinigameCanvas/SummaryPanel");
  const std::string id = FirestoreManager::Instance()->LocalUserID;
  ASSERT_TRUE(h.Tap(std::string(kSummary) + "ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  EXPECT_FALSE(Drain());
  ASSERT_TRUE(h.RunUntilReal(
      [&] {
        backend::CloudService* cloud = backend::EmbeddedBackend::Cloud();
        std::optional<backend::UserRow> row;
        if (!cloud || !cloud->store().Get(id, row) || !row) return false;
        auto doc = backend::CloudService::RowDocument(*row);
        return doc && (*doc)["minigame_subway_score"] == last;
      },
      30, "the uploaded best score"));
}

TEST_F(RunnerScenario, APlayerWhoDoesNothingLosesToAFrontalObstacleWithinTenSeconds) {
  EnterFromTheArcade();
  StartRun();
  const double start = engine::Time::time();
  ASSERT_TRUE(h.RunUntil([] { return M::statusGame == StatusGame::over; }, 600, "a death"));
  EXPECT_LT(engine::Time::time() - start, 10.0);
  EXPECT_EQ(Hero().statusHero, StatusHero::fallA) << "a frontal hit";
  EXPECT_FLOAT_EQ(HeroAt().x, 0.0f) << "in the middle lane";
}

TEST_F(RunnerScenario, AtTheSmallWindowThePauseStopsTheRunAndItsExitLeaves) {
  ui::Screen::SetSize(540, 960);
  EnterFromTheArcade();
  StartRun();
  Walk("runner play at 540x960", "MinigameCanvas/GameplayPanel");
  // The window's keys make the same gestures on the play area.
  GameData::minigameData().subway_shield = 1;
  ui::Input::KeyPress(ui::Key::Right);
  h.StepSeconds(0.4);
  EXPECT_EQ(Hero().numberLaneOld, 1);
  ui::Input::KeyPress(ui::Key::Space);
  h.Step(4);
  EXPECT_TRUE(M::shieldActive);
  ASSERT_TRUE(h.Tap("MinigameCanvas/GameplayPanel/PauseButton"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const float z = TerrainController::Instance()->listShowTerrain[0]->transform().position().z;
  h.StepSeconds(1.0);
  EXPECT_EQ(TerrainController::Instance()->listShowTerrain[0]->transform().position().z, z) << "the track halts";
  Walk("runner pause at 540x960", "MinigameCanvas/PausePanel");
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  engine::Time::SetTimeScale(1);
  ui::Screen::SetSize(1080, 1920);
}

