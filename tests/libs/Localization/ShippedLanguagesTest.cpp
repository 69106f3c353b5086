// The shipped language data against the game: every text id the code asks
// for exists in English, German is complete, every language of the game's
// table is defined and ships a readable resource, and every language
// translates each English text with the same placeholders and tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "foundation/Helper.h"
#include "libs/Localization/LanguageResource.h"
#include "libs/Localization/LocalizationSettings.h"
#include "platform/json/JsonRecord.h"

namespace fs = std::filesystem;
using namespace ZNT::Localization;

namespace {
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
const fs::path kContent = fs::path(PET_SOURCE_DIR) / "content";

std::set<std::string> Ids(const std::string& lang) {
  LanguageResource res;
  EXPECT_TRUE(jsonrec::FromJson(ReadFile(kContent / "Languages" / ("langres-" + lang + ".json")), res)) << lang;
  std::set<std::string> ids;
  for (const LocalizedText& t : res.localizedStrings) {
    EXPECT_FALSE(t.text.empty()) << lang << ": " << t.id;
    ids.insert(t.id);
  }
  return ids;
}

// Text by id, as the manager keeps it (a later entry replaces an earlier one).
std::map<std::string, std::string> Texts(const std::string& lang) {
  LanguageResource res;
  EXPECT_TRUE(jsonrec::FromJson(ReadFile(kContent / "Languages" / ("langres-" + lang + ".json")), res)) << lang;
  std::map<std::string, std::string> texts;
  for (const LocalizedText& t : res.localizedStrings) texts[t.id] = t.text;
  return texts;
}

// The format placeholders ({0}, {1:N0}, ...) and rich-text/sprite tags of a
// text, sorted: a translation may move them, but must keep every one of them,
// or formatting fails or an icon goes missing.
std::vector<std::string> Markers(const std::string& text) {
  static const std::regex marker(R"re(\{\d+(?:[,:][^}]*)?\}|<[^<>]*>)re");
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), marker), end; it != end; ++it) out.push_back(it->str());
  std::sort(out.begin(), out.end());
  return out;
}

// Texts that rightly read the same as English: unit letters many languages
// share, "OK", and words a language has in common with English.
bool MaySameAsEnglish(const std::string& lang, const std::string& id) {
  static const std::set<std::string> everywhere = {"timer_days_short", "timer_hours_short", "timer_minutes_short",
                                                   "timer_seconds_short", "button_ok"};
  static const std::map<std::string, std::set<std::string>> perLanguage = {
      {"de", {"rank_bronze", "rank_gold", "subway_magnet", "match_hammer"}},
      {"fr", {"rank_bronze"}},
      {"id", {"arcade_upgrade_level"}},
      {"pt", {"rank_bronze"}},
  };
  if (everywhere.count(id)) return true;
  const auto it = perLanguage.find(lang);
  return it != perLanguage.end() && it->second.count(id);
}

// The literal ids of the text calls in the game's sources.
std::set<std::pair<std::string, std::string>> RequestedIds() {
  static const std::regex call(
      R"re((?:GetText|Helper::Text|\bText|RefreshText|\bRefresh)\(\s*(?:std::string\()?\s*"([a-z][a-z0-9_]*)")re");
  static const std::regex field(R"re(localizationId\s*=\s*"([a-z][a-z0-9_]*)")re");
  std::set<std::pair<std::string, std::string>> out;
  for (const char* dir : {"app", "foundation", "libs", "pet", "home", "economy", "minigames", "tutorial", "services"}) {
    const fs::path root = fs::path(PET_SOURCE_DIR) / dir;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadFile(entry.path());
      for (const std::regex* re : {&call, &field})
        for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it)
          out.insert({(*it)[1].str(), fs::relative(entry.path(), PET_SOURCE_DIR).string()});
    }
  }
  return out;
}
}  // namespace

TEST(ShippedLanguagesTest, EnglishHasEveryIdTheCodeAsksForAndGermanIsComplete) {
  const std::set<std::string> english = Ids("en");
  const auto requested = RequestedIds();
  EXPECT_FALSE(requested.empty());
  for (const auto& [id, file] : requested) EXPECT_TRUE(english.count(id)) << id << " asked for in " << file;
  EXPECT_EQ(Ids("de"), english);
}

TEST(ShippedLanguagesTest, EveryLanguageOfTheGameIsDefinedAndShipsAResource) {
  LocalizationSettings settings;
  ASSERT_TRUE(jsonrec::FromJson(ReadFile(kContent / "LocalizationSettings.json"), settings));
  std::set<std::string> defined;
  for (const auto& l : settings.languages) defined.insert(l.id);
  const std::set<std::string> english = Ids("en");
  for (const Helper::Language& l : Helper::Languages()) {
    EXPECT_TRUE(defined.count(l.code)) << l.code;
    const LocalizationSettings::Language* lang = settings.FindLanguage(l.code);
    ASSERT_NE(lang, nullptr) << l.code;
    // Every id English has, so no label shows a missing-id placeholder.
    const std::set<std::string> ids = Ids(lang->resourceId);
    for (const std::string& id : english) EXPECT_TRUE(ids.count(id)) << l.code << " lacks " << id;
  }
  EXPECT_EQ(defined.size(), Helper::Languages().size());
}

TEST(ShippedLanguagesTest, EveryLanguageTranslatesEachEnglishTextKeepingItsPlaceholdersAndTags) {
  LocalizationSettings settings;
  ASSERT_TRUE(jsonrec::FromJson(ReadFile(kContent / "LocalizationSettings.json"), settings));
  const std::map<std::string, std::string> english = Texts("en");
  ASSERT_FALSE(english.empty());
  for (const LocalizationSettings::Language& lang : settings.languages) {
    if (lang.id == "en") continue;
    const std::map<std::string, std::string> texts = Texts(lang.resourceId);
    // Over the ids English has: a language may already carry texts English
    // gains later.
    for (const auto& [id, source] : english) {
      SCOPED_TRACE(lang.id + ": " + id);
      const auto it = texts.find(id);
      if (it == texts.end()) {
        ADD_FAILURE() << "missing";
        continue;
      }
      EXPECT_EQ(Markers(it->second), Markers(source)) << it->second;
      if (!MaySameAsEnglish(lang.id, id)) {
        EXPECT_NE(it->second, source) << "still English";
      }
    }
  }
}
