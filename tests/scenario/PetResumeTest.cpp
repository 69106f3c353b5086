#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "tests/scenario/GameHarness.h"

namespace {

constexpr int kEnergyInterval = 600;

bool Started() { return ActiveDino::ID() >= 0; }

}  // namespace

// The game goes to the background for a while and comes back: the time spent
// away is caught up, although the clock only moves on at the next frame.
TEST(PetResume, TimeInTheBackgroundIsCaughtUpOnResume) {
  harness::GameHarness h;
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(Started, 30, "the active dino"));
  auto tables = std::make_shared<DataTSV>(TSV::Data());
  tables->stat_dropoff.energy_inactivity = kEnergyInterval;
  tables->stat_dropoff.energy_dropoff = -2;
  // Live dinos point into the loaded rows: keep those alive for the process.
  static std::vector<std::shared_ptr<const DataTSV>> retired;
  retired.push_back(TSV::Instance()->tsvAsset);
  TSV::Instance()->tsvAsset = tables;

  Dedu* dino = ActiveDino::dino();
  ASSERT_TRUE(dino->IsHatched());
  dino->CompleteHatch();  // its drops start now, one interval of energy at a time
  h.StepSeconds(1);
  const float energy = dino->energy();
  const DateTime stamp = *dino->data().energyTimer.dateTime;

  auto& engine = h.engine();
  engine.SetApplicationPaused(true);
  h.AdvanceClocks(3 * kEnergyInterval + 100);  // away: no frames run
  engine.SetApplicationPaused(false);
  h.Step(3);

  EXPECT_FLOAT_EQ(dino->energy(), energy - 3 * 2) << "three intervals passed while away";
  EXPECT_EQ(*dino->data().energyTimer.dateTime, stamp + TimeSpan::FromSeconds(3 * kEnergyInterval))
      << "the stamp moves by the whole intervals";
  const double sinceStamp = (ServerTime::Now() - *dino->data().energyTimer.dateTime).TotalSeconds();
  EXPECT_GT(sinceStamp, 100);
  EXPECT_LT(sinceStamp, 110);
  h.Stop();
}
