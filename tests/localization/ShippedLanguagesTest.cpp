// The shipped language data against the game: every text id the code asks
// for exists in English, German is complete, and every language of the
// game's table is defined and ships a readable resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
// A file that can't be opened isn't reported here: the result is an empty string, so the caller's
// parse check has to catch it. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
const fs::path kContent = fs::path(PET_SOURCE_DIR) / "content";

// Takes the resource suffix, so "en" reads content/Languages/langres-en.json. The ids come back as
// a set, which lets two languages be compared with == whatever the order of their entries; a
// repeated id counts once. Failures are EXPECTs, so the caller still gets whatever was read.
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

// The literal ids of the text calls in the game's sources.
std::set<std::pair<std::string, std::string>> RequestedIds() {
  // The id has to be a lower-case literal at the start of the first argument, as in
  // GetText("some_id") or Text(std::string("some_id")). An id held in a variable isn't found.
  static const std::regex call(
      R"re((?:GetText|Helper::Text|\bText|RefreshText|\bRefresh)\(\s*(?:std::string\()?\s*"([a-z][a-z0-9_]*)")re");
  static const std::regex field(R"re(localizationId\s*=\s*"([a-z][a-z0-9_]*)")re");
  std::set<std::pair<std::string, std::string>> out;
  for (const char* dir : {"app", "foundation", "libs", "pet", "home", "economy", "minigames", "tutorial", "services"}) {
    const fs::path root = fs::path(PET_SOURCE_DIR) / dir;
    // The directory iterator throws on a missing path, hence the check first.
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadFile(entry.path());
      // Group 1 of both patterns is the id. It is stored with its file, so a missing id is
      // reported for each file that asks for it. The match iterators point into text, which must
      // outlive the loop.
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
  // Without this, a scan that matched nothing would let the loop below pass unchecked.
  EXPECT_FALSE(requested.empty());
  for (const auto& [id, file] : requested) EXPECT_TRUE(english.count(id)) << id << " asked for in " << file;
  // Equality works both ways: German fails on a missing id and also on one that English lacks.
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
    // The language is found by its code, but its file is named by resourceId, so the two may
    // differ.
    const LocalizationSettings::Language* lang = settings.FindLanguage(l.code);
    ASSERT_NE(lang, nullptr) << l.code;
    // Untranslated entries carry the English text, so no id shows a placeholder.
    EXPECT_EQ(Ids(lang->resourceId), english) << l.code;
  }
  // The game's codes were all found above, so a larger count here means the settings define a
  // language the game doesn't list.
  EXPECT_EQ(defined.size(), Helper::Languages().size());
}
