/*
 * Holds the rules of one dino on top of its saved record: needs, levels, battle stats, equipment
 * and hatching. Init binds the record first, then looks up the table rows and rebuilds the
 * equipment from saved ids; the other methods rely on that binding. Experience flows from
 * AddExperience into UpdateDinoLevel, which can change level, size and age. Item bonuses are
 * cached sums that must be rebuilt after each change of battle gear. Events and hooks tell the
 * rest of the game about changes.
 */
#include "pet/model/Dedu.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/Helper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/model/PetClock.h"
#include "pet/PetHooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

float Draw(const std::vector<float>& range) {
  // A table cell with one number is a fixed value and an empty one gives 0; from two numbers on,
  // the first two are the bounds.
  if (range.size() < 2) return range.empty() ? 0.0f : range[0];
  return engine::Random::Range(range[0], range[1]);
}
}  // namespace

void Dedu::Init(DinoData& heroData) {
  auto& list = GameData::dinoData();
  // A record inside the saved list is kept by index, because its address would dangle once the
  // list grows. One outside the list is kept by address and must outlive this object.
  if (!list.empty() && &heroData >= list.data() && &heroData < list.data() + list.size())
    _dinoData = PetCore::RecordSlot<DinoData>(list, static_cast<size_t>(&heroData - list.data()));
  else
    _dinoData = PetCore::RecordSlot<DinoData>(heroData);
  _dinoTSV = TSV::Data().dinos.Find(heroData.ID);
  _experienceTSV = TSV::Data().dino_levels.Find(heroData.level);
  // Comes after _dinoData is bound, since the saved ids are read through it.
  SetEquippedItems();
  SetEquippedEmotes();
}

DinoType Dedu::dinoType() const { return _dinoTSV ? _dinoTSV->dino_type : DinoType::TYRANNOSAURUS; }
DinoElement Dedu::dinoElement() const { return _dinoTSV ? _dinoTSV->dino_element : DinoElement::NEUTRAL; }

// ---- needs ---------------------------------------------------------------------

namespace pet {
// Only feeding and washing write the debug line.
const DinoNeed kEnergy{NeedStatType::ENERGY, &DinoData::energy, &min_max_values_tsv::energy_max, nullptr};
const DinoNeed kStarvation{NeedStatType::STARVATION, &DinoData::starvation, &min_max_values_tsv::starvation_max,
                           "AddStarvation"};
const DinoNeed kHygiene{NeedStatType::HYGIENE, &DinoData::hygiene, &min_max_values_tsv::hygiene_max, "AddHygiene"};
const DinoNeed kMood{NeedStatType::MOOD, &DinoData::mood, &min_max_values_tsv::mood_max, nullptr};

// Returns the shared constants themselves and never copies, because ActiveDino recognises a need
// by its address.
const DinoNeed* FindNeed(NeedStatType statType) {
  for (const DinoNeed* need : {&kEnergy, &kStarvation, &kHygiene, &kMood})
    if (need->stat == statType) return need;
  return nullptr;
}
}  // namespace pet

float Dedu::Max(const DinoNeed& need) const {
  // An egg has a maximum of 1 for each need. Later ages use their enum value as the index into the
  // table list, and a list too short for the age falls back to 1 as well.
  if (dinoAge() == DinoAge::EGG) return 1.0f;
  const std::vector<float>& list = TSV::Data().min_max_values.*(need.maxima);
  auto i = static_cast<size_t>(dinoAge());
  return i < list.size() ? list[i] : 1.0f;
}

void Dedu::Add(const DinoNeed& need, float value) {
  float& v = (*_dinoData).*(need.value);
  // The stored value is clamped but the event carries the request: at 95 of 100, adding 10 stores
  // 100 and reports 10.
  v = Clamp(v + value, 0.0f, Max(need));
  onNeedChanged.Raise(need, value);
  if (need.debugName && DebugLines()) engine::Log::Info(fmt::format("[Dinos] {}: {}", need.debugName, value));
}

float Dedu::StatValue(NeedStatType statType) const {
  const DinoNeed* need = pet::FindNeed(statType);
  return need ? Value(*need) : 0;
}

float Dedu::MaxStatValue(NeedStatType statType) const {
  const DinoNeed* need = pet::FindNeed(statType);
  return need ? Max(*need) : 0;
}

// ---- experience and levels --------------------------------------------------------

