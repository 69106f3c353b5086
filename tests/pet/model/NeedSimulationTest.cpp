#include <gtest/gtest.h>

#include <cstdint>

#include "pet/model/NeedCatchUp.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {

TimerData Stamp(DateTime at) {
  TimerData t;
  t.SetDateTime(at);
  return t;
}

struct Counting {
  const char* name;
  int64_t stampOffsetTicks;  // now minus stamp
  int interval;
  int64_t intervals;
  int64_t remainder;
};

// A world with dino records and need rates only: the simulation reads no
// levels and no inventory.
class NeedSimulation : public PetWorld {
 protected:
  NeedSimulation() : PetWorld({.species = true, .needs = true}) {}
};

}  // namespace

TEST(CatchUpArithmetic, WholeIntervalsAndRemainder) {
  const DateTime now = DateTime::FromCivil(2024, 3, 1, 12, 0, 0);
  const int64_t s = TimeSpan::kTicksPerSecond;
  const Counting cases[] = {
      {"no time", 0, 600, 0, 0},
      {"a fraction of a second", s / 2, 600, 0, 0},
      {"a fraction of an interval", 250 * s, 600, 0, 250},
      {"many intervals", 6300 * s + s / 3, 600, 10, 300},
      {"backwards clock", -5000 * s, 600, 0, 0},
      // A stamp from the year 1 is 2023 years away: only 64-bit seconds hold it.
      {"year-one stamp", now.ticks, 600, now.ticks / s / 600, (now.ticks / s) % 600},
      {"no interval", 6300 * s, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r =
        pet::CatchUpIntervals(pet::WholeSecondsSince(Stamp(DateTime{now.ticks - c.stampOffsetTicks}), now), c.interval);
    EXPECT_EQ(r.intervals, c.intervals);
    EXPECT_EQ(r.remainder, c.remainder);
  }
  EXPECT_EQ(pet::WholeSecondsSince(TimerData{}, now), 0) << "an unset stamp counts as no time";
  EXPECT_TRUE(pet::StampAhead(Stamp(now + TimeSpan::FromSeconds(1)), now));
  EXPECT_FALSE(pet::StampAhead(Stamp(now), now));
  EXPECT_FALSE(pet::StampAhead(TimerData{}, now));
}

// The catch-up of one need through the real component: the need, the stamp it
// leaves, and when the next drop comes.
struct EnergyCase {
  const char* name;
  std::optional<int64_t> closedSeconds;  // none: the timer was never set
  float energyBefore;
  float energyAfter;
  int64_t stampBehindNow;
  double nextDropIn;
};

void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name; }

class EnergyCatchUp : public NeedSimulation, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyCatchUp, DropsWholeIntervalsStampsAndReschedules) {
  const EnergyCase& c = GetParam();
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.energy = c.energyBefore;
  if (c.closedSeconds) d.energyTimer.SetDateTime(*now - TimeSpan::FromSeconds(static_cast<double>(*c.closedSeconds)));
  StartDinos();

