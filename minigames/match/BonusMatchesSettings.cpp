/*
 * Turns the bonus settings' JSON into a table and answers which bonus a group of matched pieces
 * earns. LoadBonusMatches fetches the text, ReadBonusMatches parses it entry by entry, and
 * CheckBonusMatches then looks for gaps in the result. A fault is logged but does not stop the
 * load, so the lookups must cope with a partial or empty table, and they fall back to 0, nullopt
 * or null.
 */
#include "minigames/match/BonusMatchesSettings.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/Resources.h"

namespace Minigame_Match::Scripts::Scriptables {

namespace {
// The number of entries bounds the bonus numbers: a table of four allows 0 to 3. The sign is
// tested first because a negative number cast to size_t would become huge.
bool NumberInRange(const BonusMatchesSettings& s, int bonusNum) {
  return bonusNum >= 0 && static_cast<size_t>(bonusNum) < s.BonusMatches.size();
}
}  // namespace

int BonusMatchesSettings::BonusNumFor(int groupSize) const {
  for (const BonusMatch& m : BonusMatches)
    if (m.minMatches <= groupSize && groupSize <= m.maxMatches) return NumberInRange(*this, m.bonusNum) ? m.bonusNum : 0;
  return 0;
}

std::optional<int> BonusMatchesSettings::NoBonusMaxMatches() const {
  for (const BonusMatch& m : BonusMatches)
    if (m.bonusNum == 0) return m.maxMatches;
  return std::nullopt;
}

const BonusMatch* BonusMatchesSettings::EntryFor(int bonusNum) const {
  for (const BonusMatch& m : BonusMatches)
    if (m.bonusNum == bonusNum) return &m;
  return nullptr;
}

std::string CheckBonusMatches(const BonusMatchesSettings& s) {
  bool hasNoBonus = false;
  for (const BonusMatch& m : s.BonusMatches) {
    if (!NumberInRange(s, m.bonusNum))
      return fmt::format("bonusNum {} lies outside 0 .. {}", m.bonusNum, static_cast<int>(s.BonusMatches.size()) - 1);
    hasNoBonus = hasNoBonus || m.bonusNum == 0;
  }
  if (!hasNoBonus) return "there is no entry with bonusNum 0";
  // Ranges of 1 to 4 and 6 to 144 would be reported here as a fault at group size 5. Overlapping
  // ranges pass, since BonusNumFor takes the first that fits.
  for (int size = 1; size <= kLargestGroup; ++size) {
    bool covered = false;
    for (const BonusMatch& m : s.BonusMatches) covered = covered || (m.minMatches <= size && size <= m.maxMatches);
    if (!covered) return fmt::format("group size {}: a size covered by no entry is a configuration error", size);
  }
  return {};
}

std::shared_ptr<const BonusMatchesSettings> ReadBonusMatches(std::string_view text, std::string_view file) {
  auto parsed = jsonrec::ParseValue(text);
  auto out = std::make_shared<BonusMatchesSettings>();
  std::string fault;
  if (!parsed || !parsed->is_object()) {
    fault = "the file is not a JSON object";
  } else if (auto it = parsed->find("BonusMatches"); it != parsed->end()) {
    if (!it->is_array()) fault = "BonusMatches must be a list";
    for (const auto& e : it->is_array() ? *it : nlohmann::json::array()) {
      BonusMatch m;
      // A missing key leaves the field at its default of 0 and is no fault.
      auto num = [&](const char* key, int& v) {
        auto f = e.is_object() ? e.find(key) : e.end();
        if (!e.is_object()) fault = "BonusMatches entries must be objects";
        else if (f != e.end() && (!f->is_number_integer() || *f > INT32_MAX || *f < INT32_MIN))
          fault = fmt::format("{} must be an integer", key);
        else if (f != e.end()) v = f->get<int>();
      };
      num("minMatches", m.minMatches);
      num("maxMatches", m.maxMatches);
      num("bonusNum", m.bonusNum);
      if (e.is_object()) {
        if (auto t = e.find("template"); t != e.end() && t->is_string()) m.template_ = t->get<std::string>();
      }
      // The faulty entry is dropped and the rest are not read, but the entries before it stay in
      // the table.
      if (!fault.empty()) break;
      out->BonusMatches.push_back(std::move(m));
    }
  }
  // The table is checked only if reading went well, so one message at most is logged.
  if (fault.empty()) fault = CheckBonusMatches(*out);
  if (!fault.empty()) engine::Log::Error(fmt::format("[Match] Bonus settings \"{}\": {}", file, fault));
  return out;
}

std::shared_ptr<const BonusMatchesSettings> LoadBonusMatches() {
  constexpr std::string_view kPath = "Settings/BonusMatchesSettings";
  auto text = storage::Resources::LoadText(kPath);
  if (!text) {
    // The same message an empty table would get from CheckBonusMatches.
    engine::Log::Error(fmt::format("[Match] Bonus settings \"{}\": there is no entry with bonusNum 0", kPath));
    return std::make_shared<BonusMatchesSettings>();
  }
  return ReadBonusMatches(*text, kPath);
}

}  // namespace Minigame_Match::Scripts::Scriptables