void Dedu::AddExperience(float value) {
  _dinoData->experience += value;
  if (DebugLines()) engine::Log::Info(fmt::format("[Dinos] AddExperience: {}", value));
  // Levels are settled before the event, so a listener that reads the level gets the new one.
  UpdateDinoLevel();
  onExperienceChanged.Raise();
}

void Dedu::UpdateDinoLevel() {
  DinoData& d = *_dinoData;
  // An egg keeps what it is given; it counts from the first gain after hatching.
  if (d.dinoAge == DinoAge::EGG) return;
  // The maximum itself is not enough, as the test is strict. One call gives at most one level, and
  // experience is never reset: with maxima of 100 and 200, a total of 250 lifts level 1 to 2 now
  // and 2 to 3 on the next gain.
  if (!_experienceTSV || !(d.experience > _experienceTSV->experience_max)) return;
  if (d.level >= TSV::Data().GetMaxDinoLevel()) return;
  // The next row is looked up before anything is changed, so a gap in the table can't leave a
  // level without its row.
  const dino_level_tsv* next = TSV::Data().dino_levels.Find(d.level + 1);
  if (!next) return;
  d.level += 1;
  d.levelUpsToShow.push_back(d.level);
  if (_dinoTSV) {
    d.weight += Draw(_dinoTSV->weight_level_add);
    d.height += Draw(_dinoTSV->height_level_add);
  }
  auto& hooks = pet::Hooks();
  pet::Call(hooks.level_up_dino, d.level);
  if (d.level == 3) pet::Call(hooks.level_up_dino_3);
  pet::Call(hooks.specialOfferTriggerLevelUp);
  // Has to move together with d.level: the next level test and the health and strength bonuses
  // read this row.
  _experienceTSV = next;

  const constants_tsv& c = TSV::Data().constants;
  auto at = [&d](const std::vector<int>& list) {
    auto i = static_cast<size_t>(d.birthID);
    // The required levels are listed by birthID: with levels 5 and 8, a birthID of 1 gives 8. A
    // birthID outside the list gives -1, which stands for no such level.
    return d.birthID >= 0 && i < list.size() ? list[i] : -1;
  };
  if (d.level == at(c.teen_dino_level_required)) {
    d.dinoAge = DinoAge::TEEN;
    if (_dinoTSV) {
      // Assigned, not added: on a birthday the new size replaces the old one, including the growth
      // drawn for this level above.
      d.weight = Draw(_dinoTSV->weight_teen);
      d.height = Draw(_dinoTSV->height_teen);
    }
    pet::Call(hooks.happyBirthday);
  }
  if (d.level == at(c.adult_dino_level_required)) {
    d.dinoAge = DinoAge::ADULT;
    if (_dinoTSV) {
      d.weight = Draw(_dinoTSV->weight_adult);
      d.height = Draw(_dinoTSV->height_adult);
    }
    pet::Call(hooks.readyToFight);
  }
  int eggLevel = at(c.egg_dino_level_required);
  // The test against -1 keeps a missing table entry from counting as a required level.
  if (eggLevel != -1 && d.level == eggLevel) onEggLevelReached.Raise();
  // Comes last, when level, age, size and the queue in levelUpsToShow are all up to date.
  pet::Call(hooks.showDinoLevelUpPopups);
}

// ---- wellness and battle stats --------------------------------------------------------

int Dedu::statBonus() const {
  float need = TSV::Data().constants.stat_bonus_requirement;
  int good = 0;
  for (const DinoNeed* n : {&pet::kStarvation, &pet::kHygiene, &pet::kMood, &pet::kEnergy}) {
    float max = Max(*n);
    // The requirement is a percentage and reaching it exactly counts: with 50 required, 30 of 60
    // is good and 29 is not. The check on max avoids a division by zero.
    if (max > 0 && Value(*n) / max * 100.0f >= need) ++good;
  }
  return good;
}

int Dedu::wellnessBonus() const {
  int bonus = statBonus();
  // All four needs in good state give 2, three give 1, and fewer give nothing.
  return bonus == 4 ? 2 : bonus == 3 ? 1 : 0;
}

bool Dedu::energyPenalty() const {
  float max = energy_max();
  // A maximum of zero counts as 0 percent, which is below any positive requirement.
  float percent = max > 0 ? energy() / max * 100.0f : 0.0f;
  return percent < TSV::Data().constants.energy_penalty_requirement;
}