  EXPECT_FLOAT_EQ(d.energy, c.energyAfter);
  EXPECT_EQ(d.energyTimer.text(), (*now - TimeSpan::FromSeconds(static_cast<double>(c.stampBehindNow))).ToString());
  Run(c.nextDropIn - 0.5);
  EXPECT_FLOAT_EQ(d.energy, c.energyAfter) << "no drop before the interval is over";
  Run(1.0);
  EXPECT_FLOAT_EQ(d.energy, std::max(0.0f, c.energyAfter - 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnergyCatchUp,
                         ::testing::Values(EnergyCase{"NoTimePassed", 0, 50, 50, 0, 600},
                                           EnergyCase{"FractionOfAnInterval", 250, 50, 50, 250, 350},
                                           EnergyCase{"ManyIntervals", 6300, 50, 30, 300, 300},
                                           EnergyCase{"DownToTheFloor", 600 * 1000 + 10, 50, 0, 10, 590},
                                           // The stamp stays ahead and nothing drops until the
                                           // clock passes it; the drop looks again each interval.
                                           EnergyCase{"ClockBehindTheStamp", -5000, 50, 50, -5000, 5400},
                                           EnergyCase{"NeverStamped", std::nullopt, 50, 50, 0, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NeedSimulation, CatchUpWithAutoCareOffTakesEveryNeedToTheFloor) {
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.starvation = 80;
  d.hygiene = 80;
  d.mood = 80;
  auto longAgo = *now - TimeSpan::FromDays(30);
  d.starvationTimer.SetDateTime(longAgo);
  d.hygieneTimer.SetDateTime(longAgo);
  d.moodTimer.SetDateTime(longAgo);
  tables->auto_regen[0].auto_regen_cap = 30;  // the floor of timed drops, not of the catch-up
  StartDinos();
  EXPECT_EQ(d.starvation, 0);
  EXPECT_EQ(d.hygiene, 0);
  EXPECT_EQ(d.mood, 0);
}

TEST_F(NeedSimulation, AutoCareCatchUpFillsToTheCapAndStepsOnTheMinute) {
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.autoregenActive = d.autoregenUnlocked = true;
  d.starvation = 20;
  d.hygiene = 80;  // above the cap: left alone, then timed drops bring it down to the cap
  d.mood = 0;
  d.autoRegenTimer.SetDateTime(*now - TimeSpan::FromSeconds(150));
  d.hygieneTimer.SetDateTime(*now - TimeSpan::FromDays(3));
  StartDinos();

  EXPECT_FLOAT_EQ(d.starvation, 40);
  EXPECT_FLOAT_EQ(d.mood, 20);
  EXPECT_FLOAT_EQ(d.hygiene, 80) << "no catch-up drops while auto-care is on";
  EXPECT_EQ(d.autoRegenTimer.text(), (*now - TimeSpan::FromSeconds(30)).ToString());
  EXPECT_EQ(d.hygieneTimer.text(), now->ToString()) << "the drops restart from now";

  Run(29.5);
  EXPECT_FLOAT_EQ(d.starvation, 40);
  Run(1.0);
  EXPECT_FLOAT_EQ(d.starvation, 50);
  Run(120);
  EXPECT_FLOAT_EQ(d.starvation, 50) << "auto-care stops at its cap";

  Run(900 * 20);
  EXPECT_FLOAT_EQ(d.hygiene, 50) << "timed drops stop at the cap";
}

TEST_F(NeedSimulation, TwoResumesCreditTheAbsenceOnce) {
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.energy = 90;
  d.energyTimer.SetDateTime(*now - TimeSpan::FromSeconds(6300));
  DinoManager* m = StartDinos();
  Dedu* dino = m->GetDino(0);
  EXPECT_FLOAT_EQ(d.energy, 70);
  dino->idle()->ResumeIdle();
  dino->idle()->ResumeIdle();
  EXPECT_FLOAT_EQ(d.energy, 70);
  EXPECT_EQ(d.energyTimer.text(), (*now - TimeSpan::FromSeconds(300)).ToString());
}

// The device clock goes back a day while the game runs, then returns. The
// day up to the stamps was charged already: timed drops, auto-care steps and
// a feed while the clock is behind leave the stamps where they are, so the
// return charges only the time since them.
TEST_F(NeedSimulation, AClockMovedBackChargesNothingTwice) {
  NewGameDinos();
  DinoData& cared = Hatched(GameData::dinoData()[0]);
  DinoData& plain = Hatched(GameData::dinoData()[1]);
  cared.autoregenActive = cared.autoregenUnlocked = true;
  for (DinoData* d : {&cared, &plain}) {
    d->energy = 90;
    d->starvation = 10;
    d->hygiene = 80;
    d->mood = 0;
  }
  DinoManager* m = StartDinos();
  m->ChangeActiveHero(1);
  const DateTime stamped = *now;
  auto name = [&](const DinoData* d) { return d == &cared ? "auto-care on" : "auto-care off"; };
  for (DinoData* d : {&cared, &plain}) {
    SCOPED_TRACE(name(d));
    ASSERT_EQ(d->energyTimer.text(), stamped.ToString());
  }

  *now = *now - TimeSpan::FromDays(1);
  Run(1300);                      // two energy intervals, twenty auto-care minutes
  ActiveDino::AddStarvation(20);  // a feed while the clock is behind
  for (DinoData* d : {&cared, &plain}) {
    SCOPED_TRACE(name(d));
    EXPECT_FLOAT_EQ(d->energy, 90) << "no drop before the clock passes the stamp";
    EXPECT_FLOAT_EQ(d->hygiene, 80);
    EXPECT_EQ(d->energyTimer.text(), stamped.ToString());
    EXPECT_EQ(d->starvationTimer.text(), stamped.ToString()) << "neither a drop nor the feed moves it back";
  }
  EXPECT_FLOAT_EQ(cared.starvation, 10) << "no care before the clock passes the stamp";
  EXPECT_EQ(cared.autoRegenTimer.text(), stamped.ToString());
  EXPECT_FLOAT_EQ(plain.starvation, 30);

  // The clock returns, two minutes after the stamps.
  *now = stamped + TimeSpan::FromSeconds(120);
  for (Dedu* dino : m->dinoList()) dino->idle()->ResumeIdle();
  for (DinoData* d : {&cared, &plain}) {
    SCOPED_TRACE(name(d));
    EXPECT_FLOAT_EQ(d->energy, 90) << "the day is not charged again";
  }
  EXPECT_FLOAT_EQ(plain.starvation, 30) << "the feed is not charged again";
  EXPECT_FLOAT_EQ(cared.starvation, 30) << "two minutes of auto-care, not a day";
  EXPECT_FLOAT_EQ(cared.mood, 20);
  EXPECT_EQ(cared.autoRegenTimer.text(), now->ToString());
  Run(600);
  EXPECT_FLOAT_EQ(plain.energy, 88) << "drops go on from the stamp";
}

TEST_F(NeedSimulation, NothingIsCountedOrStampedBeforeTheClockHasItsFirstReading) {
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.energy = 90;
  d.starvation = 90;
  d.energyTimer.SetDateTime(*now - TimeSpan::FromSeconds(1200));
  const std::string stamp = d.energyTimer.text();
  const DateTime reading = *now;
  now.reset();  // the clock reads the minimum date until its first reply
  DinoManager* m = StartDinos();
  DinoIdle* idle = m->GetDino(0)->idle();

  Run(5);
  EXPECT_TRUE(idle->IsWaitingForClock());
  EXPECT_FLOAT_EQ(d.energy, 90);
  EXPECT_EQ(d.energyTimer.text(), stamp);
  EXPECT_EQ(d.starvationTimer.text(), "");
  EXPECT_FALSE(idle->IsInvoking());
  idle->RestartStarvationDrop();
  EXPECT_EQ(d.starvationTimer.text(), "") << "a care action stamps nothing either";

  now = reading;
  Run(0.25);
  EXPECT_FALSE(idle->IsWaitingForClock());
  EXPECT_FLOAT_EQ(d.energy, 86);
  EXPECT_EQ(d.energyTimer.text(), reading.ToString());
  EXPECT_EQ(d.starvationTimer.text(), reading.ToString());
}

TEST_F(NeedSimulation, EggsRunNoSimulation) {
  NewGameDinos();
  DinoManager* m = StartDinos();
  Run(2000);
  const DinoData& egg = GameData::dinoData()[1];
  EXPECT_EQ(egg.energy, 100);
  EXPECT_EQ(egg.energyTimer.text(), "");
  EXPECT_FALSE(m->GetDino(1)->idle()->IsInvoking());
  // The toilet works on an active egg and restarts its hygiene drop; that drop
  // compares with the auto-care row the simulation has had from the start.
  ASSERT_NE(m->GetDino(1)->idle()->autoRegenTSV(), nullptr);
  m->GetDino(1)->idle()->RestartHygieneDrop();
  Run(901);
  EXPECT_EQ(GameData::dinoData()[1].hygiene, 1) << "the drop lands inside the egg's maximum of 1";
  EXPECT_EQ(GameData::dinoData()[1].energyTimer.text(), "") << "the other drops stay unset";
}

TEST_F(NeedSimulation, MinigameDrainRunsOncePerRealSecondAndStops) {
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.energy = 50;
  d.mood = 10;
  DinoManager* m = StartDinos();
  DinoIdle* idle = m->GetDino(0)->idle();
  engine::Time::SetTimeScale(0);  // a paused minigame: the drain runs on real time
  idle->StartMinigameIdle();
  idle->StartMinigameIdle();
  Run(3.1, 0.1);
  EXPECT_FLOAT_EQ(d.energy, 47);
  EXPECT_FLOAT_EQ(d.mood, 16);
  idle->StopMinigameIdle();
  Run(3, 0.1);
  EXPECT_FLOAT_EQ(d.energy, 47);
}

TEST_F(NeedSimulation, SwitchingAutoCareOnTwiceKeepsOneStepAMinute) {
  NewGameDinos();
  Hatched(GameData::dinoData()[0]);
  DinoManager* manager = StartDinos();
  manager->ChangeActiveHero(0);
  DinoData& d = GameData::dinoData()[0];
  d.autoregenUnlocked = true;
  d.starvation = 0;
  ActiveDino::SetAutoregenActive(true);
  ActiveDino::RestartAutoRegen();
  ActiveDino::RestartAutoRegen();
  EXPECT_FLOAT_EQ(d.starvation, 20) << "each switch runs one step at once";
  Run(60.5);
  EXPECT_FLOAT_EQ(d.starvation, 30) << "one step a minute, not one per switch";

  ActiveDino::SetAutoregenActive(false);
  ActiveDino::RestartAutoRegen();
  Run(120);
  EXPECT_FLOAT_EQ(d.starvation, 30) << "switched off: no further steps";
}
