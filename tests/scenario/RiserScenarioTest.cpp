// The riser as a player meets it: from the arcade's tile into the scene, the
// entry's Continue, then a finger on the world through the camera (blocks
// dragged and flung, a rock and a ruby tapped) and on the power-up boxes,
// over chunks made for the case (set in place of the game's own before the
// run starts), through a loss, a paid restart into the second chance, the
// shield, the summary and home again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "economy/DailyTasksManager.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/MenuController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/rise/GameplayPanel.h"
#include "minigames/rise/LevelManager.h"
#include "minigames/rise/Obstacles.h"
#include "minigames/rise/Player.h"
#include "minigames/rise/RiseChunks.h"
#include "pet/model/DinoManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Input.h"
#include "platform/ui/Reach.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "platform/ui/Screen.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Walk.h"

namespace {

using namespace Minigame_Rise;
using engine::Engine;
using K = PieceSpec::Kind;

constexpr const char* kRiser = "MinigameCanvas/GameplayPanel/RiserPanel/";
constexpr const char* kGameover = "MinigameCanvas/GameoverPanel/";
constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

// One chunk, laid twice at the start (heights 3 and 18): a block in the
// marker's path, a rock and a ruby beside it, a block high on the left to
// hold, and a faller on the path that drops once down to the middle.
ChunkSpec Lane() {
  return {"RiserTestLane",
          0,
          {{K::Rock, {-2.0f, 1.0f}},
           {K::Ruby, {2.0f, 1.0f}},
           {K::Block, {0, 2.5f}, {1.2f, 0.6f}},
           {K::Block, {-2.4f, 12.5f}, {1.0f, 0.6f}},
           {K::Faller, {0, 13.0f}, {0.9f, 0.9f}, 0, 0.0f}}};
}

size_t Heard(const std::string& clip) {
  size_t n = 0;
  for (const audio::PlayRecord& r : audio::AudioLog::Played()) n += r.clip == clip;
  return n;
}

class RiserScenarioBase {
 protected:
  harness::GameHarness h;

  void BootHome() {
    audio::AudioLog::Clear();
    scenario::BootToLeagues(h);
  }

  // From the tile to a running game on the given chunks (one tier).
  void Enter(const std::vector<ChunkSpec>& chunks) {
    ASSERT_TRUE(scenario::TapArcadeTile(h, 3));
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameRise") && LevelManager::Instance(); }, 600, "the riser"));
    // Set-up: the case's chunks in place of the game's.
    LevelManager::Instance()->levelsDifficulties = RegisterChunkTemplates(chunks);
    ASSERT_TRUE(scenario::ContinueFromEntry(h));
    ASSERT_TRUE(levels()->IsPlaying());
  }

  LevelManager* levels() const { return LevelManager::Instance(); }
  Player* player() const { return Player::Instance(); }
  int score() const { return levels()->playerScore; }
  int Saved(const char* stock) { return h.ReadSaveJson()["minigameData"][stock].get<int>(); }
  size_t Events(const std::string& name) {
    h.Step();  // the frame that writes what is pending
    return h.AnalyticsEventCount(name);
  }
  bool Clickable(const char* box) {
    engine::SceneObject* o = ui::FindByPath(std::string(kRiser) + box);
    auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
    return b && b->interactable;
  }
  // The piece of the current chunk by its name's start ("Block2", "Faller4").
  engine::SceneObject* Piece(const engine::Ref<Level>& chunk, const std::string& name) const {
    if (!chunk) return nullptr;
    for (engine::SceneObject* c : chunk->gameObject().children())
      if (c->name() == name) return c;
    return nullptr;
  }
  // Whether the piece's lowest edge has come within `gap` of the marker's top.
  static bool Near(engine::SceneObject* o, float gap) {
    return o && o->transform().position().y - 0.5f <= kPlayerAt.y + 0.45f + gap;
  }
  bool GameIsOver() { return !levels()->IsPlaying() && Shows("MinigameCanvas/GameoverPanel"); }
};

class RiserScenario : public ::testing::Test, public RiserScenarioBase {
 protected:
  void SetUp() override { BootHome(); }
  void TearDown() override {
    ui::Input::PointerUp({0, 0});
    engine::Time::SetTimeScale(1);
  }
};

TEST_F(RiserScenario, DragTapAndCollectThenLoseRestartIntoTheSecondChanceShieldAndHome) {
  DailyTasksManager* tasks = DailyTasksManager::Instance();
  ASSERT_TRUE(tasks);
  for (const dailytask_config& d : tasks->dailyTasksConfig->daily_task_list)
    if (d.task_type == DailyTaskType::MINIGAME_PLAY_TIME && !d.is_dino_task) {
      DailyTaskData t;
      t.task_id = d.task_id;
      t.requirement_id = static_cast<int>(MinigameType::RISE);
      tasks->dailyTasks() = {t};  // set-up: one play-time task for the riser
      break;
    }
  ASSERT_EQ(tasks->dailyTasks().size(), 1u);
  GameData::minigameData().rise_shield = 1;
  GameData::minigameData().rise_timeslow = 1;  // set-up: stocks bought before
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);

