/*
 * Checks how a dino's record changes through experience, needs, hatching and gear, and which hooks
 * and events report it. The fixture makes dino 0 a hatched, active dino, leaves 1 and 2 as eggs
 * and records the level, teen, adult and popup hooks. Tests call a Dedu directly or go through
 * ActiveDino, which acts on the active one, and then read the record or the recorded calls.
 * Expected time stamps come from the fixture's now.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Helper.h"
#include "platform/engine/Random.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {
// Both ends count as inside. The range needs two entries, the lower first.
bool Within(float v, const std::vector<float>& range) { return v >= range[0] && v <= range[1]; }
}  // namespace

// The first dino hatched and active, two eggs; levels and need rates. The
// battle stats add the inventory, whose items fill the battle slots.
class DinoModel : public PetWorld {
 protected:
  explicit DinoModel(TableSet set = {.species = true, .levels = true, .needs = true}) : PetWorld(set) {}
  void SetUp() override {
    PetWorld::SetUp();
    // Growth is drawn at random; a fixed seed makes a failing run repeatable, while the tests
    // still check ranges rather than exact draws.
    engine::Random::InitState(7);
    NewGameDinos();
    for (auto& d : GameData::dinoData()) Hatched(d);
    // Only the age goes back, so the two eggs keep the other values that Hatched gave them.
    GameData::dinoData()[1].dinoAge = DinoAge::EGG;
    GameData::dinoData()[2].dinoAge = DinoAge::EGG;
    if (uses.inventory) StartInventory();
    manager = StartDinos();
    manager->ChangeActiveHero(0);
    dino = manager->GetDino(0);
    // Set after the start and the activation, so that the lists and counters hold only what the
    // test itself causes.
    pet::Hooks().level_up_dino = [this](int level) { levelUps.push_back(level); };
    pet::Hooks().happyBirthday = [this] { ++teens; };
    pet::Hooks().readyToFight = [this] { ++adults; };
    pet::Hooks().showDinoLevelUpPopups = [this] { ++popups; };
  }
  DinoManager* manager = nullptr;
  Dedu* dino = nullptr;
  std::vector<int> levelUps;
  int teens = 0, adults = 0, popups = 0;
};

class DinoBattleStats : public DinoModel {
 protected:
  DinoBattleStats() : DinoModel({.species = true, .levels = true, .needs = true, .inventory = true}) {}
};

TEST_F(DinoModel, LevelsGrowFromChildToTeenToAdultAtTheConstantsLevels) {
  const dino_tsv& row = tables->dinos[0];
  DinoData& d = dino->data();
  d.weight = 6;
  d.height = 0.5f;
  // One level per gain; the teen level (3) and the adult level (5) for the first hatched dino.
  dino->AddExperience(150);
  // Experience is a running total, and level n ends at n * 100: 150 passes 100 here, and the later
  // totals 250, 350 and 450 pass 200, 300 and 400.
  EXPECT_EQ(d.level, 2);
  EXPECT_EQ(d.dinoAge, DinoAge::CHILD);
  EXPECT_GE(d.weight, 6 + row.weight_level_add[0]);
  EXPECT_LE(d.weight, 6 + row.weight_level_add[1]);

  dino->AddExperience(100);
  EXPECT_EQ(d.level, 3);
  EXPECT_EQ(d.dinoAge, DinoAge::TEEN);
  EXPECT_TRUE(Within(d.weight, row.weight_teen)) << "the teen draw replaces the level's growth";
  EXPECT_TRUE(Within(d.height, row.height_teen));
  EXPECT_EQ(teens, 1);
  // The maxima follow the age, so becoming a teen is enough to change this one.
  EXPECT_FLOAT_EQ(dino->energy_max(), 150);

  // Two calls, because a single gain raises one level at most.
  dino->AddExperience(100);
  dino->AddExperience(100);
  EXPECT_EQ(d.level, 5);
  EXPECT_EQ(d.dinoAge, DinoAge::ADULT);
  EXPECT_TRUE(Within(d.weight, row.weight_adult));
  EXPECT_EQ(adults, 1);
  EXPECT_EQ(levelUps, (std::vector<int>{2, 3, 4, 5}));
  // The popup hook of the fixture only counts, so nothing empties this list and all four levels
  // are still waiting in it.
  EXPECT_EQ(d.levelUpsToShow, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(popups, 4);
}

TEST_F(DinoModel, AGainPastTwoThresholdsRaisesOneLevelAndTheNextGainTheNext) {
  dino->AddExperience(350);
  EXPECT_EQ(dino->level(), 2);
  // 350 was already past the 200 that ends level 2. The tiny gain is needed only because levels
  // are checked when experience is added.
  dino->AddExperience(0.01f);
  EXPECT_EQ(dino->level(), 3);
}

TEST_F(DinoModel, LastLevelKeepsCountingExperience) {
  dino->data().level = 10;
  // The level was written straight into the record, so the dino is initialised from it again
  // before the gain.
  dino->Init(dino->data());
  dino->AddExperience(5000);
  // 5000 is far beyond 10 * 100, so a missing stop at the last level would show here.
  EXPECT_EQ(dino->level(), 10);
  EXPECT_FLOAT_EQ(dino->experience(), 5000);
}

TEST_F(DinoModel, AnEggKeepsItsExperienceWithoutLevelsAndUsesItAfterHatching) {
  Dedu* egg = manager->GetDino(1);
  egg->AddExperience(1000);
  EXPECT_EQ(egg->level(), 1);
  EXPECT_EQ(egg->dinoAge(), DinoAge::EGG);
  EXPECT_FLOAT_EQ(egg->experience(), 1000);
  EXPECT_TRUE(levelUps.empty());

  // Hatching does not spend the stored 1000 by itself: the level stays 1 until the next gain,
  // which then raises it by one step, not by all the levels the total would cover.
  egg->CompleteHatch();
  EXPECT_EQ(egg->dinoAge(), DinoAge::CHILD);
  EXPECT_EQ(egg->data().birthID, 1) << "one dino had hatched before";
  egg->AddExperience(1);
  EXPECT_EQ(egg->level(), 2);
}

TEST_F(DinoModel, HatchingMakesAChildAndStartsItsSimulationNow) {
  Dedu* egg = manager->GetDino(1);
  egg->UnlockHatch();
  egg->StartHatch();
  EXPECT_TRUE(egg->IsHatching());
  // The hatch has begun but its timer is still running. IsHatched follows the timer, so it turns
  // true below before CompleteHatch has made the egg a child.
  EXPECT_FALSE(egg->IsHatched());
  *now += TimeSpan::FromHours(4);
  EXPECT_TRUE(egg->IsHatched());
  egg->CompleteHatch();
  const DinoData& d = egg->data();
  EXPECT_FALSE(d.canHatch);
  EXPECT_EQ(d.hatchTimer.text(), "");
  EXPECT_EQ(d.birthDate, now->ToString());
  EXPECT_EQ(d.level, 1);
  EXPECT_TRUE(Within(d.weight, tables->dinos[1].weight_child));
  // The stamp is the moment of hatching; an older one would let a catch-up charge the hours spent
  // as an egg.
  EXPECT_EQ(d.energyTimer.text(), now->ToString());
  EXPECT_FLOAT_EQ(d.mood, 0);
  EXPECT_FLOAT_EQ(d.energy, 100);
}

TEST_F(DinoModel, ReachingTheEggLevelUnlocksOneRemainingEgg) {
  dino->AddExperience(150);  // level 2 is the egg level of the first hatched dino
  int unlocked = 0;
  // Either egg may be the one unlocked, so the sum is checked: 0 and 2 both fail.
  for (int id : {1, 2}) unlocked += manager->GetDino(id)->CanHatch() ? 1 : 0;
  EXPECT_EQ(unlocked, 1);
}

TEST_F(DinoModel, PairedEventsOnlyForTheActiveDinoWithTheRequestedAmount) {
  std::vector<std::string> seen;
  ActiveDino::onEnergyValueChanged_ += [&] { seen.push_back("energy_"); };
  ActiveDino::onEnergyValueChanged += [&](float v) { seen.push_back(fmt::format("energy {}", v)); };
  ActiveDino::onStarvationValueChanged_ += [&] { seen.push_back("starvation_"); };
  ActiveDino::onStarvationValueChanged += [&](float v) { seen.push_back(fmt::format("starvation {}", v)); };
  ActiveDino::onHygieneValueChanged_ += [&] { seen.push_back("hygiene_"); };
  ActiveDino::onHygieneValueChanged += [&](float v) { seen.push_back(fmt::format("hygiene {}", v)); };
  ActiveDino::onMoodValueChanged_ += [&] { seen.push_back("mood_"); };
  ActiveDino::onExperienceValueChanged_ += [&] { seen.push_back("experience_"); };

  // At 0 the loss cannot change the value, which shows that the event carries the requested -5 and
  // not the difference. Likewise the 500 is reported in full although starvation stops at 100.
  dino->data().energy = 0;
  dino->AddEnergy(-5);
  dino->AddStarvation(500);
  dino->AddHygiene(-1);
  dino->AddMood(3);
  dino->AddExperience(1);
  // For each need the event without an argument comes first, then the one with the amount.
  EXPECT_EQ(seen, (std::vector<std::string>{"energy_", "energy -5", "starvation_", "starvation 500", "hygiene_",
                                            "hygiene -1", "mood_", "experience_"}));
  EXPECT_FLOAT_EQ(dino->energy(), 0);
  EXPECT_FLOAT_EQ(dino->starvation(), 100);

  seen.clear();
  Dedu* other = manager->GetDino(1);
  // This egg is not the active dino: its record is still changed and clamped, but no event goes
  // out.
  other->AddEnergy(-5);
  other->AddStarvation(5);
  EXPECT_TRUE(seen.empty());
  EXPECT_FLOAT_EQ(other->energy(), 1) << "the record changes all the same, inside the egg maximum of 1";
}

TEST_F(DinoModel, FacadeRestartsDropsOnlyForTheCareDirection) {
  DinoData& d = dino->data();
  // Moves the clock away from the stamps set at the start, so that a restarted drop can be told
  // from an untouched one.
  Run(300);
  const std::string energyStamp = d.energyTimer.text();
  ActiveDino::AddEnergy(20);
  EXPECT_EQ(d.energyTimer.text(), energyStamp) << "a gain of energy leaves its drop where it was";
  ActiveDino::AddEnergy(-1);
  EXPECT_EQ(d.energyTimer.text(), now->ToString());
  // The direction is the reverse of energy: here a gain restarts the drop, there a loss does.
  ActiveDino::AddStarvation(20);
  EXPECT_EQ(d.starvationTimer.text(), now->ToString());
}

TEST_F(DinoModel, WellnessCountsGoodNeeds) {
  DinoData& d = dino->data();
  // statBonus counts the good needs, and the wellness values are half of it rounded down: 4 gives
  // 2, 3 gives 1, 1 gives 0. Mood is good from 70 on. The penalty applies below an energy of 20,
  // not at 20.
  struct Case {
    const char* name;
    float energy, starvation, hygiene, mood;
    int statBonus, wellness;
    bool penalty;
  } cases[] = {{"all four good", 100, 100, 100, 70, 4, 2, false},
               {"mood just short", 100, 100, 100, 69, 3, 1, false},
               {"one good, energy low", 10, 100, 50, 50, 1, 0, true},
               {"energy at the penalty line", 20, 0, 0, 0, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.energy = c.energy;
    d.starvation = c.starvation;
    d.hygiene = c.hygiene;
    d.mood = c.mood;
    EXPECT_EQ(dino->statBonus(), c.statBonus);
    EXPECT_EQ(dino->wellnessBonus(), c.wellness);
    EXPECT_EQ(dino->energyPenalty(), c.penalty);
  }
}

TEST_F(DinoBattleStats, FollowLevelAndBattleSlots) {
  EquipmentManager* inventory = EquipmentManager::Instance();
  EXPECT_FLOAT_EQ(dino->gearscore(), 50);
  EXPECT_FLOAT_EQ(dino->health(), 100 * 1.02f);
  ActiveDino::EquipBattleItem(inventory->GetItem(0));
  ActiveDino::EquipBattleItem(inventory->GetItem(3));
  EXPECT_FLOAT_EQ(dino->gearscore(), 50 + 10 + 13);
  // Gear is added after the level factor: 100 * 1.02 + 10 = 112, whereas scaling the sum would
  // give 112.2.
  EXPECT_FLOAT_EQ(dino->health(), 102 + 10);
  EXPECT_FLOAT_EQ(dino->strength(), 20 * 1.01f + 4);
  ActiveDino::UnequipBattleItem(ItemType::FEET);
  EXPECT_FLOAT_EQ(dino->gearscore(), 60);
  EXPECT_FLOAT_EQ(dino->strength(), 20 * 1.01f + 2);
  // Item id 0 is a real item in the first slot, so an empty slot has to be -1.
  EXPECT_EQ(dino->data().equippedBattleItems, (std::vector<int>{0, -1, -1, -1}));
}

TEST(DinoTexts, AgeText) {
  Helper::SetTextSource([](std::string_view id) {
    return id == "timer_days_short" ? "d" : id == "timer_months_short" ? "m" : "y";
  });
  // A month is 30 days and a year 365, and parts that are zero are left out: 410 days are 1 year
  // and 45 days, so 1 month and 15 days remain, while 733 days skip the month.
  EXPECT_EQ(Dedu::AgeText(1), "1 d");
  EXPECT_EQ(Dedu::AgeText(29), "29 d");
  EXPECT_EQ(Dedu::AgeText(30), "1 m");
  EXPECT_EQ(Dedu::AgeText(45), "1 m  15 d");
  EXPECT_EQ(Dedu::AgeText(365), "1 y");
  EXPECT_EQ(Dedu::AgeText(365 + 45), "1 y  1 m  15 d");
  EXPECT_EQ(Dedu::AgeText(730 + 3), "2 y  3 d");
}

TEST_F(DinoModel, BirthAndAgeTextsReadTheHatchingDay) {
  Helper::SetTextSource([](std::string_view id) { return id == "timer_days_short" ? "d" : "m"; });
  dino->data().birthDate = "03/01/2024 08:30:00";
  // The stored text and the shown one have their first two parts swapped, and the time of day is
  // dropped.
  EXPECT_EQ(dino->GetDinoBirthString(), "01/03/2024");
  EXPECT_EQ(dino->GetDinoAgeString(), "1 d") << "hatched today";
  *now += TimeSpan::FromDays(29);
  // The hatching day counts as day 1, so 29 days later is day 30, the first that reads as a month.
  EXPECT_EQ(dino->GetDinoAgeString(), "1 m");
}
