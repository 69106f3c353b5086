/*
 * Drives the season pass against a fixed list of two seasons and a clock the tests set by hand,
 * then checks the saved account fields and the pass's own answers. Loading the list chooses a
 * season by the clock and saves its id in the account; moving the clock later does not undo that
 * choice until the season is closed. Points fill two queues of tier ids, one free and one premium,
 * and claiming turns the queued ids into balances and chests. The last test instead reads the
 * season file from the source tree and uses the real date, so its result depends on the day it
 * runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/DazeRediConfig.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tests/economy/ProgressFixture.h"

namespace {

// Two seasons with a gap between them. Season 1: tier 1 at 40 (soft 100 /
// hard 5), tier 2 at 80 (chest 1 / chest 2), tier 3 at 120 (no free reward /
// hard 7), tier 4 at 200 (soft 50 / none).
const char* kSeasons = R"({"dino_pass":[
 {"dazeredi_id":1,"premium_hard_cost":300,"premium_bonus":0.25,
  "dazeredi_start_date":"01/01/2027 00:00:00","dazeredi_end_date":"02/01/2027 00:00:00",
  "dazeredi_tiers":[
   {"tier_id":1,"points_required":40,"rewards_free":{"reward_soft":100},"rewards_premium":{"reward_hard":5}},
   {"tier_id":2,"points_required":80,"rewards_free":{"reward_chest":1},"rewards_premium":{"reward_chest":2}},
   {"tier_id":3,"points_required":120,"rewards_free":{},"rewards_premium":{"reward_hard":7}},
   {"tier_id":4,"points_required":200,"rewards_free":{"reward_soft":50}}]},
 {"dazeredi_id":2,"premium_hard_cost":100,"premium_bonus":0.5,
  "dazeredi_start_date":"03/01/2027 00:00:00","dazeredi_end_date":"04/01/2027 00:00:00",
  "dazeredi_tiers":[
   {"tier_id":1,"points_required":100,"rewards_free":{"reward_soft":10},"rewards_premium":{"reward_hard":1}},
   {"tier_id":2,"points_required":150,"rewards_free":{"reward_soft":20},"rewards_premium":{"reward_hard":2}},
   {"tier_id":3,"points_required":300,"rewards_free":{"reward_soft":30},"rewards_premium":{"reward_hard":3}}]}]})";

class SeasonPass : public progresstest::ProgressTest {
 protected:
  // The clock has to be set before the list is loaded, because InitWith picks the season: the
  // tests read account.dazerediID right after Start with no further call.
  void Start(DateTime now) {
    SetNow(now);
    pass->InitWith(kSeasons);
  }
};

}  // namespace

// The dates in the file are month first: "02/01/2027" must be read as 1 February, and "03/01/2027"
// as 1 March, for these rows to hold.
TEST_F(SeasonPass, TheSeasonRunningOnTheServerClockIsChosenOnItsBoundaries) {
  struct Case {
    const char* name;
    DateTime now;
    int season;  // -1: none
  };
  const DateTime feb1 = DateTime::FromCivil(2027, 2, 1);
  const std::vector<Case> cases = {
      {"first moment of season 1", DateTime::FromCivil(2027, 1, 1), 1},
      {"last tick of season 1", feb1 - TimeSpan{1}, 1},
      {"the end is exclusive", feb1, -1},
      {"between the seasons", DateTime::FromCivil(2027, 2, 15), -1},
      {"first moment of season 2", DateTime::FromCivil(2027, 3, 1), 2},
      {"before every season", DateTime::FromCivil(2026, 12, 31, 23, 59, 59), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A saved season id is kept on load even when another season is running, so the season of one
    // case would carry over into the next without this reset.
    account = AccountData{};
    Start(c.now);
    EXPECT_EQ(account.dazerediID, c.season);
    EXPECT_EQ(pass->IsDazeRediActive(), c.season != -1);
    // Having no season is not the same as having an ended one. At 1 February a fresh account gets
    // false here, while an account that had already chosen season 1 gets true in the next test.
    EXPECT_FALSE(pass->HasDazeRediEnded());
  }
}

TEST_F(SeasonPass, AChosenSeasonEndsAtItsEndDateAndCannotBeBoughtThen) {
  Start(DateTime::FromCivil(2027, 1, 31, 23));
  ASSERT_EQ(account.dazerediID, 1);
  // Far more than the cost of 300, so that when the sale is refused below, the balance cannot be
  // the reason.
  account.hard = 1000;
  EXPECT_TRUE(pass->CanBuyPremium());
  SetNow(DateTime::FromCivil(2027, 2, 1));
  EXPECT_TRUE(pass->HasDazeRediStarted());
  EXPECT_TRUE(pass->HasDazeRediEnded());
  EXPECT_FALSE(pass->IsDazeRediActive());
  EXPECT_FALSE(pass->CanBuyPremium()) << "a finished season is not for sale";
  // Called without asking CanBuyPremium first: UnlockPremium has to refuse an ended season by
  // itself, and so does AddPoints, which drops the 100 points.
  pass->UnlockPremium();
  EXPECT_FALSE(pass->IsPremiumUnlocked());
  pass->AddPoints(100);
  EXPECT_EQ(pass->GetPoints(), 0);
  EXPECT_EQ(pass->GetTimeLeftToEnd(), TimeSpan::Zero());

  // Closing it while none runs selects nothing; the next launch in season 2 does.
  pass->EndDazeredi();
  EXPECT_EQ(account.dazerediID, -1);
  EXPECT_FALSE(pass->HasDazeRediEnded());
  SetNow(DateTime::FromCivil(2027, 3, 2));
  // Chooses again by the clock. It needs the id to be -1 by now, which EndDazeredi left because 1
  // February lies in the gap between the seasons.
  pass->RefreshDazeRedi();
  EXPECT_EQ(account.dazerediID, 2);
}

TEST_F(SeasonPass, PointsQueueEveryCrossedTierAndClaimingPaysOnce) {
  Start(DateTime::FromCivil(2027, 1, 10));
  pass->AddPoints(85);  // tiers 1 and 2 in one call
  EXPECT_EQ(pass->CurrentTierID(), 2);
  EXPECT_EQ(account.dazerediFreeRewardsToClaim, (std::vector<int>{1, 2}));
  // Without premium, reached tiers queue just their free rewards. The premium ones are not lost:
  // UnlockPremium queues them afterwards.
  EXPECT_TRUE(account.dazerediPremiumRewardsToClaim.empty());
  // 85 + 40 = 125, past tier 3 at 120. A tier with nothing to give is not queued and counts as
  // claimed, so it can never hold up a claim.
  pass->AddPoints(40);  // tier 3 has no free reward
  EXPECT_EQ(account.dazerediFreeRewardsToClaim, (std::vector<int>{1, 2}));
  EXPECT_TRUE(pass->IsFreeRewardClaimed(3));

  pass->ClaimTierRewards(1);
  EXPECT_EQ(account.soft, 100);
  pass->ClaimTierRewards(1);
  EXPECT_EQ(account.soft, 100) << "a claimed tier pays nothing more";
  EXPECT_TRUE(pass->IsFreeRewardClaimed(1));

  // Premium: the bonus on the points so far (125 x 0.25 = 31), every reached
  // tier's premium reward, and the free rewards of the tiers the bonus crossed.
  account.hard = 300;
  ASSERT_TRUE(pass->CanBuyPremium());
  pass->UnlockPremium();
  EXPECT_EQ(pass->GetPoints(), 156);
  // 125 + 31 = 156 stays below tier 4 at 200, so three tiers are queued. Tier 1 is among them
  // although its free reward was claimed: the two queues are independent.
  EXPECT_EQ(account.dazerediPremiumRewardsToClaim, (std::vector<int>{1, 2, 3}));
  // With premium the bonus applies to each addition: 10 x 1.25 = 12.5 becomes 12, and 156 + 12 =
  // 168.
  pass->AddPoints(10);  // 12.5 truncated
  EXPECT_EQ(pass->GetPoints(), 168);
  // 40 x 1.25 = 50 gives 218, which crosses tier 4 at 200. Tier 1 has left the free queue through
  // its claim, so 2 and 4 remain there.
  pass->AddPoints(40);
  EXPECT_EQ(account.dazerediFreeRewardsToClaim, (std::vector<int>{2, 4}));
  EXPECT_EQ(account.dazerediPremiumRewardsToClaim, (std::vector<int>{1, 2, 3})) << "tier 4 has no premium reward";

  // Tier 2 sits in both queues: each of its rewards is paid once.
  pass->ClaimUnclaimedRewards();
  // The 100 from tier 1 plus 50 from tier 4; tier 2 pays in chests.
  EXPECT_EQ(account.soft, 150);
  // The 300 are still there because UnlockPremium itself charges nothing; 5 and 7 are the premium
  // rewards of tiers 1 and 3.
  EXPECT_EQ(account.hard, 300 + 5 + 7);
  EXPECT_EQ(equipment.chestList, (std::vector<int>{1, 2}));
  EXPECT_FALSE(pass->HasRewardsToClaim());
}

TEST_F(SeasonPass, UnlockingPremiumAppliesTheBonusToCollectedPoints) {
  Start(DateTime::FromCivil(2027, 3, 10));
  pass->AddPoints(100);
  pass->UnlockPremium();
  // Season 2 has a bonus of 0.5: 100 + 50 = 150, exactly the need of tier 2. Meeting the need is
  // enough, so tier 2 appears in both queues.
  EXPECT_EQ(pass->GetPoints(), 150);
  EXPECT_EQ(account.dazerediPremiumRewardsToClaim, (std::vector<int>{1, 2}));
  EXPECT_EQ(account.dazerediFreeRewardsToClaim, (std::vector<int>{1, 2}));
}

TEST_F(SeasonPass, AnUnreadableFileMeansNoSeasonAndABadSeasonIsSkipped) {
  SetNow(DateTime::FromCivil(2027, 1, 10));
  // The texts fail at different depths, from text that is no JSON to an object whose dino_pass is
  // a number. They must all end in the same state and log the same line once; the capture is made
  // inside the loop so that the count starts afresh.
  for (const char* text : {"", "not json", "[]", "{}", R"({"dino_pass":5})"}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    account = AccountData{};
    pass->InitWith(text);
    EXPECT_EQ(account.dazerediID, -1);
    EXPECT_EQ(pass->currentDazeRedi, nullptr);
    EXPECT_EQ(log.Count("[DazeRediConfig] no season list in the season file: no season"), 1u);
    pass->AddPoints(50);
    EXPECT_EQ(pass->GetPoints(), 0);
    // -1 says that there is no season. A season that merely lacks a cost answers 0, as checked at
    // the end of this test.
    EXPECT_EQ(pass->GetPremiumCost(), -1);
  }

  engine::LogCapture log;
  account = AccountData{};
  // Season 7 has a start date with month 13 and day 45, season 8 has no tiers, and season 9 is
  // complete but for its optional members. The log names skipped seasons by their position in the
  // file, 0 and 1, not by their ids.
  pass->InitWith(R"({"dino_pass":[
    {"dazeredi_id":7,"dazeredi_start_date":"13/45/2027 00:00:00","dazeredi_end_date":"02/01/2027 00:00:00",
     "dazeredi_tiers":[{"tier_id":1,"points_required":1}]},
    {"dazeredi_id":8,"dazeredi_start_date":"01/01/2027 00:00:00","dazeredi_end_date":"02/01/2027 00:00:00"},
    {"dazeredi_id":9,"dazeredi_start_date":"01/01/2027 00:00:00","dazeredi_end_date":"02/01/2027 00:00:00",
     "dazeredi_tiers":[{"tier_id":1,"points_required":10,"rewards_free":{"reward_soft":5}}]}]})");
  EXPECT_EQ(pass->dazeRediConfig->dazeredi_list.size(), 1u);
  EXPECT_EQ(log.Count("[DazeRediConfig] season 0 of the file skipped: no dates or no tiers"), 1u);
  EXPECT_EQ(log.Count("[DazeRediConfig] season 1 of the file skipped: no dates or no tiers"), 1u);
  EXPECT_EQ(account.dazerediID, 9);
  EXPECT_EQ(pass->GetPremiumCost(), 0) << "missing members keep their defaults";
}

TEST_F(SeasonPass, ASavedSeasonTheFileNoLongerListsLeavesNoSeason) {
  // Set before Start, since loading reads it. Season 1 is running on 10 January, yet it must not
  // replace the unknown id, and the 77 saved points stay as they are.
  account.dazerediID = 42;
  account.dazerediPoints = 77;
  Start(DateTime::FromCivil(2027, 1, 10));
  EXPECT_EQ(pass->currentDazeRedi, nullptr);
  EXPECT_FALSE(pass->HasDazeRediEnded());
  pass->AddPoints(10);
  EXPECT_EQ(account.dazerediPoints, 77);
}

TEST(ShippedSeasons, OneSeasonRunsAtEveryMomentFromTodayForTwoYears) {
  auto text = storage::ReadFile(std::filesystem::path(PET_SOURCE_DIR) / "backend/bucket/configs_global" /
                                "pet_1.0v1_dazeredi.txt");
  ASSERT_TRUE(text);
  DazeRediConfig config;
  config.Initialize(*text);
  ASSERT_FALSE(config.dazeredi_list.empty());
  for (size_t i = 0; i < config.dazeredi_list.size(); ++i) {
    const dazeredi_config& s = config.dazeredi_list[i];
    // Ids must count up from 1 in file order.
    EXPECT_EQ(s.dazeredi_id, static_cast<int>(i) + 1);
    EXPECT_GE(s.dazeredi_tiers.size(), 2u);
    if (i == 0) continue;
    // Ends are exclusive, so a season has to start on the very tick at which the one before it
    // ends.
    EXPECT_EQ(*s.StartTicks(), *config.dazeredi_list[i - 1].EndTicks()) << "no gap, no overlap";
  }
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const DateTime now = DateTime::FromUnixMilliseconds(
      std::chrono::duration_cast<std::chrono::milliseconds>(today.time_since_epoch()).count());
  // 2 x 366 days cover two years even with a leap day. The loop samples one moment a day, midnight
  // UTC; the joined start and end dates checked above cover the time in between.
  for (int day = 0; day <= 2 * 366; ++day)
    EXPECT_NE(config.GetConfigByCurrentDate(now + TimeSpan::FromDays(day)), nullptr) << "day " << day;
}