  Enter({Lane()});
  const double start = engine::Time::time();
  engine::Ref<Level> first = levels()->currentLevel;
  engine::Ref<Level> second = levels()->nextLevel;
  ASSERT_TRUE(first && second);
  EXPECT_EQ(score(), 0);

  // The ruby: two taps pulse it, the third collects it for +10.
  engine::Ref<engine::SceneObject> ruby = Piece(first, "Ruby1");
  ASSERT_TRUE(ruby);
  for (int tap = 1; tap <= 3; ++tap) {
    ASSERT_TRUE(h.Tap(ruby.get())) << tap;
    h.Step(2);
    EXPECT_EQ(score(), tap < 3 ? 0 : 10) << tap;
    if (tap < 3) {
      EXPECT_LT(ruby->transform().localScale().x, 0.99f) << "a pulse";
    }
  }
  EXPECT_EQ(Heard("sfx_rise_collect_coin"), 1u);
  h.StepSeconds(0.3);
  EXPECT_FALSE(ruby.get()) << "faded and gone";

  // The rock: its sprites for 2, 1 and 0 taps left, then it fades and goes.
  engine::Ref<engine::SceneObject> rock = Piece(first, "Rock0");
  ASSERT_TRUE(rock);
  auto* rockSprite = rock->GetComponentInChildren<scene3d::SpriteRenderer>();
  for (int tap = 1; tap <= 3; ++tap) {
    ASSERT_TRUE(h.Tap(rock.get())) << tap;
    EXPECT_EQ(rockSprite->sprite, RockSprites()[static_cast<size_t>(3 - tap)]);
  }
  EXPECT_EQ(Heard("sfx_rise_tap_obstacle"), 3u);
  h.StepSeconds(0.6);
  EXPECT_FALSE(rock.get());

  // The block on the path, dragged 2.6 units aside and let go: the marker passes.
  engine::Ref<engine::SceneObject> block = Piece(first, "Block2");
  ASSERT_TRUE(block);
  const float grabbedAt = block->transform().position().x;
  ASSERT_TRUE(h.Drag(block.get(), {312, 0}));
  EXPECT_EQ(Heard("sfx_rise_move_obstacle"), 1u);
  ASSERT_TRUE(block);
  EXPECT_NEAR(block->transform().position().x - grabbedAt, 2.6f, 0.3f);
  EXPECT_EQ(block->parent(), levels()->obstacleHolder.get()) << "loose, it no longer scrolls";
  EXPECT_FALSE(block->GetComponent<Obstacle>()->IsDragged);
  ASSERT_TRUE(h.RunUntil([start] { return engine::Time::time() - start >= 10.05; }, 700, "10 s of play"));
  EXPECT_TRUE(levels()->IsPlaying()) << "the block was out of the way";
  EXPECT_EQ(score(), 10 + 10);
  EXPECT_NEAR(tasks->dailyTasks()[0].requirement_value, 10.0f / 60.0f, 1e-4f) << "10 s of play time counted";

  // The time slow, a finger holding the first chunk's high block, then its
  // faller on the path reaches the marker.
  ASSERT_TRUE(h.Tap(std::string(kRiser) + "TimeslowBox"));
  EXPECT_TRUE(levels()->IsTimeSlowActive);
  EXPECT_EQ(Saved("rise_timeslow"), 0);
  ASSERT_EQ(levels()->currentLevel.get(), second.get()) << "handed over at 10 s";
  engine::Ref<engine::SceneObject> held = Piece(first, "Block3");
  ASSERT_TRUE(held);
  const ui::Reach grab = ui::DragReach(held.get());
  ASSERT_TRUE(grab.ok) << grab.why;
  ui::Input::PointerDown(grab.point);
  h.Step();
  ASSERT_TRUE(held->GetComponent<Obstacle>()->IsDragged);
  engine::Ref<engine::SceneObject> faller = Piece(first, "Faller4");
  ASSERT_TRUE(faller);
  const size_t hits = Heard("sfx_rise_collision");
  ASSERT_TRUE(h.RunUntil([this] { return GameIsOver(); }, 900, "the faller's hit"));
  EXPECT_EQ(Heard("sfx_rise_collision"), hits + 1);
  EXPECT_FALSE(levels()->IsTimeSlowActive) << "the loss ends the time slow";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  h.Step();
  EXPECT_FALSE(held.get()) << "the held block was let go and, loose, removed";
  EXPECT_EQ(levels()->obstacleHolder->childCount(), 0u);
  ui::Input::PointerUp(grab.point);
  h.Step();
  const int scoreAtLoss = score();
  const int tierAtLoss = levels()->levelDifficulty;

