// Rank moves, seasons, rank rewards, the checks of downloaded league files
// and the battle's borrowed dinos, on the fixture ladder.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/save/GameData.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "tests/minigames/framework/LeagueFixture.h"

using leaguetest::LeagueTest;

namespace {

// Counts how often each achievement hook fires, so a test can tell one medal from another and see
// repeated calls.
struct Unlocks {
  int bronze = 0, silver = 0, gold = 0, platinum = 0;
};

}  // namespace

// Follows one save record through a climb, a drop, a regain and a jump. A reward is queued when
// the rank passes highest_rank, not when the rank merely changes, which is why each later step
// depends on the state left by the one before.
TEST_F(LeagueTest, RanksMoveAcrossThresholdsAndQueueEachRewardOncePerSeason) {
  Unlocks u;
  // The hooks are shared static state that the fixture clears in SetUp. They capture u by
  // reference, so u has to be declared first and outlive the calls below.
  auto& a = LeagueManager::achievements();
  a.Bronze = [&] { ++u.bronze; };
  a.Silver = [&] { ++u.silver; };
  a.Gold = [&] { ++u.gold; };
  a.Platinum = [&] { ++u.platinum; };

  // 95 + (40 + 2 x 40) = 215: past 100 and 200 in one run.
  Set(MinigameType::SUBWAY, 95, 0);
  EXPECT_EQ(manager->CalculateELOGain(MinigameType::SUBWAY, 5, 0, 2.0f), 120);
  auto& d = Data(MinigameType::SUBWAY);
  EXPECT_EQ(d.rank, 2);
  EXPECT_EQ(d.highest_rank, 2);
  EXPECT_EQ(d.rankRewardsToClaim, (std::vector<int>{1, 2}));
  // Rank 2 has no medal of its own: bronze I's name decides.
  EXPECT_EQ(u.bronze, 1);
  // Rank 2 carries type -1 in the ladder, so the type reported here is 0, the one rank 1 carries.
  EXPECT_EQ(manager->CurrentRankType(MinigameType::SUBWAY), 0);

  // A drop and the regain in the same season queue nothing new.
  manager->CalculateELOGain(MinigameType::SUBWAY, 999, 1000, 0.0f);
  EXPECT_EQ(d.rank, 1);
  EXPECT_EQ(u.bronze, 2) << "the achievement check runs after a drop too";
  manager->CalculateELOGain(MinigameType::SUBWAY, 5, 0, 0.0f);
  EXPECT_EQ(d.rank, 2);
  EXPECT_EQ(d.rankRewardsToClaim, (std::vector<int>{1, 2}));
  // A reward still in the queue counts as waiting, not as claimed, even though its rank has been
  // reached.
  EXPECT_TRUE(manager->IsRewardToClaim(MinigameType::SUBWAY, 2));
  EXPECT_FALSE(manager->IsRewardClaimed(MinigameType::SUBWAY, 2));

  // Platinum's name selects platinum alone.
  d.ELO = 600;
  // 600 is past the last threshold of 500. Ranks 3, 4 and 5 join the queue together, but the
  // achievement check looks at the final rank alone, so silver and gold stay at zero.
  manager->RefreshRank(MinigameType::SUBWAY);
  EXPECT_EQ(d.rank, 5);
  EXPECT_EQ(d.rankRewardsToClaim, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(u.platinum, 1);
  EXPECT_EQ(u.silver + u.gold, 0);
}

// The reward list bounds the rank as well as the thresholds do. With three rewards, for ranks 0 to
// 2, an ELO of 5000 stops at rank 2 and queues nothing beyond it.
TEST_F(LeagueTest, AFileWithFewerRewardsCapsTheRankAndASavedRankOffTheLadderIsPulledBack) {
  Load(3);
  Set(MinigameType::ORB, 5000, 0);
  manager->RefreshRank(MinigameType::ORB);
  EXPECT_EQ(Data(MinigameType::ORB).rank, 2);
  EXPECT_EQ(Data(MinigameType::ORB).rankRewardsToClaim, (std::vector<int>{1, 2}));

  // Rank 42 does not exist on the six-rank ladder. The refresh works from the ELO instead: 150
  // lies between 100 and 200, which gives rank 1.
  Set(MinigameType::MATCH, 150, 42);
  manager->RefreshRank(MinigameType::MATCH);
  EXPECT_EQ(Data(MinigameType::MATCH).rank, 1);
}

// With the clock at 15 December 2026, the orb's first entry is past and the second does not parse.
// The third, 1 March, wins over the nearer 1 January because the list is searched in order and not
// sorted.
TEST_F(LeagueTest, SeasonsStartAtTheFirstFutureDateInListOrderAndTheKnifeThrowReadsTheRiserFile) {
  std::string unsorted = leaguetest::MinigameFile(
      6, R"("12/01/2026 00:00:00", "not a date", "03/01/2027 00:00:00", "01/01/2027 00:00:00")");
  auto texts = Texts();
  texts[3] = unsorted;  // orb
  manager->_leagueConfig.Initialize(texts);
  manager->StartLeague(MinigameType::ORB);
  EXPECT_EQ(Data(MinigameType::ORB).league_timer.GetEndTime(), DateTime::FromCivil(2027, 3, 1));

  manager->StartLeague(MinigameType::KNIVES);
  manager->StartLeague(MinigameType::RISE);
  manager->StartLeague(MinigameType::BATTLE);
  // 15 January appears only in the riser's calendar; the other files start on 1 January. That
  // makes the date proof of which file was read.
  EXPECT_EQ(Data(MinigameType::KNIVES).league_timer.GetEndTime(), DateTime::FromCivil(2027, 1, 15));
  EXPECT_EQ(Data(MinigameType::RISE).league_timer.GetEndTime(), DateTime::FromCivil(2027, 1, 15));
  EXPECT_EQ(Data(MinigameType::BATTLE).league_timer.GetEndTime(), DateTime::FromCivil(2027, 1, 1));
  EXPECT_EQ(manager->GetRankRewards(MinigameType::KNIVES, 2), manager->GetRankRewards(MinigameType::RISE, 2));
  EXPECT_FALSE(manager->HasLeagueEnded(MinigameType::KNIVES));
  // The subway season was never started here, so there is no end date to return.
  EXPECT_FALSE(manager->LeagueEndDate(MinigameType::SUBWAY, true));
  EXPECT_EQ(*manager->LeagueEndDate(MinigameType::BATTLE, true), DateTime::FromCivil(2027, 1, 1));
}

// Ending a season also starts the next one: the timer moves on to the first date after the clock.
// Rewards earned but not claimed must survive the reset, or the player would lose them.
TEST_F(LeagueTest, EndLeagueCapsTheEloRestartsTheLadderAndKeepsTheQueue) {
  manager->StartLeague(MinigameType::MATCH);
  auto& d = Data(MinigameType::MATCH);
  d.ELO = 450;
  d.rank = 4;
  d.highest_rank = 4;
  d.lose_streak = 2;
  d.rankRewardsToClaim = {3, 4};
  // One second past the end date, so the January entry is no longer in the future and February is
  // picked next.
  SetNow(DateTime::FromCivil(2027, 1, 1, 0, 0, 1));
  EXPECT_TRUE(manager->HasLeagueEnded(MinigameType::MATCH));
  manager->EndLeague(MinigameType::MATCH);
  EXPECT_EQ(d.ELO, 300);
  // An ELO of 300 would be rank 3 on this ladder, yet the rank is left at 0 because EndLeague does
  // not refresh it.
  EXPECT_EQ(d.rank, 0) << "the rank moves again only with the next ELO change";
  EXPECT_EQ(d.highest_rank, 0);
  EXPECT_EQ(d.lose_streak, 0);
  EXPECT_EQ(d.rankRewardsToClaim, (std::vector<int>{3, 4}));
  EXPECT_EQ(d.league_timer.GetEndTime(), DateTime::FromCivil(2027, 2, 1));
  EXPECT_FALSE(manager->HasLeagueEnded(MinigameType::MATCH));

  // The cap only lowers: 100 is under 300 and stays as it is.
  d.ELO = 100;
  manager->EndLeague(MinigameType::MATCH);
  EXPECT_EQ(d.ELO, 100);
}

// Both calendar dates lie before 2030. Three attempts to set a season give one log line, and an
// unset timer must not read as an ended season, or the end popup would have a season to report.
TEST_F(LeagueTest, ACalendarWithoutAFutureDateLogsOnceAndLeavesTheSeasonUnset) {
  SetNow(DateTime::FromCivil(2030, 1, 1));
  engine::LogCapture log;
  manager->StartLeague(MinigameType::SUBWAY);
  manager->EndLeague(MinigameType::SUBWAY);
  manager->StartLeague(MinigameType::SUBWAY);
  EXPECT_FALSE(Data(MinigameType::SUBWAY).league_timer.IsInitialized());
  EXPECT_FALSE(manager->HasLeagueEnded(MinigameType::SUBWAY));
  size_t lines = 0;
  // The comparison yields 0 or 1, so the sum is the number of matching lines.
  for (const auto& t : log.Texts()) lines += t.find("No season start date") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

// Rank n of the fixture file pays n x 100 soft, n hard and chests n + 1, -1 and 9999. For rank 3
// that is 300, 3 and chest 4. Being in the queue is what entitles a rank to payment; having
// reached it is not enough.
TEST_F(LeagueTest, ClaimingPaysQueuedRanksOnlyAndSkipsChestsThatNameNone) {
  auto& d = Data(MinigameType::RISE);
  d.highest_rank = 3;
  d.rankRewardsToClaim = {2, 3};
  int soft = GameData::accountData().soft, hard = GameData::accountData().hard;
  size_t chests = GameData::equipmentData().chestList.size();

  manager->ClaimRankRewards(MinigameType::RISE, 1);  // reached, not queued
  manager->ClaimRankRewards(MinigameType::RISE, 3);
  EXPECT_EQ(GameData::accountData().soft, soft + 300);
  EXPECT_EQ(GameData::accountData().hard, hard + 3);
  // Chests 4, -1 and 9999: only the first names a chest.
  ASSERT_EQ(GameData::equipmentData().chestList.size(), chests + 1);
  EXPECT_EQ(GameData::equipmentData().chestList.back(), 4);
  EXPECT_EQ(d.rankRewardsToClaim, (std::vector<int>{2}));
  EXPECT_TRUE(manager->IsRewardClaimed(MinigameType::RISE, 3));
  EXPECT_FALSE(manager->IsRewardClaimed(MinigameType::RISE, 2));

  manager->ClaimRankRewards(MinigameType::RISE, 3);  // a second claim pays nothing
  EXPECT_EQ(GameData::accountData().soft, soft + 300);
  // The knife throw pays from the riser file but keeps its own queue.
  manager->ClaimRankRewards(MinigameType::KNIVES, 2);
  EXPECT_EQ(GameData::accountData().soft, soft + 300);
  EXPECT_TRUE(manager->HasRewardsToClaim(MinigameType::RISE));
  EXPECT_FALSE(manager->HasRewardsToClaim(MinigameType::NONE));
}

namespace {

// One bad input: text takes the place of the file at position in the download order, while the
// remaining files stay valid.
struct BrokenFile {
  const char* what;
  int position;  // 0 the ladder, else a minigame file
  std::string text;
};

// Replaces the first match only. A missing pattern fails the test, since otherwise the case would
// carry an intact file and test nothing.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

}  // namespace

TEST_F(LeagueTest, DownloadedFilesThatWouldBreakTheRulesAreReplacedByTheShippedCopies) {
  using leaguetest::kLadder;
  // The ladder edits each break one rule: dropping 5 from the second rule leaves rank 5 uncovered,
  // 250 falls below the 300 before it, and 3000000000 exceeds 2147483647. The 12 rewards exceed
  // the fixture's six ranks.
  const BrokenFile cases[] = {
      {"a failed download", 0, ""},
      {"not JSON", 0, "<html>"},
      {"an empty defeat cap", 0, Replace(kLadder, "[100, 100, 50, 25]", "[]")},
      {"a rank without a rule", 0, Replace(kLadder, R"("rank_id": [2, 3, 4, 5])", R"("rank_id": [2, 3, 4])")},
      {"no increments", 0, Replace(kLadder, "[-30, 5, 15]", "[]")},
      {"fewer increments than margins", 0, Replace(kLadder, "[-30, 5, 15]", "[-30]")},
      {"rank 0 above 0", 0,
       Replace(kLadder, R"("rank_type": -1, "rank_elo_threshold": 0)", R"("rank_type": -1, "rank_elo_threshold": 5)")},
      {"falling thresholds", 0, Replace(kLadder, R"("rank_elo_threshold": 400)", R"("rank_elo_threshold": 250)")},
      {"an amount past int32", 0, Replace(kLadder, R"("rank_elo_cap": 300)", R"("rank_elo_cap": 3000000000)")},
      {"rewards past the ladder", 2, leaguetest::MinigameFile(12, leaguetest::kDates)},
      {"a reward past int32", 2,
       Replace(leaguetest::MinigameFile(6, leaguetest::kDates), R"("rank_reward_soft": 500)",
               R"("rank_reward_soft": 5000000000)")},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.what);
    auto texts = Texts();
    texts[static_cast<size_t>(c.position)] = c.text;
    engine::LogCapture log;
    manager->_leagueConfig.Initialize(texts);
    EXPECT_TRUE(log.ContainsSubstring("the shipped copy is used"));
    const auto& cfg = manager->_leagueConfig;
    if (c.position == 0) {
      // The fixture's cap is 300 and its ladder has six ranks, so 950 and 11 can't come from the
      // fixture text.
      EXPECT_EQ(cfg.leagueConfig.rank_elo_cap, 950) << "the shipped ladder";
      EXPECT_EQ(cfg.leagueConfig.league_ranks.size(), 11u);
    } else {
      // The shipped match file reaches past the fixture's six ranks, so the
      // shipped ladder comes with it.
      EXPECT_EQ(cfg.matchConfig.league_rewards.size(), 11u) << "the shipped match file";
      EXPECT_EQ(cfg.leagueConfig.league_ranks.size(), 11u);
      EXPECT_EQ(cfg.orbConfig.league_rewards.size(), 6u) << "the other files stay";
    }
  }

  // Equal thresholds, negative chest ids and chests that name none are allowed.
  auto texts = Texts();
  // Ranks 3 and 4 now share the threshold 300. The cap of 300 at the end shows that the edited
  // ladder was kept.
  texts[0] = Replace(kLadder, R"("rank_elo_threshold": 400)", R"("rank_elo_threshold": 300)");
  engine::LogCapture log;
  manager->_leagueConfig.Initialize(texts);
  EXPECT_FALSE(log.ContainsSubstring("refused"));
  EXPECT_EQ(manager->_leagueConfig.leagueConfig.rank_elo_cap, 300);
}

TEST_F(LeagueTest, TheBattleBorrowsFromABotInsideTheWindowElseFromAnyElseNone) {
  const auto& bots = manager->_leagueConfig.minigameBots;
  ASSERT_GT(bots.size(), 2u);
  // The manager returns only dinos, so the owner is found by list size and the first dino's name
  // and id. An empty list gives null.
  auto ownerOf = [&](const std::vector<FirestoreDino>& dinos) -> const FirestoreUser* {
    for (const auto& bot : bots)
      if (!dinos.empty() && bot.dino_list.size() == dinos.size() && bot.dino_list[0].dino_name == dinos[0].dino_name &&
          bot.dino_list[0].dino_id == dinos[0].dino_id)
        return &bot;
    return nullptr;
  };
  // A fixed seed makes the twenty draws repeatable.
  engine::Random::InitState(7);
  Set(MinigameType::BATTLE, 1000, 0);
  for (int i = 0; i < 20; ++i) {
    const FirestoreUser* bot = ownerOf(manager->GetDinosToBorrow());
    ASSERT_TRUE(bot);
    EXPECT_LE(std::abs(bot->minigame_battle_elo - 1000), LeagueManager::kBorrowEloWindow);
  }
  // No bot is expected near this ELO, so the choice falls back to the whole list.
  Set(MinigameType::BATTLE, 2000000000, 0);
  EXPECT_TRUE(ownerOf(manager->GetDinosToBorrow()));

  manager->_leagueConfig.minigameBots.clear();
  EXPECT_TRUE(manager->GetDinosToBorrow().empty());
}

namespace {

// The popups are created from a template, out of the test's reach, so their count is kept at file
// level.
int g_leagueEndPopups = 0;

class CountingLeagueEnd : public engine::Component, public UI::Popups::PopupLeagueEndSetUp {
 public:
  void Init(MinigameType) override { ++g_leagueEndPopups; }
};

}  // namespace

// Three seasons end on 1 January and give three popups; the second call adds none. In February the
// orb's new season ends too, while the subway and battle popups still wait, so the count goes to 4
// and not 6.
TEST_F(LeagueTest, ALeagueEndPopupIsQueuedOncePerMinigameWhileItWaits) {
  engine::Engine::Get().RegisterTemplate("PopupLeagueEnd",
                                         [](engine::SceneObject& root) { root.AddComponent<CountingLeagueEnd>(); });
  engine::SceneObject::Create("MenuPopupController")->AddComponent<MenuPopupController>();
  for (MinigameType t : {MinigameType::SUBWAY, MinigameType::BATTLE, MinigameType::ORB}) manager->StartLeague(t);
  SetNow(DateTime::FromCivil(2027, 1, 1, 0, 0, 1));
  g_leagueEndPopups = 0;
  manager->ShowLeagueEndPopups();
  manager->ShowLeagueEndPopups();
  EXPECT_EQ(g_leagueEndPopups, 3);
  // Once the popup ended the season, the next season's end queues again.
  manager->EndLeague(MinigameType::ORB);
  SetNow(DateTime::FromCivil(2027, 2, 1, 0, 0, 1));
  manager->ShowLeagueEndPopups();
  EXPECT_EQ(g_leagueEndPopups, 4);
}
