// A minigame run on the real scene flow: from the playroom's arcade into a
// minigame scene that holds the shared panels and the test minigame manager,
// through the opponent search, losses, paid and ad-funded restarts and the
// summary, back to the home, which uploads the run's result to the cloud.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <optional>

#include "backend/CloudService.h"
#include "backend/EmbeddedBackend.h"
#include "economy/DazeRediManager.h"
#include "economy/ShopManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/MenuController.h"
#include "libs/Ads/MockAdView.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/LeagueRules.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/minigames/framework/TestMinigameManager.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"
#include "tests/scenario/Walk.h"

using engine::Engine;
using minigametest::TestMinigameManager;

namespace {

// These prefixes end in a slash and are joined directly to the name of a child.
constexpr const char* kEntry = "MinigameCanvas/EntryPanel/";
constexpr const char* kGameover = "MinigameCanvas/GameoverPanel/";
constexpr const char* kSummary = "MinigameCanvas/SummaryPanel/SummaryBox/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
// The scene's name alone is not enough: both singletons must exist too before the home counts as
// up. It is polled during the scene change, so it has to cope with either of them being null.
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }

// The match scene of this test: the test manager with the shared panels,
// their events bound to its operations as a minigame scene binds them.
struct Scene {
  // Static because the engine is given Build as a plain function, with no fixture to hang the
  // objects on. It is also the sign that the scene has been built, which EnterFromTheArcade waits
  // for.
  static inline engine::Ref<TestMinigameManager> manager;
  // Filled again each time the scene is built, so it must not be read before the minigame scene
  // has been entered.
  static inline Minigame::RunFramePanels panels;
  static void Build() {
    auto* m = engine::SceneObject::Create("MinigameManager")->AddComponent<TestMinigameManager>();
    // The panels are built from the manager, so its type is set before it is handed over.
    m->_minigameType = MinigameType::MATCH;
    panels = Minigame::BuildRunFramePanels(*m);
    manager = engine::Ref<TestMinigameManager>(m);
    // Turns a method of the manager into an event handler without arguments. The manager is looked
    // up when the event fires and is not captured here, so a handler that fires when there is no
    // manager does nothing.
    auto on = [](void (TestMinigameManager::*op)()) {
      return [op] {
        if (TestMinigameManager* x = manager.get()) (x->*op)();
      };
    };
    panels.entry->continueEvent += on(&TestMinigameManager::StartGame);
    // Continue on the game over panel ends the run and leads to the summary. Paid and ad-funded
    // restarts share the one restart event, and the summary and the pause panel leave through the
    // same exit.
    panels.gameover->continueAction += on(&TestMinigameManager::EndGame);
    panels.gameover->restartAction += on(&TestMinigameManager::RestartGame);
    panels.summary->exitEvent += on(&TestMinigameManager::ExitMinigame);
    panels.pause->exitMinigameEvent += on(&TestMinigameManager::ExitMinigame);
  }
};

// Reads the row straight from the embedded cloud's store, so it proves that an upload arrived and
// not just that it was sent. No cloud, a failed read and a missing row all give nullopt, which
// lets a wait poll it from the start.
std::optional<nlohmann::json> StoredRecord(const std::string& id) {
  backend::CloudService* cloud = backend::EmbeddedBackend::Cloud();
  if (!cloud) return std::nullopt;
  std::optional<backend::UserRow> row;
  if (!cloud->store().Get(id, row) || !row) return std::nullopt;
  return backend::CloudService::RowDocument(*row);
}

// Returns a reference, hence the static empty string for a missing object or text. A wait can
// therefore poll a label that does not exist yet. The reference otherwise points into the live
// label and follows its changes, so copy it to keep an old value.
const std::string& Text(const std::string& path) {
  static const std::string none;
  engine::SceneObject* o = ui::FindByPath(path);
  ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
  return t ? t->text : none;
}

bool Shows(const std::string& path) { return ui::FindByPath(path) != nullptr; }

class MinigameRunScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Configure();
    // Registered before the boot under the name that the arcade's first tile loads, so that
    // entering from the home ends up in Scene::Build.
    Engine::Get().RegisterScene("MinigameMatch", Scene::Build);
    scenario::BootToLeagues(h);
  }

  // Needs in percent of their maxima.
  void SetNeeds(float energy, float starvation, float hygiene, float mood) {
    Dedu* dino = ActiveDino::dino();
    ASSERT_NE(dino, nullptr);
    DinoData& d = dino->data();
    // Percentages become the dino's own units: with a maximum of 200, an argument of 10 stores 20.
    // Each need has its own maximum, so the raw numbers can differ for equal arguments.
    d.energy = dino->energy_max() * energy / 100.0f;
    d.starvation = dino->starvation_max() * starvation / 100.0f;
    d.hygiene = dino->hygiene_max() * hygiene / 100.0f;
    d.mood = dino->mood_max() * mood / 100.0f;
  }

  void EnterFromTheArcade() {
    ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
    ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadeButton"));
    ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel/Minigame1"));
    // Waits for the scene's name and for the manager that Build stores, since the tests use the
    // manager and the panels straight away.
    ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameMatch") && Scene::manager; }, 600, "the minigame scene"));
    h.Step();
  }

  // Serves as the test for the opponent search, as the button stays disabled until one is found. A
  // missing button counts as not clickable, so it can be polled while the scene comes up.
  bool ContinueClickable() const {
    engine::SceneObject* o = ui::FindByPath(std::string(kEntry) + "ContinueButton");
    auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
    return b && b->interactable;
  }

  // One loss of the running game with that score.
  void Lose(int score) {
    // The score has to be in before the round is ended: the last one given is what the summary
    // compares with the opponent's.
    manager()->Score(score);
    manager()->GameOver();
    h.Step();
  }

  TestMinigameManager* manager() const { return Scene::manager.get(); }
  const constants_tsv& constants() const { return TSV::Data().constants; }

  harness::GameHarness h;
};

}  // namespace

