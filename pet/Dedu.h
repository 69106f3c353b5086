#pragma once
// The live model of one dino: binds its saved record to its species row and
// level row, changes the needs within their bounds and announces changes of
// the active dino, turns experience into levels, age stages and growth, runs
// the egg's hatching timer and computes the stats the minigames read.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "foundation/time/DateTime.h"
#include "foundation/records/DinoData.h"
#include "pet/Item.h"
#include "pet/PetEnums.h"
#include "platform/engine/Component.h"

struct dino_tsv;
struct dino_level_tsv;
class DinoIdle;

class Dedu : public engine::Component {
 public:
  // Binds the record (it must outlive the model: the save record's own entry),
  // resolves the equipped slots and starts the need simulation.
  void Init(DinoData& heroData);

  DinoData& data() const { return *_dinoData; }
  DinoIdle* idle() const;
  int ID() const { return _dinoData->ID; }
  const std::string& dinoName() const { return _dinoData->name; }
  DinoType dinoType() const;
  DinoElement dinoElement() const;
  DinoAge dinoAge() const { return _dinoData->dinoAge; }
  int level() const { return _dinoData->level; }
  float experience() const { return _dinoData->experience; }
  const dino_level_tsv* experienceTSV() const { return _experienceTSV; }
  const dino_tsv* dinoTSV() const { return _dinoTSV; }
  const std::array<std::shared_ptr<PetCore::Item>, 4>& equippedItems() const { return _equippedItems; }
  const std::array<std::shared_ptr<PetCore::Item>, 4>& equippedBattleItems() const { return _equippedBattleItems; }
  const std::array<std::shared_ptr<PetCore::Emote>, 3>& equippedEmotes() const { return _equippedEmotes; }
  std::array<std::shared_ptr<PetCore::Item>, 4>& equippedItemSlots() { return _equippedItems; }
  std::array<std::shared_ptr<PetCore::Item>, 4>& equippedBattleItemSlots() { return _equippedBattleItems; }
  std::array<std::shared_ptr<PetCore::Emote>, 3>& equippedEmoteSlots() { return _equippedEmotes; }

  float energy() const { return _dinoData->energy; }
  float starvation() const { return _dinoData->starvation; }
  float hygiene() const { return _dinoData->hygiene; }
  float mood() const { return _dinoData->mood; }
  float energy_max() const;
  float starvation_max() const;
  float hygiene_max() const;
  float mood_max() const;

  int statBonus() const;
  int wellnessBonus() const;
  bool energyPenalty() const;
  float gearscore() const;
  float base_health() const;
  float health() const;
  float base_strength() const;
  float strength() const;

  // Clamped need changes; the active dino's change events carry `value`.
  void AddEnergy(float value);
  void AddStarvation(float value);
  void AddHygiene(float value);
  void AddMood(float value);
  void AddExperience(float value);

  std::shared_ptr<PetCore::Emote> GetEquippedEmote(EmoteType emoteType) const;
  float StatValue(NeedStatType statType) const;
  float MaxStatValue(NeedStatType statType) const;

  // Hatching.
  bool CanHatch() const { return _dinoData->canHatch; }
  bool IsHatching() const;
  bool IsHatched() const;
  void UnlockHatch() { _dinoData->canHatch = true; }
  void StartHatch();
  TimeSpan HatchingTimeLeft() const;
  void CompleteHatch();

  void SetEquippedItems();
  void SetEquippedEmotes();
  void UpdateItemsBonusStats();

  std::string GetDinoBirthString() const;
  std::string GetDinoAgeString() const;
  // The age text for n days counted from the day of hatching (n >= 1).
  static std::string AgeText(int64_t n);

  // Whether this dino is the one the active-dino facade holds.
  bool IsActive() const;

 private:
  void UpdateDinoLevel();
  void UnlockRandomEgg();
  float MaxFor(const std::vector<float>& list) const;

  PetCore::RecordSlot<DinoData> _dinoData;
  const dino_tsv* _dinoTSV = nullptr;
  const dino_level_tsv* _experienceTSV = nullptr;
  std::array<std::shared_ptr<PetCore::Item>, 4> _equippedItems;
  std::array<std::shared_ptr<PetCore::Item>, 4> _equippedBattleItems;
  std::array<std::shared_ptr<PetCore::Emote>, 3> _equippedEmotes;
  float _item_gearscore = 0;
  float _item_health = 0;
  float _item_strength = 0;
};
