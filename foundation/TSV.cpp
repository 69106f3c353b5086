/*
 * Loads the game's data tables from JSON text, indexes them by key and answers lookups with
 * pointers into the rows. Load fills the tables one by one and then rebuilds every index, since an
 * index stores row positions that go stale when rows change. The TSV component shares its table
 * asset through tables_, which the static Data reads. The downloaded records at the top turn date
 * texts into ticks and normalised text.
 */
#include "foundation/TSV.h"

#include <fmt/format.h>

#include "foundation/DateText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/Resources.h"

// ---- downloaded records --------------------------------------------------------

std::optional<int64_t> dazeredi_config::StartTicks() const { return DateText::Parse(dazeredi_start_date); }
std::optional<int64_t> dazeredi_config::EndTicks() const { return DateText::Parse(dazeredi_end_date); }

// A date that doesn't parse leaves its serialized field as it was.
void dazeredi_config::OnBeforeSerialize() {
  if (auto t = StartTicks()) dazeredi_start_date_serialized = DateText::Format(*t);
  if (auto t = EndTicks()) dazeredi_end_date_serialized = DateText::Format(*t);
}

// Unreadable dates are left out, so a position here may not match the same position in
// league_start_dates.
std::vector<int64_t> minigame_config::StartDateTicks() const {
  std::vector<int64_t> out;
  if (!league_start_dates) return out;
  out.reserve(league_start_dates->size());
  for (const auto& text : *league_start_dates)
    if (auto t = DateText::Parse(text)) out.push_back(*t);
  return out;
}

void minigame_config::OnBeforeSerialize() {
  if (!league_start_dates) return;
  league_start_dates_serialized.clear();
  for (const auto& text : *league_start_dates) {
    auto t = DateText::Parse(text);
    // Unreadable text is kept as it stands, so both lists have the same length and order.
    league_start_dates_serialized.push_back(t ? DateText::Format(*t) : text);
  }
}

// ---- indices -----------------------------------------------------------------------

void IdIndex::Clear() {
  dense_.clear();
  sparse_.clear();
}

// Keys from 0 up to kDenseLimit sit in an array where -1 marks a free slot; others, negatives
// included, go to the map. Adding key 5 to an empty index grows the array to six slots. On a
// duplicate key the first row wins in both.
void IdIndex::Add(int key, uint32_t position) {
  if (key >= 0 && key < kDenseLimit) {
    auto k = static_cast<size_t>(key);
    if (k >= dense_.size()) dense_.resize(k + 1, -1);
    if (dense_[k] < 0) dense_[k] = static_cast<int32_t>(position);
    return;
  }
  sparse_.emplace(key, static_cast<int32_t>(position));
}

namespace {

// Clears first, because Add never overwrites and old positions would otherwise survive a reload.
template <class T, class Key>
void Index(IdIndex& index, const std::vector<T>& rows, Key key) {
  index.Clear();
  for (size_t i = 0; i < rows.size(); ++i) index.Add(key(rows[i]), static_cast<uint32_t>(i));
}

// Attacker 2 and defender 3 give 35. Pairs stay distinct as long as defender values lie within 0
// to 15.
int ClanKey(DinoElement a, DinoElement d) { return static_cast<int>(a) * 16 + static_cast<int>(d); }

// Called with each table's name and member; a failure is logged and remembered in ok, and the
// remaining tables are still tried.
struct LoadVisitor {
  const DataTSV::TextSource* source;
  bool ok = true;
  template <class M>
  void operator()(const char* name, M& member) {
    auto text = (*source)(name);
    if (!text) {
      engine::Log::Error(fmt::format("[TSV] table \"{}\" is missing", name));
      ok = false;
      return;
    }
    // Parsing works on a copy, so an unreadable table keeps its earlier rows.
    M fresh = member;
    if (!jsonrec::FromJson(*text, fresh)) {
      engine::Log::Error(fmt::format("[TSV] table \"{}\" is not readable", name));
      ok = false;
      return;
    }
    member = std::move(fresh);
  }
};

}  // namespace

bool DataTSV::Load(const TextSource& source) {
  LoadVisitor v{&source};
  DescribeMembers(v);
  // Runs after a partial failure too, as some tables may have been replaced.
  BuildIndices();
  return v.ok;
}

bool DataTSV::LoadFromResources() {
  return Load([](const std::string& table) { return storage::Resources::LoadText("tables/" + table); });
}

