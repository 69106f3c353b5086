// The shipped remote files against the game's tables and the rules their
// readers apply, and the date texts the downloaded records write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/ContentLimitingSystem.h"
#include "foundation/GameAssets.h"
#include "foundation/records/DailyTaskConfig.h"
#include "foundation/records/DazerediConfig.h"
#include "foundation/records/LeagueConfig.h"
#include "foundation/records/MinigameConfig.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Resources.h"

namespace {

// Stands for the outer object of the daily task file, whose list sits under the member name used
// here.
struct DailyTasksFile {
  std::vector<dailytask_config> daily_task_list;
  PET_JSON(daily_task_list)
};

// Reads a file from the bucket folder in the source tree. One that cannot be opened comes back as
// an empty string rather than failing here, so callers have to check what they parsed.
std::string Bucket(const std::string& name) {
  std::ifstream in(std::string(PET_SOURCE_DIR) + "/backend/bucket/configs_global/pet_1.0v1_" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Loads the content tables and the asset once for the whole suite, since the tests only read them.
// PET_CONTENT_DIR, when set, replaces the content folder of the source tree.
class RemoteFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* dir = std::getenv("PET_CONTENT_DIR");
    storage::Resources::SetRoot(dir ? std::string(dir) : std::string(PET_SOURCE_DIR) + "/content");
    data = new DataTSV();
    // A failed assertion leaves this function at once, so the asset stays null. That is why the
    // league test checks it before use.
    ASSERT_TRUE(data->LoadFromResources());
    assets = GameAssetsSO::LoadFromResources();
  }
  // The tables are held by a raw pointer and deleted here, while the asset is shared and only
  // needs its reference dropped.
  static void TearDownTestSuite() {
    delete data;
    data = nullptr;
    assets.reset();
  }
  static DataTSV* data;
  static std::shared_ptr<GameAssetsSO> assets;
};
DataTSV* RemoteFiles::data = nullptr;
std::shared_ptr<GameAssetsSO> RemoteFiles::assets;

// The gate answers from the first active event only, so an event that starts
// inside an earlier-listed one would never be seen.
TEST_F(RemoteFiles, EveryContentLockEventIsTheOneThatAnswersWhenItStarts) {
  engine::Engine::Create();
  int64_t now = 0;
  // The gate reads its time through this hook, which refers to the local variable, so assigning
  // now moves the clock.
  ContentLimitingSystem::SetNowTicks([&now] { return now; });
  ContentLimitingSystem::SetRequestServerTime([] {});
  ContentLimitingSystem* gate = ContentLimitingSystem::Init();
  const std::string file = Bucket("content_lock.json");
  gate->InitEvents(file);
  // Checked before the container is dereferenced on the next line.
  ASSERT_TRUE(gate->specialEventsContainer().has_value());
  const auto& events = gate->specialEventsContainer()->events;
  // Without events the loop would pass without having tested anything.
  ASSERT_FALSE(events.empty());
  for (const SpecialEvent& e : events) {
    SCOPED_TRACE(e.start_time);
    // Both bounds are tried, so an event has to be open at its end time as well as at its start.
    // If an earlier entry were still active at either moment, it would answer instead and the ids
    // of this one would be refused.
    for (int64_t at : {e.start_time, e.end_time}) {
      now = at;
      for (int id : e.items) EXPECT_TRUE(gate->IsAllowed(id, SpecialEventObjectType::ITEM)) << "item " << id;
      for (int id : e.emotes) EXPECT_TRUE(gate->IsAllowed(id, SpecialEventObjectType::EMOTE)) << "emote " << id;
      for (int id : e.room_skins) EXPECT_TRUE(gate->IsAllowed(id, SpecialEventObjectType::ROOM_SKIN)) << "skin " << id;
      for (const std::string& id : e.shop) EXPECT_TRUE(gate->IsAllowed(id, SpecialEventObjectType::SHOP_OFFER)) << id;
    }
  }
  // The clock hook refers to a local variable and must not outlive this function.
  ContentLimitingSystem::SetNowTicks(nullptr);
  ContentLimitingSystem::SetRequestServerTime(nullptr);
  engine::Engine::Shutdown();
}

// What a target means depends on the task type: a food id, a bath id or a minigame number. Each is
// checked against the table or range it belongs to, so a task cannot ask for something the game
// does not have.
TEST_F(RemoteFiles, DailyTaskTargetsNameExistingContent) {
  DailyTasksFile tasks;
  ASSERT_TRUE(jsonrec::FromJson(Bucket("dailytasks.txt"), tasks));
  ASSERT_FALSE(tasks.daily_task_list.empty());
  for (const dailytask_config& t : tasks.daily_task_list) {
    SCOPED_TRACE(t.task_id);
    for (int target : t.requirement_id) {
      if (target == -1) continue;  // any
      switch (t.task_type) {
        case DailyTaskType::USE_FOOD_CONSUMABLE: EXPECT_NE(data->consumables_food.Find(target), nullptr); break;
        case DailyTaskType::USE_BATH_CONSUMABLE: EXPECT_NE(data->consumables_bath.Find(target), nullptr); break;
        case DailyTaskType::MINIGAME_PLAY_TIME:
        case DailyTaskType::MINIGAME_MOVE_COUNT:
          // Minigame numbers run from 0 to KNIVES, both included.
          EXPECT_TRUE(target >= 0 && target <= static_cast<int>(MinigameType::KNIVES)) << target;
          break;
        default: break;  // ignored for the all-done task and the toilet
      }
    }
  }
}

TEST_F(RemoteFiles, LeagueLadderMatchesItsReaders) {
  ASSERT_NE(assets, nullptr);
  league_config league;
  ASSERT_TRUE(jsonrec::FromJson(Bucket("league_config.txt"), league));
  ASSERT_FALSE(league.league_ranks.empty());
  for (size_t i = 0; i < league.league_ranks.size(); ++i) {
    const league_rank& r = league.league_ranks[i];
    SCOPED_TRACE(r.rank_name);
    // Thresholds have to rise strictly, so two ranks with an equal threshold fail too. The first
    // rank has no predecessor to compare with.
    if (i > 0) {
      EXPECT_GT(r.rank_elo_threshold, league.league_ranks[i - 1].rank_elo_threshold);
    }
    // A medal kind is an index into the medal pictures; -1 has none of its own.
    EXPECT_TRUE(r.rank_type == -1 ||
                (r.rank_type >= 0 && static_cast<size_t>(r.rank_type) < assets->rankMedalSpriteList.size()));
  }
  // Margins may repeat but must not fall. Rank ids are positions in the ladder, and the cast to an
  // unsigned type turns a negative id into a huge number, so the single comparison rejects both
  // ends.
  for (const rank_elo_gain& rule : league.rank_elo_gain) {
    EXPECT_TRUE(std::is_sorted(rule.score_margin.begin(), rule.score_margin.end()));
    for (int rank : rule.rank_id) EXPECT_LT(static_cast<size_t>(rank), league.league_ranks.size());
  }
  // In each minigame file the reward row at position i must belong to rank i, so position and rank
  // id can be used interchangeably.
  for (const char* name : {"battle", "match", "orb", "rise", "subway"}) {
    SCOPED_TRACE(name);
    minigame_config file;
    ASSERT_TRUE(jsonrec::FromJson(Bucket(std::string("league_") + name + ".txt"), file));
    for (size_t i = 0; i < file.league_rewards.size(); ++i)
      EXPECT_EQ(file.league_rewards[i].rank_id, static_cast<int>(i));
  }
}

// Dates are accepted in ISO form or month first, and the serialized texts are written month first:
// 2026-01-02T03:04:05 becomes 01/02/2026 03:04:05.
TEST(DownloadedRecords, WritingFillsTheDateTexts) {
  dazeredi_config season;
  ASSERT_TRUE(jsonrec::FromJson(
      R"({"dazeredi_id":3,"dazeredi_start_date":"2026-01-02T03:04:05","dazeredi_end_date":"04/01/2026 00:00:00"})",
      season));
  const std::string seasonText = jsonrec::ToJson(season);
  EXPECT_NE(seasonText.find(R"("dazeredi_start_date_serialized":"01/02/2026 03:04:05")"), std::string::npos)
      << seasonText;
  EXPECT_NE(seasonText.find(R"("dazeredi_end_date_serialized":"04/01/2026 00:00:00")"), std::string::npos);
  dazeredi_config back;
  // Reading the written text back must give the same start moment, so the change of format loses
  // nothing.
  ASSERT_TRUE(jsonrec::FromJson(seasonText, back));
  EXPECT_EQ(back.dazeredi_id, 3);
  EXPECT_EQ(back.StartTicks(), season.StartTicks());

  minigame_config league;
  // The list mixes both date forms, and each entry gets its own text in the same order.
  ASSERT_TRUE(jsonrec::FromJson(R"({"league_start_dates":["2026-02-01T00:00:00","03/01/2026 00:00:00"]})", league));
  EXPECT_NE(
      jsonrec::ToJson(league).find(R"("league_start_dates_serialized":["02/01/2026 00:00:00","03/01/2026 00:00:00"])"),
      std::string::npos)
      << jsonrec::ToJson(league);
  // Without a list the texts are left alone.
  ASSERT_TRUE(jsonrec::FromJson(R"({"league_start_dates":null,"league_start_dates_serialized":["x"]})", league));
  EXPECT_NE(jsonrec::ToJson(league).find(R"("league_start_dates_serialized":["x"])"), std::string::npos);
}

}  // namespace
