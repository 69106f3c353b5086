/*
 * Builds display strings from numbers, time spans and enums, draws weighted indexes and does two
 * scene-tree jobs. Translated strings go through Text, which asks one process-wide source; with
 * none set it hands back the id, so the formatters still work before the localisation is wired.
 * Apart from that source and the process locale, nothing here keeps changeable state.
 */
#include "foundation/Helper.h"

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale>

#include <fmt/format.h>

#include "platform/engine/SceneObject.h"

namespace {
// Being local to the function, the source is built on first use, so static initialisers elsewhere
// can already install or call it.
Helper::TextSource& Source() {
  static Helper::TextSource source;
  return source;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative char values,
  // which bytes of non-ASCII names can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

// An empty function is accepted and puts Text back to returning ids.
void Helper::SetTextSource(TextSource source) { Source() = std::move(source); }

std::string Helper::Text(std::string_view textId) {
  auto& source = Source();
  return source ? source(textId) : std::string(textId);
}

void Helper::SetInvariantCulture() {
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
}

// Pairs each index with its weight and lets PickKey walk the running sum. With weights {1, 3} the
// total is 4; a random value of 0.5 gives 2, which is above 1 but within 4, so index 1 is chosen.
// An empty list gives 0, the key of a default pair.
int Helper::GetRandomWeightedID(const std::vector<int>& weights) {
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(weights.size());
  for (size_t i = 0; i < weights.size(); ++i) pairs.emplace_back(static_cast<int>(i), weights[i]);
  return PickKey(pairs);
}

std::string Helper::SpaceFormatInt(int value) {
  // Widen before taking the magnitude: -INT_MIN does not fit in an int.
  const int64_t wide = value;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string out;
  if (wide < 0) out += '-';
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A space goes in wherever the digits still to come form whole groups of three: 1234567 gets
    // one at i = 1 (6 left) and i = 4 (3 left). The i > 0 test keeps 123 from starting with a
    // space.
    if (i > 0 && (n - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string Helper::ToSignedInt(int value) {
  const int64_t wide = value;
  return fmt::format("{}{}", wide >= 0 ? '+' : '-', wide < 0 ? -wide : wide);
}

namespace {
// Whole units of a span, truncated towards zero as a time span reports them.
constexpr int64_t kTicksPerMinute = 60 * TimeSpan::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
}  // namespace

// Shows the largest non-zero unit and drops the rest: 90 minutes give hours = 1 and minutes = 30,
// and read as one hour. Only the count 1 takes the singular text, and under a minute the result is
// 0 minutes.
std::string Helper::TimeSpanLeftToString(TimeSpan span) {
  const int64_t days = span.ticks / kTicksPerDay;
  const int64_t hours = span.ticks / kTicksPerHour % 24;
  const int64_t minutes = span.ticks / kTicksPerMinute % 60;
  if (days > 0) return days == 1 ? "1 " + Text("timer_day") : fmt::format("{} {}", days, Text("timer_days"));
  if (hours > 0) return hours == 1 ? "1 " + Text("timer_hour") : fmt::format("{} {}", hours, Text("timer_hours"));
  return fmt::format("{} {}", minutes, Text("timer_minutes_short"));
}

std::string Helper::TimeSpanLeftToStringShort(TimeSpan span) {
  const int64_t totalDays = span.ticks / kTicksPerDay;
  if (totalDays >= 1) return fmt::format("{} {}", totalDays, Text("timer_days_short"));
  // Exactly one hour fails this test and is shown in hours, so a positive span of a minute or more
  // never reads as 0.
  if (span.ticks < kTicksPerHour)
    return fmt::format("{} {}", span.ticks / kTicksPerMinute, Text("timer_minutes_short"));
  return fmt::format("{} {}", span.ticks / kTicksPerHour, Text("timer_hours_short"));
}

std::string Helper::GetMinigameName(MinigameType type) {
  switch (type) {
    case MinigameType::SUBWAY: return "Zevi Zavu";
    case MinigameType::MATCH: return "Vaze Diduz";
    case MinigameType::ORB: return "Roro Dozora";
    case MinigameType::RISE: return "Rira Ravuve";
    case MinigameType::BATTLE: return "Vezo Viruv";
    case MinigameType::KNIVES: return "Zeza Did";
    default: return "minigame";
  }
}

std::string Helper::GetRoomName(RoomType type) {
  switch (type) {
    case RoomType::KITCHEN: return Text("room_kitchen");
    case RoomType::BATHROOM: return Text("room_bathroom");
    case RoomType::PLAYROOM: return Text("room_playroom");
  }
  return "";
}

std::string Helper::GetLeagueRankName(std::string_view name) {
  static constexpr std::pair<const char*, const char*> kWords[] = {{"bronze", "rank_bronze"},
                                                                   {"silver", "rank_silver"},
                                                                   {"gold", "rank_gold"},
                                                                   {"platinum", "rank_platinum"},
                                                                   {"unranked", "rank_unranked"}};
  std::string out(name);
  for (const auto& [word, key] : kWords) {
    if (out.find(word) == std::string::npos) continue;
    const std::string keyText(key);
    const std::string replacement = Text(keyText);
    // The search resumes after the inserted text. Without a text source the replacement equals the
    // key, and searching again from pos would loop forever. "rank_gold_2" becomes the text of
    // rank_gold followed by "_2".
    for (size_t pos = out.find(keyText); pos != std::string::npos; pos = out.find(keyText, pos + replacement.size()))
      out.replace(pos, keyText.size(), replacement);
    return out;
  }
  return out;
}

const std::vector<Helper::Language>& Helper::Languages() {
  static const std::vector<Language> kLanguages = {
      {"English", "en"},   {"German", "de"},    {"Vietnamese", "vi"}, {"Russian", "ru"},    {"French", "fr"},
      {"Hungarian", "hu"}, {"Japanese", "jap"}, {"Polish", "pl"},     {"Korean", "kor"},    {"Dutch", "nl"},
      {"Spanish", "es"},   {"Turkish", "tr"},   {"Indonesian", "id"}, {"Portuguese", "pt"}, {"Italian", "it"},
  };
  return kLanguages;
}

std::string Helper::GetLanguageShort(std::string_view englishName) {
  for (const Language& l : Languages())
    if (englishName == l.englishName) return l.code;
  return "en";
}

// An empty text matches the first child, since an empty needle is found at position 0.
engine::SceneObject* Helper::FindChildWithString(const engine::SceneObject* parent, std::string_view text) {
  if (!parent) return nullptr;
  const std::string needle = Lower(text);
  for (engine::SceneObject* child : parent->children())
    if (Lower(child->name()).find(needle) != std::string::npos) return child;
  return nullptr;
}

void Helper::SetLayerRecursively(engine::SceneObject* object, int layer) {
  if (!object) return;
  object->layer = layer;
  for (engine::SceneObject* child : object->children()) SetLayerRecursively(child, layer);
}