TEST_F(MinigameRunScenario, LoseRestartTwiceThenWinPaysTheSnapshotAndTheHomeUploadsTheResult) {
  // The ELO of 1000 is the middle of the window the opponent must fall into, rank 7 chooses the
  // rule that sets the gain, and the losing streak of 0 goes into the defeat cap. The expected
  // values further down repeat these three numbers.
  GameData::leagueData().matchLeague.ELO = 1000;
  GameData::leagueData().matchLeague.rank = 7;
  GameData::leagueData().matchLeague.lose_streak = 0;
  SetNeeds(100, 100, 100, 10);  // three bonuses, no penalty
  // Starting values are noted before the run and compared as differences at the end, so the test
  // does not depend on what the boot hands out.
  const int chestsBefore = EquipmentManager::GetChestAmount(1);
  const int expBefore = static_cast<int>(ActiveDino::dinoData()->experience);
  const int levelBefore = ActiveDino::dinoData()->level;
  const int pointsBefore = DazeRediManager::Instance()->GetPoints();
  // Hard currency for the paid restart after the first loss.
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);

  EnterFromTheArcade();
  // Searching, then a seeded bot of the league's window.
  EXPECT_FALSE(ContinueClickable());
  // Waits on real time, as the waits for the save file and the upload do, and not on a count of
  // game steps.
  ASSERT_TRUE(h.RunUntilReal([&] { return ContinueClickable(); }, 30, "an opponent found"));
  LeagueManager* leagues = LeagueManager::Instance();
  ASSERT_TRUE(leagues->opponent);
  // A reference to the opponent the manager holds, not a copy. Its best score is needed again
  // after the last loss, so the same opponent must stay in place through all restarts.
  const FirestoreUser& bot = *leagues->opponent;
  EXPECT_EQ(bot.user_id.substr(0, 1), "_") << "a seeded bot";
  // The margin counts in both directions and includes its ends: with a margin of 200, anything
  // from 800 to 1200 passes.
  EXPECT_LE(std::abs(bot.minigame_match_elo - 1000), leagues->_leagueConfig.leagueConfig.matchmaking_elo_margin);
  EXPECT_EQ(Text(std::string(kEntry) + "Searching/Strip/Label"), "Opponent found!");
  EXPECT_EQ(Text(std::string(kEntry) + "OpponentBox/Score"), Helper::SpaceFormatInt(bot.minigame_match_score));
  auto* entry = Minigame::MinigameEntryPanel::Instance.get();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->StoredChestID(), 1);
  // Kept as a number now, because the needs are set to zero later and the expected ELO must still
  // be worked out from this value.
  const float bonus = entry->StoredEloBonus();
  // Each of the three full needs adds the configured percentage: at 5 per cent the bonus is 3 * 5
  // / 100 = 0.15.
  EXPECT_FLOAT_EQ(bonus, 3 * constants().stat_elo_bonus / 100.0f);
  h.StepSeconds(0.6);  // the searching overlay fades away
  EXPECT_FALSE(Shows(std::string(kEntry) + "Searching"));

  ASSERT_TRUE(h.Tap(std::string(kEntry) + "ContinueButton"));
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel"));
  EXPECT_FALSE(Shows("MinigameCanvas/EntryPanel"));
  // Needs that fall during play do not change the snapshot.
  SetNeeds(0, 0, 0, 0);

  // First loss: the price C and the ad.
  const int C = constants().minigame_restart_cost_hard, I = constants().minigame_restart_cost_increment;
  Lose(1);
  auto* over = Scene::panels.gameover;
  EXPECT_EQ(Text(std::string(kGameover) + "RestartHardButton/Cost"), std::to_string(C));
  EXPECT_TRUE(Shows(std::string(kGameover) + "RestartAdButton"));
  EXPECT_FALSE(over->continueClickable()) << "locked for 2 s";
  // Read after the loss and just before the tap, so that the difference is the price of the
  // restart and nothing else.
  const int hard = ShopManager::Instance()->GetBalance(CurrencyType::HARD);
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartHardButton"));
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::HARD), hard - C);
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel"));

  // Second loss asks C + I; an ad that is closed without its reward resumes
  // the countdown where it stood.
  Lose(2);
  EXPECT_EQ(Text(std::string(kGameover) + "RestartHardButton/Cost"), std::to_string(C + I));
  h.StepSeconds(1.0);
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartAdButton"));
  // Read once the tap has opened the ad and stopped the countdown. Two seconds later the value
  // must be the same, so a timer that merely ran slower would fail.
  const float left = over->restartTimer->timeLeft();
  h.Step(2);
  ASSERT_NE(engine::FindObjectOfType<ZNT::Ads::MockAdView>(), nullptr) << "the retry ad is on screen";
  h.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(over->restartTimer->timeLeft(), left) << "paused while the ad shows";
  // Closing without choosing the reward first is what makes this ad pay nothing; the panel has to
  // stay up.
  ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
  h.Step(2);
  EXPECT_TRUE(over->gameObject().activeSelf());
  h.Step(3);
  EXPECT_LT(over->restartTimer->timeLeft(), left) << "running again";
  // The next one pays out: a restart without a price rise.
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "RestartAdButton"));
  h.Step(2);
  // The reward is chosen first and the window closed after it; the restart is there once the ad
  // has gone.
  ASSERT_TRUE(h.Tap("MockAdView/Window/Options/Reward"));
  ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
  h.Step(2);
  EXPECT_FALSE(over->gameObject().activeSelf());
  EXPECT_TRUE(Shows("MinigameCanvas/GameplayPanel"));

  // The third loss: the ad limit is reached, the price stays C + I. This run
  // is won: its score doubles the opponent's best.
  const int score = 2 * bot.minigame_match_score + 1;
  Lose(score);
  // One ad that paid out is enough to reach the limit, while the paid restart is still on offer.
  EXPECT_FALSE(Shows(std::string(kGameover) + "RestartAdButton"));
  EXPECT_EQ(Text(std::string(kGameover) + "RestartHardButton/Cost"), std::to_string(C + I));
  ASSERT_TRUE(h.RunUntil([&] { return over->continueClickable(); }, 200, "Continue unlocked"));
  // A save that is still pending is let through first and its file deleted after that. In this
  // order, a file that turns up later can only come from a save made after the run ended; deleted
  // too early, it could be written again by the old request.
  ASSERT_TRUE(h.RunUntil([] { return !GameData::Instance()->flag_invoke_save; }, 400, "no save pending"));
  std::error_code ec;
  // The error code overload does not throw, so a file that is not there does no harm.
  std::filesystem::remove(h.dataDir() / "game_data.pso", ec);
  ASSERT_TRUE(h.Tap(std::string(kGameover) + "ContinueButton"));

  // The summary applied everything at once.
  auto* summary = Scene::panels.summary;
  EXPECT_TRUE(summary->gameObject().activeSelf());
  EXPECT_TRUE(summary->won());
  const league_config& cfg = leagues->_leagueConfig.leagueConfig;
  const rank_elo_gain* rule = LeagueRules::FindRule(cfg, 7);
  ASSERT_NE(rule, nullptr);
  // Works the gain out again with the league's own rules: the ratio of the scores picks the
  // increment, the bonus stored at the entry is applied to it, and the defeat cap comes last with
  // a losing streak of 0. The order of the three has to match the summary's.
  const int expected = LeagueRules::ApplyDefeatCap(
      cfg.elo_defeat_cap, 0,
      LeagueRules::ApplyBonus(
          LeagueRules::IncrementFor(*rule, LeagueRules::ScoreRatio(score, bot.minigame_match_score)), bonus));
  EXPECT_EQ(summary->eloChange(), expected);
  // Without this, a gain of zero on both sides would pass the comparison above and show nothing.
  EXPECT_GT(expected, 0);
  // The league data must already hold the new ELO while the summary's bar has yet to start
  // counting.
  const int newElo = GameData::leagueData().matchLeague.ELO;
  EXPECT_EQ(newElo, 1000 + expected);
  EXPECT_EQ(leagues->GetPlayerBestScore(MinigameType::MATCH), score);
  const DinoData* dino = ActiveDino::dinoData();
  // A win that raises the level leaves an experience value that cannot be compared with the old
  // one plus the gain, so in that case the check is for the higher level alone.
  if (dino->level == levelBefore)
    EXPECT_EQ(static_cast<int>(dino->experience), expBefore + constants().minigame_win_exp_add);
  else
    EXPECT_GT(dino->level, levelBefore);
  EXPECT_EQ(EquipmentManager::GetChestAmount(1), chestsBefore + 1) << "the chest of the snapshot";
  // Added once for the run, although it went through three game overs.
  EXPECT_EQ(DazeRediManager::Instance()->GetPoints(), pointsBefore + constants().minigame_dazeredi_add);
  EXPECT_TRUE(Shows(std::string(kSummary) + "WinPanel"));
  // The marks follow the needs at the entry: energy was full and has its mark, mood stood at a
  // tenth and has none.
  EXPECT_TRUE(Shows(std::string(kSummary) + "StatsBonuses/EnergyGreen"));
  EXPECT_FALSE(Shows(std::string(kSummary) + "StatsBonuses/MoodGreen"));
  // The bar counts the change after half a second, one point per 0.05 s.
  h.StepSeconds(0.5 + 0.05 * std::abs(expected) + 0.5);
  EXPECT_EQ(Text(std::string(kSummary) + "DeltaElo/Text"), Helper::ToSignedInt(expected));
  EXPECT_EQ(GameData::leagueData().matchLeague.ELO, newElo) << "the animation only displays";

  // The save was asked for once and is written 3 s after the summary.
  ASSERT_TRUE(h.RunUntilReal([&] { return h.ReadSaveFile().has_value(); }, 10, "the summary's save"));
  const nlohmann::json saved = h.ReadSaveJson();
  EXPECT_EQ(saved["leagueData"]["matchLeague"]["ELO"], newElo);
  EXPECT_EQ(saved["minigameData"]["match_highscore"], score);

  // Home: the return uploads the new ELO and best score.
  const std::string id = FirestoreManager::Instance()->LocalUserID;
  ASSERT_TRUE(h.Tap(std::string(kSummary) + "ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  ASSERT_TRUE(h.RunUntilReal(
      [&] {
        // The row may exist from before with the old numbers, so finding it is not enough. Both
        // values must match in the same reading.
        auto record = StoredRecord(id);
        return record && (*record)["minigame_match_elo"] == newElo && (*record)["minigame_match_score"] == score;
      },
      30, "the uploaded record"));
}

