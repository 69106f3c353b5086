// A player's device clock stands a day behind for one launch and is right
// again at the next. The day up to the last stamps was charged already: the
// return must charge only the time since them, and a feed given while the
// clock was behind stays given.
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/tables/TSV.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/ServerTime.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoIdle.h"
#include "pet/model/DinoManager.h"
#include "tests/scenario/GameHarness.h"

namespace {

bool Started() { return ActiveDino::ID() >= 0; }

DateTime Stamp(const nlohmann::json& timer) {
  auto parsed = DateTime::ParseExact(timer["_dateTime"].get<std::string>());
  EXPECT_TRUE(parsed.has_value()) << timer.dump();
  return parsed.value_or(DateTime{});
}

float Need(const nlohmann::json& dino, const char* name) { return dino[name].get<float>(); }

}  // namespace

TEST(ClockMovedBack, TheReturnChargesNeitherTheDayNorTheFeedAgain) {
  auto dir = harness::MakeTempDir();
  harness::GameHarness::Options options;
  options.dataDir = dir.string();
  options.tutorialsBehind = true;  // the plain home, its needs left alone
  engine::SystemTimePoint closedAt;
  int fedID = -1, caredID = -1;

  // First launch, clock right: two hatched dinos, one with auto-care on.
  {
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(Started, 30, "the active dino"));
    DinoManager* dinos = DinoManager::Instance();
    fedID = ActiveDino::ID();
    caredID = fedID == 0 ? 1 : 0;
    Dedu* fed = dinos->GetDino(fedID);
    Dedu* cared = dinos->GetDino(caredID);
    ASSERT_TRUE(fed->IsHatched()) << "the first egg is ready at once";
    fed->CompleteHatch();
    cared->CompleteHatch();
    cared->data().autoregenUnlocked = true;
    cared->data().autoregenActive = true;
    cared->idle()->RestartAutoRegen();
    for (Dedu* d : {fed, cared}) {
      d->AddEnergy(-10);
      d->AddStarvation(-60);
      d->AddMood(-100);
    }
    h.StepSeconds(2);
    closedAt = h.wallClock().UtcNow();
  }
  const nlohmann::json first = harness::GameHarness(options).ReadSaveJson();
  ASSERT_TRUE(first.is_object());
  const auto& fedBefore = first["dinoData"][fedID];
  const auto& caredBefore = first["dinoData"][caredID];
  ASSERT_FLOAT_EQ(Need(fedBefore, "energy"), 90);

  // Second launch, the device clock a day behind: nothing is charged, and the
  // player feeds the active dino.
  float fedStarvation = 0;
  {
    options.deviceStart = closedAt - std::chrono::hours(24);
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(Started, 30, "the active dino"));
    ASSERT_LT(ServerTime::Now(), Stamp(fedBefore["energyTimer"])) << "the clock stands behind the stamps";
    ASSERT_EQ(ActiveDino::ID(), fedID);
    h.StepSeconds(60);
    ActiveDino::AddStarvation(20);
    fedStarvation = ActiveDino::dino()->starvation();
    EXPECT_FLOAT_EQ(fedStarvation, Need(fedBefore, "starvation") + 20);
    h.StepSeconds(2);
    h.Stop();
    const nlohmann::json behind = h.ReadSaveJson();
    ASSERT_TRUE(behind.is_object());
    for (int id : {fedID, caredID}) {
      SCOPED_TRACE(id);
      const auto& was = first["dinoData"][id];
      const auto& is = behind["dinoData"][id];
      for (const char* timer : {"energyTimer", "starvationTimer", "hygieneTimer", "moodTimer"})
        EXPECT_EQ(is[timer], was[timer]) << timer << " stays where the clock left it";
      EXPECT_FLOAT_EQ(Need(is, "energy"), Need(was, "energy"));
    }
    EXPECT_EQ(behind["dinoData"][caredID]["autoRegenTimer"], caredBefore["autoRegenTimer"]);
    EXPECT_FLOAT_EQ(Need(behind["dinoData"][caredID], "starvation"), Need(caredBefore, "starvation"))
        << "no auto-care before the clock passes its stamp";
  }

  // Third launch, the clock right again, two minutes after the first closed.
  options.deviceStart = closedAt + std::chrono::minutes(2);
  harness::GameHarness h(options);
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(Started, 30, "the active dino"));
  const DateTime now = ServerTime::Now();
  const float perMinute = TSV::Data().auto_regen.at(1).auto_regen_per_minute;
  h.Stop();
  const nlohmann::json after = h.ReadSaveJson();
  ASSERT_TRUE(after.is_object());

  const auto& fedAfter = after["dinoData"][fedID];
  const auto& caredAfter = after["dinoData"][caredID];
  EXPECT_FLOAT_EQ(Need(fedAfter, "energy"), 90) << "the day behind is not charged again";
  EXPECT_FLOAT_EQ(Need(caredAfter, "energy"), 90);
  EXPECT_FLOAT_EQ(Need(fedAfter, "starvation"), fedStarvation) << "the feed is not charged again";
  const int64_t minutes = (now - Stamp(caredBefore["autoRegenTimer"])).ticks / (60 * TimeSpan::kTicksPerSecond);
  ASSERT_LE(minutes, 3);
  EXPECT_FLOAT_EQ(Need(caredAfter, "starvation"), Need(caredBefore, "starvation") + perMinute * minutes)
      << "auto-care credits the minutes since its stamp, not a day";
  EXPECT_FLOAT_EQ(Need(caredAfter, "mood"), Need(caredBefore, "mood") + perMinute * minutes);

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
