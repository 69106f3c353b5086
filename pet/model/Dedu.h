#pragma once
// The live model of one dino: binds its saved record to its species row and
// level row, changes the needs within their bounds, turns experience into
// levels, age stages and growth, runs the egg's hatching timer and computes
// the stats the minigames read. It knows neither its owner nor the facade nor
// its simulation: what concerns other dinos or the active one it raises as an
// event, and the dino list that builds it wires those.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/records/DinoData.h"
#include "foundation/tables/GameEnums.h"
#include "foundation/time/DateTime.h"
#include "pet/equipment/Item.h"
#include "pet/PetEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

struct dino_tsv;
struct dino_level_tsv;
struct min_max_values_tsv;
class DinoIdle;

// One need as the record and the tables keep it. The four needs are one code
// path over these columns; what sets them apart is written here, not in four
// copies of the same steps.
struct DinoNeed {
  NeedStatType stat;
  float DinoData::*value;
  std::vector<float> min_max_values_tsv::*maxima;
  // Named in the debug line of a change ("[Dinos] AddStarvation: 5"); none: no line.
  const char* debugName;
};

namespace pet {
extern const DinoNeed kEnergy, kStarvation, kHygiene, kMood;
// The row of a need kind; none for a value outside the kinds.
const DinoNeed* FindNeed(NeedStatType statType);
}  // namespace pet

class Dedu : public engine::Component {
 public:
  // Binds the record (it must outlive the model: the save record's own entry)
  // and resolves the equipped slots.
  void Init(DinoData& heroData);

  // After a clamped need change, with the requested amount.
  engine::Event<const DinoNeed&, float> onNeedChanged;
  // After an experience gain and its level-up check.
  engine::Event<> onExperienceChanged;
  // A level-up reached this dino's egg level: one remaining egg may hatch.
  engine::Event<> onEggLevelReached;
  // The egg opened. Its hatch order is counted over all dinos, so the owner
  // writes `birthID`; the simulation starts from here as well.
  engine::Event<Dedu&> onHatched;
  // Whether the "[Dinos] " debug lines are written; unset: they are.
  std::function<bool()> debugLines;
  // The need simulation on the same object, handed over by whoever built both.
  void BindIdle(engine::Ref<DinoIdle> simulation) { _dinoIdle = simulation; }

  DinoData& data() const { return *_dinoData; }
  DinoIdle* idle() const { return _dinoIdle.get(); }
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

  // A need's value and maximum: 1 while an egg, else the entry of the age.
  float Value(const DinoNeed& need) const { return (*_dinoData).*(need.value); }
  float Max(const DinoNeed& need) const;
  // Clamped change; the active dino's change events carry `value`.
  void Add(const DinoNeed& need, float value);

  float energy() const { return Value(pet::kEnergy); }
  float starvation() const { return Value(pet::kStarvation); }
  float hygiene() const { return Value(pet::kHygiene); }
  float mood() const { return Value(pet::kMood); }
  float energy_max() const { return Max(pet::kEnergy); }
  float starvation_max() const { return Max(pet::kStarvation); }
  float hygiene_max() const { return Max(pet::kHygiene); }
  float mood_max() const { return Max(pet::kMood); }

  int statBonus() const;
  int wellnessBonus() const;
  bool energyPenalty() const;
  float gearscore() const;
  float base_health() const;
  float health() const;
  float base_strength() const;
  float strength() const;

  void AddEnergy(float value) { Add(pet::kEnergy, value); }
  void AddStarvation(float value) { Add(pet::kStarvation, value); }
  void AddHygiene(float value) { Add(pet::kHygiene, value); }
  void AddMood(float value) { Add(pet::kMood, value); }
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

 private:
  void UpdateDinoLevel();
  bool DebugLines() const { return !debugLines || debugLines(); }

  PetCore::RecordSlot<DinoData> _dinoData;
  engine::Ref<DinoIdle> _dinoIdle;
  const dino_tsv* _dinoTSV = nullptr;
  const dino_level_tsv* _experienceTSV = nullptr;
  std::array<std::shared_ptr<PetCore::Item>, 4> _equippedItems;
  std::array<std::shared_ptr<PetCore::Item>, 4> _equippedBattleItems;
  std::array<std::shared_ptr<PetCore::Emote>, 3> _equippedEmotes;
  float _item_gearscore = 0;
  float _item_health = 0;
  float _item_strength = 0;
};