TEST_F(MinigameRunScenario, WithoutAnOpponentTheRunCannotStartAndThePauseExitWritesNothing) {
  // No record of the collection stands this high on the ladder.
  GameData::leagueData().matchLeague.ELO = 900000;
  GameData::leagueData().matchLeague.rank = 10;
  const int pointsBefore = DazeRediManager::Instance()->GetPoints();
  EnterFromTheArcade();
  const std::string label = std::string(kEntry) + "Searching/Strip/Label";
  ASSERT_TRUE(h.RunUntilReal([&] { return Text(label) == "Not found"; }, 30, "the search answered"));
  // If the dots were still turning, they would write over the label within these three seconds.
  h.StepSeconds(3.0);
  EXPECT_EQ(Text(label), "Not found") << "the dots stopped";
  EXPECT_FALSE(ContinueClickable());
  // The tap may be refused or may land without effect, and both are fine. What fails the test is a
  // tap that lands and opens the gameplay panel.
  EXPECT_FALSE(h.Tap(std::string(kEntry) + "ContinueButton") && manager()->minigameGameplayPanel->activeSelf());
  EXPECT_FALSE(Scene::panels.gameplay->gameObject().activeSelf());

  // An older save request has to be cleared first, or the flag checked after the exit could be a
  // leftover.
  ASSERT_TRUE(h.RunUntil([] { return !GameData::Instance()->flag_invoke_save; }, 400, "no save pending"));
  // Only leaving remains: the pause control is on the entry.
  ASSERT_TRUE(scenario::Reachable(std::string(kEntry) + "PauseButton"));
  ASSERT_TRUE(h.Tap(std::string(kEntry) + "PauseButton"));
  ASSERT_TRUE(scenario::Reachable("MinigameCanvas/PausePanel/ExitButton"));
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ExitButton"));
  // Checked straight after the tap, with no step in between that could serve a request and clear
  // the flag again.
  EXPECT_FALSE(GameData::Instance()->flag_invoke_save) << "no save request from a summary";
  EXPECT_FALSE(Scene::panels.summary && Scene::panels.summary->gameObject().activeSelf());
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  EXPECT_EQ(GameData::leagueData().matchLeague.ELO, 900000);
  EXPECT_EQ(DazeRediManager::Instance()->GetPoints(), pointsBefore);
}

