// The baked tables and the downloaded records that share their reader.
// Input: "<table>\n<json>", where <table> is a member of DataTSV ("dinos",
// "shop" ...) or one of the downloaded records ("dailytask_config",
// "dazeredi_config", "minigame_config"); any other first line feeds the
// whole input to every table at once. Each input loads a fresh DataTSV and
// asks the lookups the game asks, so nothing carries over.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/records/DailyTaskConfig.h"
#include "foundation/records/DazerediConfig.h"
#include "foundation/records/MinigameConfig.h"
#include "foundation/tables/TSV.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/JsonRecord.h"

namespace {

// Each row's own key must find a row. Only a non-null result is checked, so two rows sharing an id
// pass whichever one Find returns.
void AskTables(const DataTSV& t) {
  for (const auto& r : t.dinos) FUZZ_CHECK(t.dinos.Find(r.dino_id) != nullptr);
  for (const auto& r : t.dino_levels) FUZZ_CHECK(t.dino_levels.Find(r.level) != nullptr);
  for (const auto& r : t.items) FUZZ_CHECK(t.items.Find(r.item_id) != nullptr);
  for (const auto& r : t.emotes) FUZZ_CHECK(t.emotes.Find(r.emote_id) != nullptr);
  for (const auto& r : t.consumables_food) FUZZ_CHECK(t.consumables_food.Find(r.food_id) != nullptr);
  for (const auto& r : t.consumables_bath) FUZZ_CHECK(t.consumables_bath.Find(r.bath_id) != nullptr);
  for (const auto& r : t.chests) FUZZ_CHECK(t.chests.Find(r.chest_id) != nullptr);
  for (const auto& r : t.room_skins) FUZZ_CHECK(t.room_skins.Find(r.skin_id) != nullptr);
  for (const auto& r : t.auto_regen) FUZZ_CHECK(t.auto_regen.Find(r.auto_regen_id) != nullptr);
  for (const auto& r : t.shop) FUZZ_CHECK(t.shop.Find(r.shop_id) != nullptr);
  for (const auto& r : t.audio_source) FUZZ_CHECK(t.audio_source.Find(r.trigger) != nullptr);
  for (const auto& r : t.shop_special_offers) {
    FUZZ_CHECK(t.GetSpecialOfferByType(r.sp_type_id) != nullptr);
    FUZZ_CHECK(t.GetSpecialOfferByTier(r.sp_tier_id) != nullptr);
  }
  // Handicaps are keyed by the attacker and defender index together, so the pair is looked up as
  // one.
  for (const auto& r : t.clan_handicups)
    FUZZ_CHECK(t.GetClanHandicup(r.clan_attacker_index, r.clan_defender_index) != nullptr);
  // Ids no table holds.
  (void)t.dinos.Find(-1);
  (void)t.items.Find(1 << 30);
  (void)t.shop.Find("");
  (void)t.GetMaxDinoLevel();
  const int levels = static_cast<int>(t.minigame_level.size());
  // Runs one step past both ends: with 3 levels d takes -1, 0, 1, 2 and 3, and with an empty table
  // still -1 and 0.
  for (int d = -1; d <= levels; ++d) {
    (void)t.NextDifficultyFor(d, 0.0f);
    (void)t.NextDifficultyFor(d, 50.0f);
    (void)t.NextDifficultyFor(d, 100.0f);
  }
  for (const auto& c : t.chests) {
    (void)c.CanDropSoft(), (void)c.CanDropFood(), (void)c.CanDropItemShards(), (void)c.CanDropPowerups();
  }
  for (const auto& s : t.shop) {
    (void)s.IsItemSpecialOffer(), (void)s.IsEmoteSpecialOffer(), (void)s.IsItemHotDeal(), (void)s.IsEmoteHotDeal();
    (void)s.IsChestHotDeal();
  }
}

// A downloaded record: read, use the dates, write (which fills the derived
// texts) and read the written form back.
template <class Record>
void ReadRecord(std::string_view text) {
  std::vector<Record> rows;
  // The text may hold a list of records or just one; a single record becomes a one-row vector so
  // that both forms share the round trip below. Text that reads as neither ends here without a
  // check.
  if (!jsonrec::FromJson(text, rows)) {
    Record one;
    if (!jsonrec::FromJson(text, one)) return;
    rows.push_back(std::move(one));
  }
  const std::string written = jsonrec::ToJson(rows);
  std::vector<Record> again;
  FUZZ_CHECK(jsonrec::FromJson(written, again));
  // Only the row count is compared, not the rows' contents.
  FUZZ_CHECK(again.size() == rows.size());
}

// The overload is chosen by the row type, since the two records name their date getters
// differently. dailytask_config has no overload and so goes through ReadRecord alone.
void UseDates(const std::vector<dazeredi_config>& rows) {
  for (const auto& r : rows) (void)r.StartTicks(), (void)r.EndTicks();
}
void UseDates(const std::vector<minigame_config>& rows) {
  for (const auto& r : rows) (void)r.StartDateTicks();
}

template <class Record>
void ReadRecordWithDates(std::string_view text) {
  ReadRecord<Record>(text);
  std::vector<Record> rows;
  if (jsonrec::FromJson(text, rows)) UseDates(rows);
}

// Passed to DescribeMembers in place of a JSON visitor: it records each member's name and ignores
// its value, so the template takes members of any type.
struct NameVisitor {
  std::set<std::string>* names;
  template <class M>
  void operator()(const char* name, M&) {
    names->insert(name);
  }
};

const std::set<std::string>& TableNames() {
  // Built once, from an empty DataTSV, so the names accepted as a first line follow
  // DescribeMembers and need no list here.
  static const std::set<std::string> names = [] {
    std::set<std::string> out;
    DataTSV t;
    NameVisitor v{&out};
    t.DescribeMembers(v);
    return out;
  }();
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  (void)TableNames();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const size_t newline = input.find('\n');
  // Without a newline the name is empty and the body is the whole input; "shop\n[]" splits into
  // "shop" and "[]".
  const std::string name(newline == std::string_view::npos ? std::string_view() : input.substr(0, newline));
  const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);

  if (name == "dailytask_config") {
    ReadRecord<dailytask_config>(body);
    return 0;
  }
  if (name == "dazeredi_config") {
    ReadRecordWithDates<dazeredi_config>(body);
    return 0;
  }
  if (name == "minigame_config") {
    ReadRecordWithDates<minigame_config>(body);
    return 0;
  }

  const bool named = TableNames().count(name) > 0;
  // With an unknown first line the text keeps that line: "foo\n[]" goes to the tables whole, not
  // as "[]".
  auto text = std::make_shared<const std::string>(named ? body : input);
  DataTSV tables;
  // An unnamed input answers every table with the same shared text; a named one answers its own
  // table and gives null for the others.
  tables.Load([&](const std::string& table) -> std::shared_ptr<const std::string> {
    return !named || table == name ? text : nullptr;
  });
  AskTables(tables);
  return 0;
}
