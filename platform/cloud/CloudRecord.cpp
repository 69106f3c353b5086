#include "platform/cloud/CloudRecord.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/json/JsonRecord.h"
#include "platform/storage/AtomicFile.h"

namespace cloud {

namespace {

constexpr int64_t kMaxNumber = std::numeric_limits<int32_t>::max();

bool IsInt32(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(kMaxNumber);
  if (!v.is_number_integer()) return false;
  int64_t n = v.get<int64_t>();
  return n >= std::numeric_limits<int32_t>::min() && n <= kMaxNumber;
}

bool IsCount(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(kMaxNumber);
  return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= kMaxNumber;
}

// Code points of a well-formed UTF-8 text.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string CheckName(const nlohmann::json& v, std::string_view what) {
  if (!v.is_string()) return fmt::format("{} is not a text", what);
  if (CodePoints(v.get_ref<const std::string&>()) > kMaxNameChars)
    return fmt::format("{} is longer than {} characters", what, kMaxNameChars);
  return {};
}

// A list indexed by slot: exactly `slots` entries, each -1 (empty) or an id
// of `known`.
std::string CheckSlots(const nlohmann::json& dino, std::string_view key, size_t slots, const std::set<int>& known,
                       size_t index) {
  auto it = dino.find(std::string(key));
  if (it == dino.end() || !it->is_array()) return fmt::format("dino_list[{}].{} is missing or not a list", index, key);
  if (it->size() != slots)
    return fmt::format("dino_list[{}].{} holds {} slots, not {}", index, key, it->size(), slots);
  for (const auto& e : *it) {
    if (!IsInt32(e)) return fmt::format("dino_list[{}].{} holds a value that is not a 32-bit integer", index, key);
    int id = e.get<int>();
    if (id != -1 && !known.count(id)) return fmt::format("dino_list[{}].{} holds the unknown id {}", index, key, id);
  }
  return {};
}

std::string CheckDinoList(const nlohmann::json& list, const RecordRules& rules, int minDinos) {
  if (!list.is_array()) return "dino_list is not a list";
  if (list.size() < static_cast<size_t>(minDinos))
    return fmt::format("dino_list holds {} dinos, {} needed", list.size(), minDinos);
  // A player has one dino of each species: more is a list no game wrote.
  if (list.size() > rules.dinoIds.size())
    return fmt::format("dino_list holds {} dinos, at most {} allowed", list.size(), rules.dinoIds.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& d = list[i];
    if (!d.is_object()) return fmt::format("dino_list[{}] is not an object", i);
    auto id = d.find("dino_id");
    if (id == d.end() || !IsInt32(*id)) return fmt::format("dino_list[{}].dino_id is missing or not an integer", i);
    if (!rules.dinoIds.count(id->get<int>()))
      return fmt::format("dino_list[{}].dino_id {} is unknown", i, id->get<int>());
    auto level = d.find("dino_level");
    if (level == d.end() || !IsInt32(*level))
      return fmt::format("dino_list[{}].dino_level is missing or not an integer", i);
    int lv = level->get<int>();
    if (lv < 1 || lv > rules.maxDinoLevel) return fmt::format("dino_list[{}].dino_level {} is out of range", i, lv);
    if (auto n = d.find("dino_name"); n != d.end())
      if (auto e = CheckName(*n, fmt::format("dino_list[{}].dino_name", i)); !e.empty()) return e;
    // The game reads it into a float: a double past the float range is not one.
    if (auto g = d.find("dino_gearscore"); g != d.end()) {
      if (!g->is_number()) return fmt::format("dino_list[{}].dino_gearscore is not a number", i);
      double v = g->get<double>();
      if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return fmt::format("dino_list[{}].dino_gearscore is out of the float range", i);
    }
    if (auto e = CheckSlots(d, "dino_items", kDinoItemSlots, rules.itemIds, i); !e.empty()) return e;
    if (auto e = CheckSlots(d, "dino_battle_items", kDinoBattleItemSlots, rules.itemIds, i); !e.empty()) return e;
    if (auto e = CheckSlots(d, "dino_emotes", kDinoEmoteSlots, rules.emoteIds, i); !e.empty()) return e;
  }
  return {};
}

// Code points of one UTF-8 text (the text is already well-formed).
template <class F>
void ForEachCodePoint(std::string_view s, F&& f) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    if (i + len > s.size()) len = s.size() - i;
    uint32_t cp = c;
    if (len == 2) cp = c & 0x1F;
    if (len == 3) cp = c & 0x0F;
    if (len == 4) cp = c & 0x07;
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    f(cp, s.substr(i, len));
    i += len;
  }
}

}  // namespace

