#pragma once
// The saved record of one dino (its live model comes with the pet subsystem).
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "foundation/time/TimerData.h"
#include "platform/json/JsonRecord.h"

struct dino_tsv;

struct DinoData {
  int ID = 0;
  std::string name;
  std::string birthDate;
  int birthID = 0;
  std::vector<int> levelUpsToShow;
  int level = 1;
  float experience = 0;
  DinoAge dinoAge = DinoAge::EGG;
  DinoElement dinoElement = DinoElement::NEUTRAL;
  float energy = 100;
  float starvation = 100;
  float hygiene = 100;
  float mood = 0;
  float weight = 0;
  float height = 0;
  std::vector<int> equippedItems{-1, -1, -1, -1};
  std::vector<int> equippedBattleItems{-1, -1, -1, -1};
  std::vector<int> equippedEmotes{0, 6, 12};
  TimerData energyTimer;
  TimerData starvationTimer;
  TimerData hygieneTimer;
  TimerData moodTimer;
  TimerData autoRegenTimer;
  TimerData wcTimer;
  bool canHatch = false;
  TimerData hatchTimer;
  bool autoregenActive = false;
  bool autoregenUnlocked = false;

  DinoData() = default;
  // A new egg of the species row.
  explicit DinoData(const dino_tsv& row);

  // Indexed by slot: a bad entry in a save empties its slot and leaves the others where they are.
  static constexpr std::string_view jsonSlotLists[] = {"equippedItems", "equippedBattleItems", "equippedEmotes"};

  PET_JSON(ID, name, birthDate, birthID, levelUpsToShow, level, experience, dinoAge, dinoElement, energy, starvation,
           hygiene, mood, weight, height, equippedItems, equippedBattleItems, equippedEmotes, energyTimer,
           starvationTimer, hygieneTimer, moodTimer, autoRegenTimer, wcTimer, canHatch, hatchTimer, autoregenActive,
           autoregenUnlocked)
};
