/*
 * Fills the configuration tables from one JSON text each and answers lookups on them. Loading
 * visits every described member, replaces those that parse, then builds the indices that map an id
 * or element pair to a row position. Those positions go stale when a list changes, so the indices
 * must be rebuilt before the next lookup.
 */
#include "foundation/tables/DataTSV.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/Resources.h"

namespace {

template <class T, class Key>
void Index(IdIndex& index, const std::vector<T>& rows, Key key) {
  index.Clear();
  for (size_t i = 0; i < rows.size(); ++i) index.Add(key(rows[i]), static_cast<uint32_t>(i));
}

// Pairs stay distinct while the defender's value is within 0 to 15: attacker 2 and defender 3 give
// 35.
int ClanKey(DinoElement a, DinoElement d) { return static_cast<int>(a) * 16 + static_cast<int>(d); }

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
    // Parsed into a copy, so a text that fails halfway leaves the member as it was.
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
  // Runs even after a failed table, since the others may have been replaced and need matching
  // indices.
  BuildIndices();
  return v.ok;
}

bool DataTSV::LoadFromResources() {
  return Load([](const std::string& table) { return storage::Resources::LoadText("tables/" + table); });
}

void DataTSV::BuildIndices() {
  dinos.Reindex();
  dino_levels.Reindex();
  items.Reindex();
  emotes.Reindex();
  consumables_food.Reindex();
  consumables_bath.Reindex();
  chests.Reindex();
  shop.Reindex();
  room_skins.Reindex();
  auto_regen.Reindex();
  audio_source.Reindex();
  Index(spTypeIndex_, shop_special_offers, [](const shop_special_offers_tsv& r) { return r.sp_type_id; });
  Index(spTierIndex_, shop_special_offers, [](const shop_special_offers_tsv& r) { return r.sp_tier_id; });
  clanIndex_.clear();
  // emplace ignores a key already present, so the first row of a repeated pair wins.
  for (size_t i = 0; i < clan_handicups.size(); ++i)
    clanIndex_.emplace(ClanKey(clan_handicups[i].clan_attacker_index, clan_handicups[i].clan_defender_index),
                       static_cast<uint32_t>(i));
}

const clan_handicup_tsv* DataTSV::GetClanHandicup(DinoElement attacker, DinoElement defender) const {
  auto it = clanIndex_.find(ClanKey(attacker, defender));
  return it == clanIndex_.end() ? nullptr : &clan_handicups[it->second];
}

int DataTSV::GetMaxDinoLevel() const {
  if (dino_levels.empty()) {
    engine::Log::Error("[TSV] the dino level table is empty");
    return 0;
  }
  // Takes the last row, not the largest level, so the table must be sorted by ascending level.
  return dino_levels.back().level;
}

const minigames_level_select_tsv* DataTSV::GetMinigameLevelTSV(int difficulty) const {
  if (difficulty < 0 || static_cast<size_t>(difficulty) >= minigame_level.size()) {
    engine::Log::Error(fmt::format("[TSV] no minigame level at position {}", difficulty));
    return nullptr;
  }
  return &minigame_level[static_cast<size_t>(difficulty)];
}

int DataTSV::NextDifficultyFor(int current, float x) const {
  const minigames_level_select_tsv* row = GetMinigameLevelTSV(current);
  if (!row) return current;
  // With chances of 20 down and 30 up, a draw of 10 steps down, 85 steps up and 50 stays. The
  // result is not clamped: the first row needs a down chance of 0 and the last an up chance of 0
  // to stay inside the list.
  if (x < row->lower_level_chance) return current - 1;
  if (x > 100.0f - row->higher_level_chance) return current + 1;
  return current;
}

int DataTSV::GetNextMinigameDifficultyLevel(int current) const {
  // Checked before drawing, so a position outside the list uses up no random number.
  if (!GetMinigameLevelTSV(current)) return current;
  return NextDifficultyFor(current, engine::Random::value() * 100.0f);
}
