/*
 * Checks how the dino manager picks, stores and restores the active dino, and how needs catch up
 * when the application resumes. Each test fills the save records and the stored selection first,
 * because Init and InitActiveHero act on what they find there. Init may choose an egg, but a dino
 * becomes active in the separate InitActiveHero step.
 */
#include <gtest/gtest.h>

#include "foundation/PlayerSettings.h"
#include "platform/engine/Log.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

TEST_F(PetWorld, FirstStartChoosesOneEggReadyToHatchAndMakesItActive) {
  NewGameDinos();
  StartInventory();
  DinoManager* m = StartDinos();
  int chosen = PlayerSettings::GetSelectedDino();
  ASSERT_GE(chosen, 0);
  ASSERT_LT(chosen, 3);
  Dedu* egg = m->GetDino(chosen);
  EXPECT_TRUE(egg->CanHatch());
  EXPECT_TRUE(egg->IsHatched()) << "its hatch timer is now";
  for (int id = 0; id < 3; ++id) {
    if (id != chosen) {
      EXPECT_FALSE(m->GetDino(id)->CanHatch());
    }
  }
  EXPECT_EQ(ActiveDino::ID(), -1) << "no dino is active before its start-up step";
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), chosen);
  EXPECT_EQ(m->GetDino(chosen)->gameObject().name(), "dino_" + std::to_string(chosen));
}

TEST_F(PetWorld, ALaterStartKeepsTheStoredChoice) {
  NewGameDinos();
  PlayerSettings::SetSelectedDino(2);
  StartInventory();
  DinoManager* m = StartDinos();
  for (int id = 0; id < 3; ++id) EXPECT_FALSE(m->GetDino(id)->CanHatch());
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), 2);
}

TEST_F(PetWorld, OnlyAHatchedDinoIsStoredAsTheSelection) {
  NewGameDinos();
  Hatched(GameData::dinoData()[1]);
  PlayerSettings::SetSelectedDino(0);
  StartInventory();
  DinoManager* m = StartDinos();
  int changes = 0;
  // Counts switches, not stored selections: changing to egg 2 raises the event although the stored
  // id stays 0, so two changes are expected.
  DinoManager::onActiveDinoChanged += [&] { ++changes; };
  m->ChangeActiveHero(2);
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), 0);
  EXPECT_EQ(ActiveDino::ID(), 2);
  m->ChangeActiveHero(1);
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(PetWorld, AStoredDinoThatIsGoneFallsBackToTheFirstHatchedThenTheFirstEgg) {
  NewGameDinos();
  Hatched(GameData::dinoData()[2]);
  PlayerSettings::SetSelectedDino(9);
  StartInventory();
  DinoManager* m = StartDinos();
  engine::LogCapture log;
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), 2);
  EXPECT_TRUE(log.Contains("[Dinos] The selected dino 9 does not exist; dino 2 is active"));

  // With no hatched dino left, the same missing id now leads to the first egg, 0. The selection is
  // set to 9 again so that the second call also starts from a missing dino.
  GameData::dinoData()[2].dinoAge = DinoAge::EGG;
  PlayerSettings::SetSelectedDino(9);
  m->InitActiveHero();
  EXPECT_EQ(ActiveDino::ID(), 0);
}

TEST_F(PetWorld, OnlyResumesAfterTheFirstPauseCatchUp) {
  NewGameDinos();
  DinoData& d = Hatched(GameData::dinoData()[0]);
  d.energy = 90;
  StartInventory();
  StartDinos();
  auto& e = engine::Engine::Get();

  *now += TimeSpan::FromSeconds(1200);  // frames stood still: no drop was due in game time
  // This resume is ignored but does not move the time stamp, so its 1200 s still count at the next
  // one: 1200 + 600 = 1800 s, three intervals of 600 s at -2 each, 90 to 84.
  e.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(d.energy, 90) << "a resume before any pause does nothing";

  e.SetApplicationPaused(true);
  *now += TimeSpan::FromSeconds(600);
  e.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(d.energy, 84) << "1800 s since the stamp: three drops";
  // The clock has not moved since the last catch-up, so nothing is due and no drop is charged
  // twice.
  e.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(d.energy, 84);
  *now += TimeSpan::FromSeconds(600);
  e.SetApplicationPaused(false);
  EXPECT_FLOAT_EQ(d.energy, 82) << "every later resume catches up too";
}
