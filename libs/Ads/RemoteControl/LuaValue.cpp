/*
 * Turns script values into the three typed variables and back, and moves the kept half of each
 * variable to and from PreferenceStore. A set first goes through the type's Converter; only a
 * successful conversion changes the variable, and a prefs change is then written to the store in
 * the same call. Session values stay in memory. Numbers are stored as text through FormatNumber
 * and come back through ParseNumber, which also reads text that a script assigns to a number
 * variable. No setter here calls the store's Save.
 */
#include "libs/Ads/RemoteControl/LuaValue.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/storage/PreferenceStore.h"

namespace ZNT::Ads::RemoteControl {

// These names are written into the stored list of variables, so changing one makes entries saved
// earlier unreadable to KindFromTypeId.
const char* TypeId(LuaKind kind) {
  switch (kind) {
    case LuaKind::Bool: return "bool";
    case LuaKind::Number: return "number";
    case LuaKind::String: return "string";
  }
  return "";
}

std::optional<LuaKind> KindFromTypeId(std::string_view typeId) {
  if (typeId == "bool") return LuaKind::Bool;
  if (typeId == "number") return LuaKind::Number;
  if (typeId == "string") return LuaKind::String;
  return std::nullopt;
}

std::string FormatNumber(double value) { return fmt::format("{}", value); }

// Strips one sign, drops group commas and lets from_chars read the rest, which must be used up
// entirely. "1,234.5-" loses its trailing minus, becomes "1234.5" and gives -1234.5.
std::optional<double> ParseNumber(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  // One sign at most is taken, leading first: "-5-" leaves "5-", which the end check below
  // refuses.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
    negative = text.back() == '-';
    text.remove_suffix(1);
  }
  if (text.empty() || text.size() > 400) return std::nullopt;
  // Group separators belong to the whole part only.
  std::string digits;
  digits.reserve(text.size());
  bool inWhole = true;
  for (char c : text) {
    if (c == '.' || c == 'e' || c == 'E') inWhole = false;
    // A comma at the very start or after the point is kept, so from_chars stops there and ",5" or
    // "1.5,2" is refused.
    if (c == ',' && inWhole && !digits.empty()) continue;
    digits.push_back(c);
  }
  // from_chars takes a minus itself, so without this "--5" would come out as 5. The text is not
  // empty and its first character is always copied, so front() is valid.
  if (digits.front() == '-' || digits.front() == '+') return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  if (end != digits.data() + digits.size()) return std::nullopt;
  // The end check has already passed, so "1e999" gets here and becomes infinity, while "1e999x"
  // was refused above.
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value unset: read it as the nearest representable.
    value = std::strtod(digits.c_str(), nullptr);
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// --- bool -----------------------------------------------------------------
std::optional<bool> LuaBool::Converter(const LuaAny& value) const {
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* n = std::get_if<double>(&value)) return *n != 0;
  // Case is ignored but spaces are not, and "1" or "" does not convert. LuaString's "True" and
  // "False" do read back here.
  if (auto* s = std::get_if<std::string>(&value)) {
    std::string lower;
    for (char c : *s) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "true") return true;
    if (lower == "false") return false;
  }
  return std::nullopt;
}
void LuaBool::Serialize() const { storage::PreferenceStore::SetInt(prefsKey, prefsValue ? 1 : 0); }
// Runs from the constructor, once the base has set prefsKey. A missing key, or a stored integer
// other than 1, reads as false.
void LuaBool::Deserialize() { prefsValue = storage::PreferenceStore::GetInt(prefsKey, 0) == 1; }

// --- number ---------------------------------------------------------------
std::optional<double> LuaNumber::Converter(const LuaAny& value) const {
  if (auto* n = std::get_if<double>(&value)) return *n;
  if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
  if (auto* s = std::get_if<std::string>(&value)) return ParseNumber(*s);
  return std::nullopt;
}
void LuaNumber::Serialize() const { storage::PreferenceStore::SetString(prefsKey, FormatNumber(prefsValue)); }
void LuaNumber::Deserialize() {
  // A missing key gives "", which ParseNumber refuses, so the variable starts at 0.
  prefsValue = ParseNumber(storage::PreferenceStore::GetString(prefsKey, "")).value_or(0.0);
}

// --- string ---------------------------------------------------------------
LuaString::LuaString(std::string key) : prefsKey(std::move(key)) {
  // Reads through prefsKey, because key has been moved from by now.
  prefsValue = storage::PreferenceStore::GetString(prefsKey, "");
}
void LuaString::SetPrefs(std::string value) {
  prefsValue = std::move(value);
  storage::PreferenceStore::SetString(prefsKey, prefsValue);
}
std::optional<std::string> LuaString::Converter(const LuaAny& value) {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* b = std::get_if<bool>(&value)) return std::string(*b ? "True" : "False");
  if (auto* n = std::get_if<double>(&value)) return FormatNumber(*n);
  return std::nullopt;
}
bool LuaString::SetPrefsValue(const LuaAny& value) {
  auto converted = Converter(value);
  if (!converted) return false;
  SetPrefs(std::move(*converted));
  return true;
}
LuaAny LuaString::SessionOnlyValue() const {
  // Unset text is nil, unlike a boolean or number, which starts the run as false or 0. Nil does
  // not convert, so SetSessionOnlyValue cannot bring a text back to unset.
  if (!SessionOnly) return std::monostate{};
  return *SessionOnly;
}
bool LuaString::SetSessionOnlyValue(const LuaAny& value) {
  auto converted = Converter(value);
  if (!converted) return false;
  SessionOnly = std::move(*converted);
  return true;
}

}  // namespace ZNT::Ads::RemoteControl