  // A paid restart: the same chunks, score and tier; the faller still on the
  // marker vanishes without a sound while the sprite blinks.
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  ASSERT_TRUE(levels()->IsPlaying());
  EXPECT_EQ(levels()->currentLevel.get(), second.get());
  EXPECT_EQ(score(), scoreAtLoss);
  EXPECT_EQ(levels()->levelDifficulty, tierAtLoss);
  EXPECT_TRUE(player()->IsSecondChance);
  engine::SceneObject& sprite = player()->playerSprite->gameObject();
  bool blinked = false;
  for (int i = 0; i < 170; ++i) {
    h.Step();
    blinked |= !sprite.activeSelf();
  }
  EXPECT_FALSE(faller.get()) << "touched in the second chance, it vanished";
  EXPECT_EQ(Heard("sfx_rise_collision"), hits + 1) << "without a sound";
  EXPECT_TRUE(blinked);
  h.StepSeconds(0.3);
  EXPECT_FALSE(player()->IsSecondChance);
  EXPECT_TRUE(sprite.activeSelf());

  // The shield from its stock takes the next block on the path; its box is
  // clickable again at once.
  engine::Ref<engine::SceneObject> next = Piece(second, "Block2");
  ASSERT_TRUE(next);
  ASSERT_TRUE(h.RunUntil([&] { return Near(next.get(), 1.5f); }, 900, "the second chunk's block close"));
  ASSERT_TRUE(h.Tap(std::string(kRiser) + "ShieldBox"));
  EXPECT_TRUE(player()->IsShieldActive);
  EXPECT_TRUE(player()->shield->activeSelf());
  EXPECT_EQ(Saved("rise_shield"), 0);
  EXPECT_FALSE(Clickable("ShieldBox")) << "counting down";
  ASSERT_TRUE(h.RunUntil([&] { return !next; }, 300, "the block taken by the shield"));
  EXPECT_TRUE(levels()->IsPlaying());
  EXPECT_FALSE(player()->IsShieldActive);
  EXPECT_FALSE(player()->shield->activeSelf());
  EXPECT_TRUE(Clickable("ShieldBox")) << "its countdown stopped with the shield";