// The pause panel and the game over lie where a finger reaches them, on the
// portrait window at both its sizes; while paused the pause control is out
// of reach.
TEST_F(MinigameRunScenario, ThePausePanelAndTheGameOverAreReachedAtBothSizes) {
  // Both sizes have the proportions 9:16, the second being twice the first.
  const glm::ivec2 sizes[] = {{540, 960}, {1080, 1920}};
  // Sets each size, lets one frame pass so that the layout can follow, and then runs the check;
  // the trace names the size in a failure. It leaves the larger size set, so the taps between the
  // checks happen at 1080x1920.
  auto atBothSizes = [&](const std::function<void()>& check) {
    for (glm::ivec2 s : sizes) {
      SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y));
      ui::Screen::SetSize(s.x, s.y);
      h.Step();
      check();
    }
  };
  EnterFromTheArcade();
  ASSERT_TRUE(h.RunUntilReal([&] { return ContinueClickable(); }, 30, "an opponent found"));
  // The searching overlay needs this long to fade; until then it could lie over the buttons that
  // are checked next.
  h.StepSeconds(0.6);
  atBothSizes([&] {
    EXPECT_TRUE(scenario::Reachable(std::string(kEntry) + "ContinueButton"));
    EXPECT_TRUE(scenario::Reachable(std::string(kEntry) + "PauseButton"));
    // CheckLayer returns what it found wrong below the given root, so an empty result is a pass.
    EXPECT_TRUE(walk::CheckLayer("run entry", {"MinigameCanvas/EntryPanel"}).empty());
  });
  ASSERT_TRUE(h.Tap(std::string(kEntry) + "ContinueButton"));
  const std::string pause = "MinigameCanvas/GameplayPanel/PauseButton";
  atBothSizes([&] {
    EXPECT_TRUE(scenario::Reachable(pause));
    EXPECT_TRUE(walk::CheckLayer("run gameplay", {"MinigameCanvas/GameplayPanel"}).empty());
  });
  ASSERT_TRUE(h.Tap(pause));
  atBothSizes([&] {
    for (const char* b : {"ContinueButton", "ExitButton", "TutorialButton"})
      EXPECT_TRUE(scenario::Reachable(std::string("MinigameCanvas/PausePanel/") + b));
    // The pause panel must cover the control that opened it, so that a paused run cannot be paused
    // again.
    EXPECT_FALSE(scenario::Reachable(pause));
    EXPECT_TRUE(walk::CheckLayer("run pause panel", {"MinigameCanvas/PausePanel"}).empty());
  });
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ContinueButton"));
  Lose(1);
  // Continue is locked for the first two seconds of a game over, so its reach is checked once it
  // has opened.
  ASSERT_TRUE(h.RunUntil([&] { return Scene::panels.gameover->continueClickable(); }, 200, "Continue unlocked"));
  atBothSizes([&] {
    for (const char* b : {"RestartHardButton", "RestartAdButton", "ContinueButton"})
      EXPECT_TRUE(scenario::Reachable(std::string(kGameover) + b));
    EXPECT_TRUE(walk::CheckLayer("run game over", {"MinigameCanvas/GameoverPanel"}).empty());
  });
  // The screen size is global and outlives the test, so it is left at a known value.
  ui::Screen::SetSize(1080, 1920);
  std::printf("[walk] run frame, both sizes: %d screens, %d selectables and scroll views checked\n",
              walk::totals().screens, walk::totals().checked);
}
