// The leagues through a real launch on the embedded backend: the start-up's
// league step downloads the seven files from the bucket, starts every
// minigame's season, and a run of the test minigame manager then finds a bot
// inside its ELO window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "backend/EmbeddedBackend.h"
#include "economy/AchievementsManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "home/shell/MenuController.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tests/minigames/framework/TestMinigameManager.h"
#include "tests/scenario/GameHarness.h"

namespace {

// The real entry panel starts the search from its Init; this one does only that.
class SearchingEntryPanel : public engine::Component, public Minigame::EntryPanelPort {
 public:
  static inline int answers = 0;
  static inline bool found = false;
  void Init(MinigameType type) override {
    LeagueManager::Instance()->FindOpponent(type, [](bool f) {
      ++answers;
      found = f;
    });
  }
};

}  // namespace

TEST(LeagueStartup, TheLeagueStepStartsEverySeasonAndARunFindsABotInItsWindow) {
  engine::LogCapture log;
  harness::GameHarness h;
  h.Boot();
  LeagueManager* leagues = nullptr;
  ASSERT_TRUE(h.RunUntilReal(
      [&] {
        leagues = LeagueManager::Instance();
        return leagues && leagues->IsInitialized;
      },
      60, "the league step done"));
  EXPECT_FALSE(log.ContainsSubstring("refused")) << "the bucket's files pass their checks";
  const LeagueConfig& config = leagues->_leagueConfig;
  EXPECT_TRUE(config.IsInitialized);
  EXPECT_EQ(config.leagueConfig.league_ranks.size(), 11u);
  EXPECT_EQ(config.leagueConfig.matchmaking_elo_margin, 150);
  EXPECT_FALSE(config.minigameBots.empty());

  // All six seasons run, each to the first start date after now of its file.
  const DateTime now = ServerTime::Now();
  for (const Minigame::MinigameInfo& m : Minigame::AllMinigames()) {
    SCOPED_TRACE(m.enumName);
    const MinigameLeagueData& d = *GameData::leagueData().GetMinigameLeagueData(m.type);
    ASSERT_TRUE(d.league_timer.IsInitialized());
    EXPECT_GT(d.league_timer.GetEndTime(), now);
    const minigame_config* file = config.GetMinigameLeagueConfig(m.type);
    DateTime expected = DateTime::MaxValue();
    for (int64_t t : file->StartDateTicks())
      if (DateTime{t} > now) {
        expected = DateTime{t};
        break;
      }
    EXPECT_EQ(d.league_timer.GetEndTime(), expected);
    EXPECT_FALSE(leagues->HasLeagueEnded(m.type));
  }

  ASSERT_TRUE(h.RunUntilReal(
      [] {
        FirestoreManager* f = FirestoreManager::Instance();
        return f && f->ConnectedToFirestore;
      },
      60, "the cloud connected"));
  // Home: the playroom's arcade queues no league-end popup for running seasons.
  leagues->ShowLeagueEndPopups();
  EXPECT_FALSE(log.ContainsSubstring("PopupLeagueEnd"));

  // Reaching the first bronze rank earns the bronze medal achievement.
  const std::string bronze = AchievementIds::Load().bronze;
  EXPECT_FALSE(PlayerSettings::IsAchievementUnlocked(bronze));
  GameData::leagueData().orbLeague.ELO = 95;
  leagues->CalculateELOGain(MinigameType::ORB, 5, 0, 0.0f);
  EXPECT_GE(GameData::leagueData().orbLeague.rank, 1);
  EXPECT_TRUE(PlayerSettings::IsAchievementUnlocked(bronze));

  // A run of the test minigame at 1000 ELO in the runner's league, in the
  // home scene (objects made while the start-up scene runs would go with it).
  ASSERT_TRUE(h.RunUntilReal(
      [] { return engine::Engine::Get().activeScene().name == "MainMenu" && MenuController::Instance(); }, 60,
      "the home"));
  GameData::leagueData().subwayLeague.ELO = 1000;
  GameData::leagueData().subwayLeague.rank = 7;
  SearchingEntryPanel::answers = 0;
  engine::SceneObject* entry = engine::SceneObject::Create("MinigameEntryPanel");
  entry->AddComponent<SearchingEntryPanel>();
  engine::SceneObject* gameplay = engine::SceneObject::Create("MinigameGameplayPanel");
  gameplay->AddComponent<minigametest::FakeGameplayPanel>();
  auto* manager = engine::SceneObject::Create("MinigameManager")->AddComponent<minigametest::TestMinigameManager>();
  manager->_minigameType = MinigameType::SUBWAY;
  manager->minigameEntryPanel = engine::Ref<engine::SceneObject>(entry);
  manager->minigameGameplayPanel = engine::Ref<engine::SceneObject>(gameplay);
  ASSERT_TRUE(h.RunUntilReal([] { return SearchingEntryPanel::answers > 0; }, 30, "the search answered"));
  EXPECT_EQ(SearchingEntryPanel::answers, 1);
  ASSERT_TRUE(SearchingEntryPanel::found);
  ASSERT_TRUE(leagues->opponent);
  const FirestoreUser& bot = *leagues->opponent;
  EXPECT_EQ(bot.user_id.substr(0, 1), "_");
  EXPECT_LE(std::abs(bot.minigame_subway_elo - 1000), 150);

  // Start of play shows the bar against that bot's dino and best score.
  minigametest::journal() = {};
  engine::Ref<minigametest::TestMinigameManager> run(manager);
  run->StartGame();
  ASSERT_FALSE(minigametest::journal().calls.empty());
  EXPECT_EQ(minigametest::journal().calls.front(), "gameplay " + leagues->opponent->GetRandomDino().dino_name + " " +
                                                       std::to_string(bot.minigame_subway_score));
}

// The six league files go out together and the riser's, read for the riser
// and the knife throw, is downloaded once: each is asked for exactly once.
TEST(LeagueStartup, EachLeagueFileIsDownloadedOnce) {
  struct Counts {
    std::mutex mutex;
    std::map<std::string, int> byPath;
  };
  auto counts = std::make_shared<Counts>();
  harness::GameHarness h;
  h.Configure();
  const std::filesystem::path folder = backend::EmbeddedBackend::DefaultRoot() / "bucket" / "configs_global";
  backend::EmbeddedBackend::Server()->Route(
      "GET", "/configs_global/pet_1.0v1_league_*", [counts, folder](const backend::Request& r, backend::Reply& reply) {
        {
          std::lock_guard lock(counts->mutex);
          ++counts->byPath[r.path];
        }
        std::ifstream in(folder / std::filesystem::path(r.path).filename(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        reply.body = text.str();
      });
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal([] { return LeagueManager::Instance() && LeagueManager::Instance()->IsInitialized; }, 60,
                             "the league step done"));
  std::lock_guard lock(counts->mutex);
  const std::map<std::string, int> expected = {
      {"/configs_global/pet_1.0v1_league_battle.txt", 1}, {"/configs_global/pet_1.0v1_league_config.txt", 1},
      {"/configs_global/pet_1.0v1_league_match.txt", 1},  {"/configs_global/pet_1.0v1_league_orb.txt", 1},
      {"/configs_global/pet_1.0v1_league_rise.txt", 1},   {"/configs_global/pet_1.0v1_league_subway.txt", 1}};
  EXPECT_EQ(counts->byPath, expected);
  EXPECT_FALSE(LeagueManager::Instance()->_leagueConfig.minigameBots.empty()) << "the files were read";
}
