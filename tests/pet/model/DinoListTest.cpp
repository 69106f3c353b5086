/*
 * Checks which dino is active after a start and when the stored selection is kept or replaced. The
 * tests shape the records and PlayerSettings first, then call StartDinos, which may choose an egg,
 * and most go on to InitActiveHero, which turns the stored id into the active dino. The last test
 * resumes the engine against a hand-moved clock to see which stretches of time cost energy.
 */
#include <gtest/gtest.h>

#include "foundation/PlayerSettings.h"
#include "platform/engine/Log.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {
// Records and need rates: the choice of the active dino and the resume after
// a pause read nothing else.
class DinoList : public PetWorld {
 protected:
  DinoList() : PetWorld({.species = true, .needs = true}) {}
};
}  // namespace

TEST_F(DinoList, FirstStartChoosesOneEggReadyToHatchAndMakesItActive) {
  NewGameDinos();
  DinoManager* m = StartDinos();
  int chosen = PlayerSettings::GetSelectedDino();
  // Any of the three eggs may be chosen, so the id is read back and the checks below are relative
  // to it.
  ASSERT_GE(chosen, 0);
  ASSERT_LT(chosen, 3);
  Dedu* egg = m->GetDino(chosen);
  EXPECT_TRUE(egg->CanHatch());
  EXPECT_TRUE(egg->IsHatched()) << "its hatch timer is now";
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    if (id != chosen) {
      EXPECT_FALSE(m->GetDino(id)->CanHatch());
    }
  }
  EXPECT_EQ(ActiveDino::ID(), -1) << "no dino is active before its start-up step";
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), chosen);
  EXPECT_EQ(m->GetDino(chosen)->gameObject().name(), "dino_" + std::to_string(chosen));
}

// A stored choice over three locked eggs: the launch that made it ended
// before the egg's flag was saved, or a damaged save was replaced by a new
// game. The choice runs again, keeping the stored egg when it exists.
class LockedEggs : public DinoList, public ::testing::WithParamInterface<int> {};

TEST_P(LockedEggs, AStoredChoiceOverThreeLockedEggsIsMadeHatchableAgain) {
  const int stored = GetParam();
  NewGameDinos();
  PlayerSettings::SetSelectedDino(stored);
  DinoManager* m = StartDinos();
  int hatchable = -1, count = 0;
  for (int id = 0; id < 3; ++id)
    if (m->GetDino(id)->CanHatch()) hatchable = id, ++count;
  // With several matches hatchable would hold just the last id, so the count is settled before it
  // is used.
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(m->GetDino(hatchable)->IsHatched()) << "its hatch timer is now";
  // For 2 the stored egg must win. For 7 there is no such dino, so any egg will do, as long as the
  // setting is rewritten to match it.
  if (m->DinoExists(stored)) {
    EXPECT_EQ(hatchable, stored);
  }
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), hatchable);
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), hatchable);
}

INSTANTIATE_TEST_SUITE_P(Stored, LockedEggs, ::testing::Values(2, 7), [](const auto& info) {
  // gtest refuses duplicate names, and everything but 2 gets the second one, so a further value
  // needs its own name here.
  return std::string(info.param == 2 ? "TheStoredEgg" : "AnIdFromAGameThatIsGone");
});

TEST_F(DinoList, ALaterStartWithAHatchableEggMakesNoNewChoice) {
  NewGameDinos();
  GameData::dinoData()[1].canHatch = true;  // the hatch is running or waits for the player
  PlayerSettings::SetSelectedDino(1);
  DinoManager* m = StartDinos();
  EXPECT_FALSE(m->GetDino(0)->CanHatch());
  EXPECT_FALSE(m->GetDino(2)->CanHatch());
  EXPECT_FALSE(GameData::dinoData()[1].hatchTimer.IsInitialized()) << "no new hatch timer";
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), 1);
}

TEST_F(DinoList, OnlyAHatchedDinoIsStoredAsTheSelection) {
  NewGameDinos();
  Hatched(GameData::dinoData()[1]);
  PlayerSettings::SetSelectedDino(0);
  DinoManager* m = StartDinos();
  int changes = 0;
  DinoManager::onActiveDinoChanged += [&] { ++changes; };
  // Dino 2 is still an egg: it becomes active and the event fires, but the stored 0 stays.
  m->ChangeActiveHero(2);
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), 0);
  EXPECT_EQ(ActiveDino::ID(), 2);
  m->ChangeActiveHero(1);
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(DinoList, AStoredDinoThatIsGoneFallsBackToTheFirstHatchedThenTheFirstEgg) {
  NewGameDinos();
  Hatched(GameData::dinoData()[2]);
  PlayerSettings::SetSelectedDino(9);
  DinoManager* m = StartDinos();
  engine::LogCapture log;
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), 2);
  EXPECT_TRUE(log.Contains("[Manager] The selected dino 9 does not exist; dino 2 is active"));

  GameData::dinoData()[2].dinoAge = DinoAge::EGG;
  // Stored again so that this run also begins with a missing id, whatever the first one left in
  // the settings.
  PlayerSettings::SetSelectedDino(9);
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), 0);
}

TEST_F(DinoList, OnlyResumesAfterTheFirstPauseCatchUp) {
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.energy = 90;
  StartDinos();
  auto& e = engine::Engine::Get();

  *now += TimeSpan::FromSeconds(1200);  // frames stood still: no drop was due in game time
  e.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(d.energy, 90) << "a resume before any pause does nothing";

  e.SetApplicationPaused(true);
  *now += TimeSpan::FromSeconds(600);
  e.SetApplicationPaused(false);
  // The ignored resume did not move the stamp, so its 1200 s count now: 1200 + 600 = 1800 s, three
  // drops of 2 at 600 s each, 90 - 6 = 84.
  EXPECT_FLOAT_EQ(d.energy, 84) << "1800 s since the stamp: three drops";
  e.SetApplicationPaused(false);
  // The catch-up moved the stamp, so the same 1800 s are not charged twice.
  EXPECT_FLOAT_EQ(d.energy, 84);
  *now += TimeSpan::FromSeconds(600);
  e.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(d.energy, 82) << "every later resume catches up too";
}