  // The next faller ends the run; Continue, the summary, its exit, home.
  ASSERT_TRUE(h.RunUntil([this] { return GameIsOver(); }, 1800, "the second loss"));
  h.StepSeconds(2.5);
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "ContinueButton"));
  EXPECT_TRUE(Shows("MinigameCanvas/SummaryPanel"));
  EXPECT_EQ(LeagueManager::Instance()->GetPlayerBestScore(MinigameType::RISE), score());
  h.Step();
  EXPECT_EQ(levels()->levelHolder->childCount(), 0u) << "the chunks cleared";
  ASSERT_TRUE(h.Tap(std::string(kSummary) + "ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
}

// A rock on the marker's path, 2.6 units above it.
ChunkSpec RockAhead() { return {"RiserTestRockAhead", 0, {{K::Rock, {0, -2.5f}}}}; }

class RiserPanel : public ::testing::Test, public RiserScenarioBase {
 protected:
  void SetUp() override { BootHome(); }
  void TearDown() override { engine::Time::SetTimeScale(1); }
  Minigame::MinigamePowerupBox* box(const char* name) {
    engine::SceneObject* o = ui::FindByPath(std::string(kRiser) + name);
    return o ? o->GetComponent<Minigame::MinigamePowerupBox>() : nullptr;
  }
};

TEST_F(RiserPanel, AClickTakesOneFromTheSavedStockAtOnceAndOneWithoutStockDoesNothing) {
  GameData::minigameData().rise_shield = 2;
  GameData::minigameData().rise_timeslow = 0;  // set-up: the stocks
  Enter({{"RiserTestCalm", 0, {}}});
  ASSERT_TRUE(h.Tap(std::string(kRiser) + "ShieldBox"));
  EXPECT_EQ(Saved("rise_shield"), 1) << "in the save file at once";
  EXPECT_EQ(Events("minigame_use_powerup_20"), 1u);
  EXPECT_EQ(Heard("sfx_rise_use_powerup"), 1u);
  EXPECT_TRUE(player()->IsShieldActive);
  EXPECT_TRUE(GameplayPanel::Instance()->IsShieldActive);
  EXPECT_FALSE(Clickable("ShieldBox")) << "for the shield's duration";

  ASSERT_TRUE(h.Tap(std::string(kRiser) + "TimeslowBox"));
  EXPECT_FALSE(levels()->IsTimeSlowActive);
  EXPECT_FALSE(GameplayPanel::Instance()->IsSlowActive);
  EXPECT_EQ(GameData::minigameData().rise_timeslow, 0);
  EXPECT_EQ(Events("minigame_use_powerup_21"), 0u);
  EXPECT_EQ(Heard("sfx_rise_use_powerup"), 1u);
  EXPECT_TRUE(Clickable("TimeslowBox"));

  // The shield ends by its time (5 s, scaled) and its box is free again.
  h.StepSeconds(5.1);
  EXPECT_FALSE(player()->IsShieldActive);
  EXPECT_TRUE(Clickable("ShieldBox"));
}

TEST_F(RiserPanel, GameOverFreesTheTimeSlowBoxAndEveryStartAndRestartIsWithoutShield) {
  GameData::minigameData().rise_timeslow = 2;  // set-up: the stock
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);
  Enter({RockAhead()});
  EXPECT_FALSE(player()->IsShieldActive);
  EXPECT_FALSE(player()->shield->activeSelf());
  ASSERT_TRUE(h.Tap(std::string(kRiser) + "TimeslowBox"));
  EXPECT_TRUE(levels()->IsTimeSlowActive);
  EXPECT_FALSE(Clickable("TimeslowBox"));
  Minigame::MinigamePowerupBox* slow = box("TimeslowBox");
  ASSERT_TRUE(slow);
  ASSERT_TRUE(h.RunUntil([this] { return GameIsOver(); }, 600, "the rock's hit"));
  EXPECT_FALSE(levels()->IsTimeSlowActive);
  EXPECT_FALSE(slow->counting());
  EXPECT_TRUE(slow->bttnPowerup->interactable) << "clickable again";
  EXPECT_FLOAT_EQ(levels()->_gameSpeed, levels()->gameSpeed);

  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  EXPECT_FALSE(player()->IsShieldActive);
  EXPECT_FALSE(player()->shield->activeSelf());
  EXPECT_TRUE(Clickable("TimeslowBox"));
  EXPECT_TRUE(Clickable("ShieldBox"));
}

// Every control of the riser's screens is reached by a finger at both
// portrait sizes: the play area with its boxes, the pause panel, the game over.
class RiserScreens : public ::testing::TestWithParam<glm::ivec2>, public RiserScenarioBase {
 protected:
  void SetUp() override {
    walk::totals() = {};
    BootHome();
    ui::Screen::SetSize(GetParam().x, GetParam().y);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    std::printf("[walk] %dx%d riser: %d screens, %d selectables and scroll views checked\n", GetParam().x,
                GetParam().y, walk::totals().screens, walk::totals().checked);
    ui::Screen::SetSize(1080, 1920);
  }
  void ExpectLayer(const std::string& screen, const std::vector<std::string>& roots) {
    EXPECT_TRUE(walk::CheckLayer(screen, roots, {}).empty()) << screen << " has unreachable objects (listed above)";
  }
};

TEST_P(RiserScreens, PlayPauseAndGameOverAreReached) {
  GameData::minigameData().rise_shield = 1;  // set-up: a box with stock, one without
  GameData::minigameData().rise_timeslow = 0;
  Enter({RockAhead()});
  ExpectLayer("riser play", {"MinigameCanvas/GameplayPanel"});
  ASSERT_TRUE(h.Tap("MinigameCanvas/GameplayPanel/PauseButton"));
  ExpectLayer("riser pause", {"MinigameCanvas/PausePanel"});
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ContinueButton"));
  ASSERT_TRUE(h.RunUntil([this] { return GameIsOver(); }, 600, "the rock's hit"));
  h.StepSeconds(2.5);
  ExpectLayer("riser game over", {"MinigameCanvas/GameoverPanel"});
}

INSTANTIATE_TEST_SUITE_P(Portrait, RiserScreens, ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
