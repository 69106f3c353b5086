// The league files the game ships and the bucket serves: the same bytes,
// each passing the checks a download must pass, chests from the chest table
// and bots to lend around the ELOs players hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/tables/TSV.h"
#include "minigames/framework/LeagueConfig.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LeagueContent : public FoundationTest {};

}  // namespace

TEST_F(LeagueContent, ShippedCopiesMatchTheBucketAndPassTheChecks) {
  const std::filesystem::path source = PET_SOURCE_DIR;
  const auto& names = LeagueConfig::FileNames();
  league_config ladder;
  std::string why;
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::string bucket = ReadFile(source / "backend/bucket/configs_global" / names[i]);
    std::string shipped = ReadFile(source / "content/Content/Leagues" / names[i]);
    ASSERT_FALSE(bucket.empty());
    EXPECT_EQ(shipped, bucket);
    if (i == 0) {
      ASSERT_TRUE(LeagueConfig::ReadLeagueConfig(bucket, ladder, why)) << why;
      continue;
    }
    minigame_config file;
    ASSERT_TRUE(LeagueConfig::ReadMinigameConfig(bucket, ladder, file, why)) << why;
    EXPECT_EQ(file.league_rewards.size(), ladder.league_ranks.size());
    auto dates = file.StartDateTicks();
    EXPECT_EQ(dates.size(), file.league_start_dates->size()) << "every date reads";
    for (const rank_rewards& r : file.league_rewards)
      for (int chest : r.rank_reward_chest)
        EXPECT_TRUE(chest < 0 || TSV::Data().chests.Find(chest)) << "chest " << chest;
  }

  // A lending window of +-150 holds a bot around every ELO up to 3000.
  LeagueConfig config;
  config.Initialize({});
  ASSERT_FALSE(config.minigameBots.empty());
  for (int elo = 0; elo <= 3000; elo += 50) {
    bool near = false;
    for (const auto& bot : config.minigameBots) near = near || std::abs(bot.minigame_battle_elo - elo) <= 150;
    EXPECT_TRUE(near) << elo;
  }
}
