/*
 * Follows eggs through hatching and growth to show that the order of hatching, not the dino's id,
 * picks the level limits, and that the need maxima depend on age. The fixture hatches dino 0
 * before the start, so the next egg completed is the second. Tests then add experience or change
 * the tables and read the result from the dino.
 */
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {

// The first dino hatched, two eggs; levels and need rates, no inventory.
class Hatching : public PetWorld {
 protected:
  Hatching() : PetWorld({.species = true, .levels = true, .needs = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    engine::Random::InitState(11);
    NewGameDinos();
    Hatched(GameData::dinoData()[0]);
    manager = StartDinos();
  }
  // Gains enough experience for exactly one more level.
  static void NextLevel(Dedu* dino) { dino->AddExperience(dino->level() * 100.0f - dino->experience() + 1); }

  DinoManager* manager = nullptr;
};

}  // namespace

// The fixture's lists: teen {3, 4, 4}, adult {5, 6, 6}, egg unlock {2, 4, -1}.
TEST_F(Hatching, TheSecondDinoToHatchUsesTheSecondEntriesOfTheLevelLists) {
  Dedu* second = manager->GetDino(1);
  second->CompleteHatch();
  // The id counts the dinos hatched before and serves as the index into the level lists: entry 1
  // gives teen at 4, adult at 6 and the egg at 4.
  ASSERT_EQ(second->data().birthID, 1);

  struct Step {
    int level;
    DinoAge age;
    bool eggUnlocked;
  } steps[] = {{2, DinoAge::CHILD, false},
               {3, DinoAge::CHILD, false},  // the first dino's teen level does not apply
               {4, DinoAge::TEEN, true},
               {5, DinoAge::TEEN, true},
               {6, DinoAge::ADULT, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    // From level 1 with no experience this adds 101, then 200 - 101 + 1 = 100 for a total of 201.
    NextLevel(second);
    EXPECT_EQ(second->level(), s.level);
    EXPECT_EQ(second->dinoAge(), s.age);
    EXPECT_EQ(manager->GetDino(2)->CanHatch(), s.eggUnlocked) << "the only egg left";
  }
}

TEST_F(Hatching, AnEggReadsMaximaOfOneAndHatchingClampsItsStartValuesToTheChildMaxima) {
  // Lowered after the start and still effective below, so the maxima are not fixed at the start.
  // Three different values would expose mixed-up needs.
  tables->min_max_values.energy_max[0] = 80;
  tables->min_max_values.starvation_max[0] = 70;
  tables->min_max_values.hygiene_max[0] = 60;
  Dedu* egg = manager->GetDino(2);
  for (auto stat : {NeedStatType::ENERGY, NeedStatType::STARVATION, NeedStatType::HYGIENE, NeedStatType::MOOD}) {
    SCOPED_TRACE(static_cast<int>(stat));
    EXPECT_FLOAT_EQ(egg->MaxStatValue(stat), 1);
  }
  EXPECT_FLOAT_EQ(egg->energy(), 100) << "the record keeps its start values while it is an egg";

  egg->CompleteHatch();
  EXPECT_FLOAT_EQ(egg->energy(), 80);
  EXPECT_FLOAT_EQ(egg->starvation(), 70);
  EXPECT_FLOAT_EQ(egg->hygiene(), 60);
  EXPECT_FLOAT_EQ(egg->mood(), 0);
}