int EloFieldIndex(std::string_view field) {
  for (int i = 0; i < kEloFieldCount; ++i)
    if (kNumberFields[static_cast<size_t>(i)] == field) return i;
  return -1;
}

bool RecordRules::FromContentTables(const std::filesystem::path& tablesDir, RecordRules& out, std::string* error) {
  auto readRows = [&](const char* name, nlohmann::json& rows) {
    auto text = storage::ReadFile(tablesDir / name);
    if (!text) {
      if (error) *error = fmt::format("{} is missing", name);
      return false;
    }
    auto parsed = jsonrec::ParseValue(*text);
    if (!parsed || !parsed->is_array()) {
      if (error) *error = fmt::format("{} is not a list of rows", name);
      return false;
    }
    rows = std::move(*parsed);
    return true;
  };
  auto collect = [](const nlohmann::json& rows, const char* key, auto&& add) {
    for (const auto& r : rows)
      if (r.is_object())
        if (auto it = r.find(key); it != r.end() && it->is_number_integer()) add(it->get<int>());
  };
  RecordRules rules;
  nlohmann::json dinos, levels, items, emotes;
  if (!readRows("dinos.json", dinos) || !readRows("dino_levels.json", levels) || !readRows("items.json", items) ||
      !readRows("emotes.json", emotes))
    return false;
  collect(dinos, "dino_id", [&](int id) { rules.dinoIds.insert(id); });
  collect(levels, "level", [&](int lv) { rules.maxDinoLevel = std::max(rules.maxDinoLevel, lv); });
  collect(items, "item_id", [&](int id) { rules.itemIds.insert(id); });
  collect(emotes, "emote_id", [&](int id) { rules.emoteIds.insert(id); });
  out = std::move(rules);
  return true;
}

std::string CheckDocument(const nlohmann::json& doc, const RecordRules& rules, bool partial, int minDinos) {
  if (!doc.is_object()) return "the document is not an object";
  if (auto it = doc.find(std::string(kUserIdField)); it != doc.end()) {
    if (!it->is_string()) return fmt::format("{} is not a text", kUserIdField);
    if (it->get_ref<const std::string&>().size() > kMaxIdBytes)
      return fmt::format("{} is longer than {} bytes", kUserIdField, kMaxIdBytes);
  }
  if (auto it = doc.find(std::string(kUserNickField)); it != doc.end())
    if (auto e = CheckName(*it, kUserNickField); !e.empty()) return e;
  for (std::string_view key : kNumberFields)
    if (auto it = doc.find(std::string(key)); it != doc.end() && !IsCount(*it))
      return fmt::format("{} is not an integer from 0 to 2147483647", key);
  auto list = doc.find(std::string(kDinoListField));
  if (list == doc.end()) return partial ? std::string() : std::string("dino_list is missing");
  return CheckDinoList(*list, rules, std::max(minDinos, 1));
}

std::string CheckStoredDocument(const nlohmann::json& doc, const RecordRules& rules) {
  bool battle = doc.is_object() && doc.contains(kNumberFields[kBattleEloIndex]);
  return CheckDocument(doc, rules, false, battle ? kBattleTeamSize : 1);
}

std::string FitName(std::string_view name) {
  std::string clean = jsonrec::detail::SanitizeUtf8(name);
  std::string out;
  size_t kept = 0;
  ForEachCodePoint(clean, [&](uint32_t, std::string_view bytes) {
    if (kept++ < kMaxNameChars) out += bytes;
  });
  return out;
}

std::vector<int> FitSlots(const std::vector<int>& list, size_t slots, const std::set<int>& knownIds) {
  std::vector<int> out(slots, -1);
  for (size_t i = 0; i < slots && i < list.size(); ++i)
    if (knownIds.count(list[i])) out[i] = list[i];
  return out;
}

std::string DisplayNick(std::string_view nick) {
  std::string clean = jsonrec::detail::SanitizeUtf8(nick);
  std::string out;
  size_t shown = 0;
  ForEachCodePoint(clean, [&](uint32_t cp, std::string_view bytes) {
    if (shown >= kNickDisplayChars) return;
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) return;
    // The text renderer reads anything between angle brackets as a tag:
    // show look-alike brackets instead, so a nick can neither style nor hide text.
    if (cp == '<')
      out += "\xEF\xBC\x9C";  // U+FF1C
    else if (cp == '>')
      out += "\xEF\xBC\x9E";  // U+FF1E
    else
      out += bytes;
    ++shown;
  });
  // Trim the blanks the dropped characters may have left at either end.
  size_t b = out.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = out.find_last_not_of(' ');
  return out.substr(b, e - b + 1);
}

}  // namespace cloud