// Call after any change to the rows. Emplace keeps the first of duplicate keys, matching IdIndex.
void DataTSV::BuildIndices() {
  Index(dinoIndex_, dinos, [](const dino_tsv& r) { return r.dino_id; });
  Index(levelIndex_, dino_levels, [](const dino_level_tsv& r) { return r.level; });
  Index(itemIndex_, items, [](const item_tsv& r) { return r.item_id; });
  Index(emoteIndex_, emotes, [](const emote_tsv& r) { return r.emote_id; });
  Index(foodIndex_, consumables_food, [](const consumable_food_tsv& r) { return r.food_id; });
  Index(bathIndex_, consumables_bath, [](const consumable_bath_tsv& r) { return r.bath_id; });
  Index(chestIndex_, chests, [](const chest_tsv& r) { return r.chest_id; });
  Index(roomSkinIndex_, room_skins, [](const room_skin_tsv& r) { return r.skin_id; });
  Index(autoRegenIndex_, auto_regen, [](const auto_regen_tsv& r) { return r.auto_regen_id; });
  Index(spTypeIndex_, shop_special_offers, [](const shop_special_offers_tsv& r) { return r.sp_type_id; });
  // The same offers are indexed a second time by tier; a tier shared by several rows leads to the
  // first of them.
  Index(spTierIndex_, shop_special_offers, [](const shop_special_offers_tsv& r) { return r.sp_tier_id; });
  shopIndex_.clear();
  for (size_t i = 0; i < shop.size(); ++i) shopIndex_.emplace(shop[i].shop_id, static_cast<uint32_t>(i));
  audioIndex_.clear();
  for (size_t i = 0; i < audio_source.size(); ++i)
    audioIndex_.emplace(audio_source[i].trigger, static_cast<uint32_t>(i));
  clanIndex_.clear();
  for (size_t i = 0; i < clan_handicups.size(); ++i)
    clanIndex_.emplace(ClanKey(clan_handicups[i].clan_attacker_index, clan_handicups[i].clan_defender_index),
                       static_cast<uint32_t>(i));
}

// The pointer refers into the shop vector and lasts only until the table is reloaded.
const shop_tsv* DataTSV::GetShopTSV(std::string_view id) const {
  // Heterogeneous lookup needs C++20 transparent hashing; a short key copy is
  // cheap next to a scan and stays in the small-string buffer for our ids.
  auto it = shopIndex_.find(std::string(id));
  return it == shopIndex_.end() ? nullptr : &shop[it->second];
}

const audio_source_tsv* DataTSV::GetAudioSource(std::string_view trigger) const {
  auto it = audioIndex_.find(std::string(trigger));
  return it == audioIndex_.end() ? nullptr : &audio_source[it->second];
}

const clan_handicup_tsv* DataTSV::GetClanHandicup(DinoElement attacker, DinoElement defender) const {
  auto it = clanIndex_.find(ClanKey(attacker, defender));
  return it == clanIndex_.end() ? nullptr : &clan_handicups[it->second];
}

// Takes the last row's level without searching, so the table must be sorted by rising level.
int DataTSV::GetMaxDinoLevel() const {
  if (dino_levels.empty()) {
    engine::Log::Error("[TSV] the dino level table is empty");
    return 0;
  }
  return dino_levels.back().level;
}

// The difficulty is a zero-based row position, not an id looked up in a column.
const minigames_level_select_tsv* DataTSV::GetMinigameLevelTSV(int difficulty) const {
  if (difficulty < 0 || static_cast<size_t>(difficulty) >= minigame_level.size()) {
    engine::Log::Error(fmt::format("[TSV] no minigame level at position {}", difficulty));
    return nullptr;
  }
  return &minigame_level[static_cast<size_t>(difficulty)];
}

// Takes x as a percentage roll. With a lower chance of 20 and a higher chance of 30, 10 steps
// down, 75 steps up and 50 stays. The downward test comes first and wins if the two ranges
// overlap.
int DataTSV::NextDifficultyFor(int current, float x) const {
  const minigames_level_select_tsv* row = GetMinigameLevelTSV(current);
  if (!row) return current;
  if (x < row->lower_level_chance) return current - 1;
  if (x > 100.0f - row->higher_level_chance) return current + 1;
  return current;
}

int DataTSV::GetNextMinigameDifficultyLevel(int current) const {
  // Checked before the roll, so a bad position is logged once and uses up no random number.
  if (!GetMinigameLevelTSV(current)) return current;
  return NextDifficultyFor(current, engine::Random::value() * 100.0f);
}

// ---- component ---------------------------------------------------------------------

singleton::SharedAssetOwner<TSV, DataTSV> TSV::tables_{&TSV::tsvAsset};
bool TSV::initialized_ = false;

TSV* TSV::Instance() { return tables_.owner(); }

const DataTSV& TSV::Data() { return tables_.Get(); }

void TSV::SetData(std::shared_ptr<const DataTSV> data) { tables_.SetFallback(std::move(data)); }

void TSV::Awake() {
  // Claimed with kLastWins, so a newer component takes over from an older one.
  tables_.Claim(this, singleton::kLastWins);
  initialized_ = true;
  if (!tsvAsset) engine::Log::Error("TSVData object is missing!");
}

void TSV::OnDestroy() {
  // The flag drops only when Release returns true for this component.
  if (tables_.Release(this)) initialized_ = false;
}
