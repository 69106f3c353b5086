/*
 * Runs the game twice on one data directory, with the device clock of the second run set thirty
 * days later, and checks how the dinos' needs catch up. The first launch hatches two dinos and
 * turns auto-care on for one; the save it leaves is the baseline. The second launch reads that
 * save, optionally with the clock reply held back for some frames, and its own save is compared
 * with the baseline. Expected values are worked out from how far each saved timer moved, then
 * checked against fixed numbers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "backend/EmbeddedBackend.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/ServerTime.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "tests/scenario/GameHarness.h"

namespace {

// Intervals long enough that thirty days are a few whole intervals, and
// hygiene short enough that it reaches its floor.
constexpr int kEnergyInterval = 7 * 86400;      // 4 whole intervals in 30 days
constexpr int kStarvationInterval = 9 * 86400;  // 3 whole intervals
// 30 days hold 2880 of these, so at 2 points each a full 100 is used up many times over.
constexpr int kHygieneInterval = 900;

// Swaps in a changed copy of the loaded tables, so it has to run after they are loaded; Launch
// calls it after Boot.
void UseTestIntervals() {
  auto tables = std::make_shared<DataTSV>(TSV::Data());
  tables->stat_dropoff.energy_inactivity = kEnergyInterval;
  tables->stat_dropoff.starvation_inactivity = kStarvationInterval;
  tables->stat_dropoff.hygiene_inactivity = kHygieneInterval;
  // Live dinos point into the loaded rows: keep those alive for the process.
  static std::vector<std::shared_ptr<const DataTSV>> retired;
  retired.push_back(TSV::Instance()->tsvAsset);
  TSV::Instance()->tsvAsset = tables;
}

// The backend answers with the device's clock; while `hold` is set it keeps
// the reply back.
struct ClockReplies {
  // Atomic because the time source polls it in a loop while the test changes it.
  std::atomic<bool> hold{false};
  std::atomic<int> served{0};
};

// The time source goes in before Boot, so that even the first clock request meets `hold`. The
// lambda shares ownership of `replies` but has only a plain pointer to the harness's clock.
void Launch(harness::GameHarness& h, const std::shared_ptr<ClockReplies>& replies) {
  h.Configure();
  engine::SteppedWallClock* wall = &h.wallClock();
  backend::EmbeddedBackend::Server()->SetTimeSource([wall, replies] {
    while (replies->hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++replies->served;
    return engine::ToUnixMs(wall->UtcNow());
  });
  h.Boot();
  UseTestIntervals();
}

// ID 0 is a real dino; -1 means none is active yet.
bool Started() { return ActiveDino::ID() >= 0; }

// A stamp that does not parse fails the test but yields a default DateTime, so the remaining
// checks still run.
DateTime Stamp(const nlohmann::json& timer) {
  auto parsed = DateTime::ParseExact(timer["_dateTime"].get<std::string>());
  EXPECT_TRUE(parsed.has_value()) << timer.dump();
  return parsed.value_or(DateTime{});
}

// `value` and `timer` are keys in a dino's saved JSON; `interval` is in seconds and `drop` is the
// negative change per interval.
struct Need {
  const char* value;
  const char* timer;
  int interval;
  float drop;
};

void RunThirtyDaysLater(int holdBackFrames) {
  auto dir = harness::MakeTempDir();
  harness::GameHarness::Options options;
  options.dataDir = dir.string();
  options.tutorialsBehind = true;  // the plain home, its needs left alone
  engine::SystemTimePoint closedAt;
  int careID = -1, plainID = -1;
  {
    harness::GameHarness h(options);
    auto replies = std::make_shared<ClockReplies>();
    Launch(h, replies);
    ASSERT_TRUE(h.RunUntilReal(Started, 30, "the active dino"));
    DinoManager* dinos = DinoManager::Instance();
    ASSERT_EQ(dinos->dinoList().size(), 3u);
    careID = ActiveDino::ID();
    // Any dino but the cared-for one will do: 1 if that is 0, otherwise 0.
    plainID = careID == 0 ? 1 : 0;
    Dedu* care = dinos->GetDino(careID);
    Dedu* plain = dinos->GetDino(plainID);
    ASSERT_TRUE(care->IsHatched()) << "the first egg is ready at once";
    care->CompleteHatch();
    plain->CompleteHatch();
    // Auto-care on for one dino, its needs below the cap.
    care->data().autoregenUnlocked = true;
    ActiveDino::SetAutoregenActive(true);
    ActiveDino::RestartAutoRegen();
    care->AddStarvation(-90);
    care->AddHygiene(-95);
    h.StepSeconds(2);
    closedAt = h.wallClock().UtcNow();
  }
  const nlohmann::json before = harness::GameHarness(options).ReadSaveJson();
  ASSERT_TRUE(before.is_object());
  ASSERT_EQ(before["dinoData"].size(), 3u);

  options.deviceStart = closedAt + std::chrono::hours(24 * 30);
  harness::GameHarness h(options);
  auto replies = std::make_shared<ClockReplies>();
  // Set before Launch, or the first reply could slip out during Boot.
  replies->hold = holdBackFrames > 0;
  Launch(h, replies);
  if (holdBackFrames > 0) {
    h.Step(holdBackFrames);
    EXPECT_FALSE(ServerTime::HasFirstReading());
    EXPECT_EQ(ActiveDino::ID(), -1);
    for (size_t i = 0; i < 3; ++i) {
      const DinoData& live = GameData::dinoData()[i];
      EXPECT_EQ(live.energyTimer.text(), before["dinoData"][i]["energyTimer"]["_dateTime"]) << "nothing stamped";
      EXPECT_FLOAT_EQ(live.energy, before["dinoData"][i]["energy"].get<float>());
    }
    // The checks above are EXPECTs, so a failure there still gets here and lets the waiting time
    // source go.
    replies->hold = false;
  }
  ASSERT_TRUE(h.RunUntilReal(Started, 30, "the active dino"));
  EXPECT_EQ(ActiveDino::ID(), careID) << "the choice survives the restart";
  // Taken before Stop, as the reference for how old the saved stamps may be.
  const DateTime now = ServerTime::Now();
  const float cap = TSV::Data().auto_regen.at(1).auto_regen_cap;
  h.Stop();
  const nlohmann::json after = h.ReadSaveJson();
  ASSERT_TRUE(after.is_object());

  const Need needs[] = {{"energy", "energyTimer", kEnergyInterval, -2},
                        {"starvation", "starvationTimer", kStarvationInterval, -3},
                        {"hygiene", "hygieneTimer", kHygieneInterval, -2},
                        {"mood", "moodTimer", 600, -2}};
  const auto& oldPlain = before["dinoData"][plainID];
  const auto& newPlain = after["dinoData"][plainID];
  for (const Need& n : needs) {
    SCOPED_TRACE(n.value);
    DateTime was = Stamp(oldPlain[n.timer]), is = Stamp(newPlain[n.timer]);
    // For energy, 30 days move the stamp by 4 x 7 = 28 days; the other 2 days stay as the stamp's
    // age.
    int64_t passed = (is - was).ticks / TimeSpan::kTicksPerSecond;
    EXPECT_EQ((is - was).ticks % (int64_t(n.interval) * TimeSpan::kTicksPerSecond), 0)
        << "the stamp moves by whole intervals";
    EXPECT_LT((now - is).TotalSeconds(), n.interval) << "the stamp is within one interval of now";
    // Energy: 100 - 2 x 4 = 92. Hygiene would go far below zero, so it is clamped to 0.
    float expected = std::max(0.0f, oldPlain[n.value].get<float>() + n.drop * static_cast<float>(passed / n.interval));
    EXPECT_FLOAT_EQ(newPlain[n.value].get<float>(), expected);
  }
  EXPECT_FLOAT_EQ(newPlain["energy"].get<float>(), 100 - 4 * 2);
  EXPECT_FLOAT_EQ(newPlain["starvation"].get<float>(), 100 - 3 * 3);
  EXPECT_FLOAT_EQ(newPlain["hygiene"].get<float>(), 0);

  const auto& newCare = after["dinoData"][careID];
  EXPECT_FLOAT_EQ(newCare["starvation"].get<float>(), cap) << "auto-care stops at its cap";
  EXPECT_FLOAT_EQ(newCare["hygiene"].get<float>(), cap);
  EXPECT_FLOAT_EQ(newCare["mood"].get<float>(), cap);
  EXPECT_FLOAT_EQ(newCare["energy"].get<float>(), 100 - 4 * 2) << "energy falls with auto-care on";
  DateTime regen = Stamp(newCare["autoRegenTimer"]);
  // Auto-care's stamp also moves in whole steps, here of 60 seconds.
  EXPECT_EQ((regen - Stamp(before["dinoData"][careID]["autoRegenTimer"])).ticks % (60 * TimeSpan::kTicksPerSecond), 0);
  EXPECT_LT((now - regen).TotalSeconds(), 60);

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

TEST(PetLaunch, ThirtyDaysClosedCatchUpOnTheSecondLaunch) { RunThirtyDaysLater(0); }

// 60 frames pass without a server time; the end result must match the undelayed run.
TEST(PetLaunch, HoldingBackTheFirstClockReplyChangesNothing) { RunThirtyDaysLater(60); }