void Dedu::UpdateItemsBonusStats() {
  // Rebuilt from zero each time, so repeated calls don't pile up. Whoever writes to the battle
  // slots must call this afterwards.
  _item_gearscore = _item_health = _item_strength = 0;
  for (const auto& item : _equippedBattleItems) {
    if (!item) continue;
    // Added in slot order, as in GearscorePanel::GearscoreWith. Another order could round
    // differently, and the panel, which tests for an exact difference of zero, would colour
    // unchanged gear.
    _item_gearscore += item->bonus_gearscore();
    _item_health += item->bonus_health();
    _item_strength += item->bonus_strength();
  }
}

float Dedu::gearscore() const {
  float sum = _item_gearscore;
  // The set bonus needs every battle slot to hold the first slot's object;
  // with one item per slot that never happens, so the sum stays as it is.
  const auto& first = _equippedBattleItems[0];
  bool sameEverywhere = first && std::all_of(_equippedBattleItems.begin(), _equippedBattleItems.end(),
                                             [&first](const auto& i) { return i == first; });
  if (sameEverywhere) sum *= TSV::Data().minigame_battle_core.set_gearscore_multiplier;
  return (_dinoTSV ? _dinoTSV->gearscore : 0.0f) + sum;
}

float Dedu::base_health() const {
  float levelBonus = _experienceTSV ? _experienceTSV->experience_health : 0.0f;
  // The level bonus is a percentage of the row value: 200 health with a bonus of 10 gives 220.
  // Item health is added afterwards in health(), so the level does not scale it.
  return (_dinoTSV ? _dinoTSV->health : 0.0f) * (1.0f + levelBonus / 100.0f);
}
float Dedu::health() const { return base_health() + _item_health; }

float Dedu::base_strength() const {
  float levelBonus = _experienceTSV ? _experienceTSV->experience_strength : 0.0f;
  return (_dinoTSV ? _dinoTSV->strength : 0.0f) * (1.0f + levelBonus / 100.0f);
}
float Dedu::strength() const { return base_strength() + _item_strength; }

// ---- equipment ------------------------------------------------------------------------------

void Dedu::SetEquippedItems() {
  // Cleared first, so a slot that is empty in the record doesn't keep its former item.
  _equippedItems = {};
  _equippedBattleItems = {};
  EquipmentManager* inventory = EquipmentManager::Instance();
  const DinoData& d = *_dinoData;
  // Bounded by both sizes, as saved lists may be shorter than the slots. Without an inventory the
  // slots stay empty while the record keeps its ids, so a later call can still fill them.
  for (size_t i = 0; i < _equippedItems.size() && i < d.equippedItems.size(); ++i)
    if (d.equippedItems[i] >= 0 && inventory) _equippedItems[i] = inventory->GetItem(d.equippedItems[i]);
  for (size_t i = 0; i < _equippedBattleItems.size() && i < d.equippedBattleItems.size(); ++i)
    if (d.equippedBattleItems[i] >= 0 && inventory)
      _equippedBattleItems[i] = inventory->GetItem(d.equippedBattleItems[i]);
  UpdateItemsBonusStats();
}

void Dedu::SetEquippedEmotes() {
  _equippedEmotes = {};
  EquipmentManager* inventory = EquipmentManager::Instance();
  const DinoData& d = *_dinoData;
  for (size_t i = 0; i < _equippedEmotes.size() && i < d.equippedEmotes.size(); ++i)
    if (d.equippedEmotes[i] >= 0 && inventory) _equippedEmotes[i] = inventory->GetEmote(d.equippedEmotes[i]);
}

std::shared_ptr<PetCore::Emote> Dedu::GetEquippedEmote(EmoteType emoteType) const {
  auto i = static_cast<int>(emoteType);
  // The range check lets callers pass any enum value; one without a slot gives null.
  if (i < 0 || static_cast<size_t>(i) >= _equippedEmotes.size()) return nullptr;
  return _equippedEmotes[static_cast<size_t>(i)];
}

// ---- hatching -----------------------------------------------------------------------------------

bool Dedu::IsHatching() const {
  auto now = pet::ClockNow();
  const DinoData& d = *_dinoData;
  // Without a clock reading a running hatch counts as still going, and IsHatched says no. With a
  // reading the two split at the end time, which itself counts as hatched.
  return d.canHatch && d.hatchTimer.dateTime && (!now || *now < *d.hatchTimer.dateTime);
}

bool Dedu::IsHatched() const {
  auto now = pet::ClockNow();
  const DinoData& d = *_dinoData;
  return d.canHatch && d.hatchTimer.dateTime && now && *now >= *d.hatchTimer.dateTime;
}

void Dedu::StartHatch() {
  auto now = pet::ClockNow();
  // An end time can't be worked out without a reading, so the timer is left untouched and the call
  // has to be repeated later.
  if (!now) {
    engine::Log::Warning("[Dinos] The game clock has no reading yet; the hatch is not started");
    return;
  }
  _dinoData->hatchTimer.SetDateTime(*now + TimeSpan::FromHours(TSV::Data().constants.egg_hatch_time));
}

TimeSpan Dedu::HatchingTimeLeft() const {
  const DinoData& d = *_dinoData;
  auto now = pet::ClockNow();
  // Zero also covers a timer that isn't set and a clock without a reading, so it does not prove
  // that the egg is ready; IsHatched does. Past the end time the result is negative.
  if (!d.hatchTimer.dateTime || !now) return TimeSpan::Zero();
  return *d.hatchTimer.dateTime - *now;
}

void Dedu::CompleteHatch() {
  // Does not check that the time is up; that is for the caller to do. The birth date uses the
  // local clock, the same one GetDinoAgeString later measures against.
  auto local = pet::LocalClockNow();
  if (!local) {
    engine::Log::Warning("[Dinos] The game clock has no reading yet; the egg stays closed");
    return;
  }
  DinoData& d = *_dinoData;
  d.canHatch = false;
  d.hatchTimer.Clear();
  d.birthDate = local->ToString();
  d.dinoAge = DinoAge::CHILD;
  d.level = 1;
  // Kept in step with the level set above, or the stats and the next level test would use the row
  // of the former level.
  _experienceTSV = TSV::Data().dino_levels.Find(1);
  if (_dinoTSV) {
    d.weight = Draw(_dinoTSV->weight_child);
    d.height = Draw(_dinoTSV->height_child);
  }
  // Raised once the record is complete, so listeners already see a child of level 1.
  onHatched.Raise(*this);
  auto& hooks = pet::Hooks();
  pet::Call(hooks.twoDino);
  pet::Call(hooks.threeDino);
}

// ---- texts -----------------------------------------------------------------------------------------

std::string Dedu::GetDinoBirthString() const {
  auto parsed = DateTime::ParseExact(_dinoData->birthDate);
  if (!parsed) return {};
  std::string text = parsed->ToString();  // MM/dd/yyyy HH:mm:ss
  // Cuts day, month and year out by fixed positions and swaps the first two, giving dd/MM/yyyy
  // without the time.
  return text.substr(3, 2) + "/" + text.substr(0, 2) + "/" + text.substr(6, 4);
}

std::string Dedu::AgeText(int64_t n) {
  const std::string days = Helper::Text("timer_days_short");
  const std::string months = Helper::Text("timer_months_short");
  auto monthsAndDays = [&](int64_t count, bool leadingSpaces) {
    std::string out;
    if (count / 30 > 0) out += fmt::format("{}{} {}", leadingSpaces ? "  " : "", count / 30, months);
    // Two spaces separate the parts, and days that come first get none unless a year stands before
    // them. So 45 reads as 1 month, 15 days, and 60 as 2 months with no day part.
    if (count % 30 != 0) out += fmt::format("{}{} {}", out.empty() && !leadingSpaces ? "" : "  ", count % 30, days);
    return out;
  };
  // Months count as 30 days and years as 365: 364 gives 12 months and 4 days, 365 just 1 year, and
  // 400 gives 1 year, 1 month and 5 days.
  if (n < 30) return fmt::format("{} {}", n, days);
  if (n < 365) return monthsAndDays(n, false);
  // The rest of a year reads as months and days, like an age under a year.
  return fmt::format("{} {}", n / 365, Helper::Text("timer_years_short")) + monthsAndDays(n % 365, true);
}

std::string Dedu::GetDinoAgeString() const {
  auto birth = DateTime::ParseExact(_dinoData->birthDate);
  auto local = pet::LocalClockNow();
  if (!birth || !local) return {};
  int64_t ticks = (*local - *birth).ticks;
  // Counts whole days of 86400 seconds. A birth date ahead of the clock counts as zero days
  // instead of a negative age.
  int64_t d = ticks > 0 ? ticks / (TimeSpan::kTicksPerSecond * 86400) : 0;
  // The day of birth is day 1: 30 hours after hatching is one whole day, so the text says 2.
  return AgeText(d + 1);
}
