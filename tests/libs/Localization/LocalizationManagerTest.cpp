/*
 * Exercises the language manager through its static calls: lookups by id, switching and forcing a
 * language, the choice of the first language, and fonts. The manager starts itself on first use,
 * when a lookup or a read of the current id loads the settings and picks a language. Stored
 * preferences, system language and resource root must therefore be set before that first call, or
 * after a Reset(). The fixture resets this shared state around each test and reports a system
 * language without an entry, so a test that sets nothing else begins in English.
 */
#include <vector>

#include "libs/Localization/CompositeFormat.h"

#include "tests/libs/Localization/LocalizationFixture.h"

using ZNT::Localization::LocalizationManager;
using ZNT::Localization::LocalizationUtils;
namespace Support = ZNT::Localization::Support;

TEST_F(LocalizationFixture, LookupsOfTheFirstLanguageWithPlaceholdersForMissingIdsAndBadFormats) {
  struct Case {
    std::string id;
    std::vector<std::string> args;
    // Chooses between the two GetText forms, since empty args alone could also mean formatting
    // with no arguments.
    bool withArgs;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"hello", {}, false, "Hello"},
      {"dup", {}, false, "second"},  // the later entry of an id listed twice wins
      {"greet", {"Ann", "Bo"}, true, "Hi Ann and Bo"},
      {"count", {"5"}, true, "5 left"},
      {"count", {}, false, "{0} left"},  // without arguments the text is not formatted
      {"braces", {"a", "b"}, true, "{a}   b|a  |b"},
      {"three", {"a", "b"}, true, "#FOARGH"},  // {2} with two arguments
      {"nope", {}, false, "#ARGH"},
      {"nope", {"a"}, true, "#ARGH"},
  };
  for (const Case& c : cases) {
    const std::string got =
        c.withArgs ? LocalizationManager::GetText(c.id, c.args) : LocalizationManager::GetText(c.id);
    EXPECT_EQ(got, c.expected) << c.id;
  }
  // A system language without an entry and no stored language: English.
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
  EXPECT_TRUE(log.Contains(Tagged(
      "Exception for: three - Index (zero based) must be greater than or equal to zero and less than the size of "
      "the argument list.")));
  // Both "nope" rows log, so a repeated miss is not silenced and the lookup with arguments reports
  // like the plain one.
  EXPECT_EQ(log.Count(Tagged("No string for: nope")), 2u);
  EXPECT_TRUE(LocalizationManager::Has("hello"));
  EXPECT_FALSE(LocalizationManager::Has("nope"));
}

TEST_F(LocalizationFixture, MalformedFormatStringsGiveTheInvalidFormatPlaceholder) {
  using ZNT::Localization::FormatComposite;
  // Each string breaks in its own way: an unclosed brace, a name for an index, a stray closing
  // brace, a comma without a width, an index too large for a 32-bit int, and a brace inside the
  // format part.
  for (const char* bad : {"{0", "{a}", "x}", "{0,}", "{99999999999}", "{0:{}"}) {
    std::string error;
    EXPECT_FALSE(FormatComposite(bad, {"a"}, error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(LocalizationFixture, MissingIdEventCarriesTheIdOnEveryMissingLookup) {
  std::vector<std::string> seen;
  LocalizationManager::MissingIdEvent().Add([&](const std::string& id) { seen.push_back(id); });
  // GetText and Get both raise the event on a miss, and the successful lookup between them adds
  // nothing. Get answers a miss with null, where GetText gives a placeholder.
  LocalizationManager::GetText("a_missing");
  EXPECT_EQ(LocalizationManager::Get("hello")->text, "Hello");
  EXPECT_EQ(LocalizationManager::Get("b_missing"), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"a_missing", "b_missing"}));
}

TEST_F(LocalizationFixture, SwitchingLanguagesFallsBackKeepsTheOldStringsOnAFailedLoadAndStoresTheAppLanguage) {
  LocalizationManager::SwitchTo("de");
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
  EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");
  // An exact comparison works here because 0.5 has an exact float representation.
  EXPECT_EQ(LocalizationManager::Get("hello")->sizeMod, 0.5f);
  EXPECT_EQ(LocalizationManager::GetText("dup"), "zweite");
  // "Lang" holds the app language, which nobody forced: empty, not "de".
  EXPECT_TRUE(storage::PreferenceStore::HasKey("Lang"));
  EXPECT_EQ(storage::PreferenceStore::GetString("Lang", "?"), "");

  // The same language again reloads the entries and keeps the fonts.
  log.Clear();
  LocalizationManager::SwitchTo("de");
  EXPECT_TRUE(log.Contains(Tagged("Ignoring langres recreation: langres-de")));

  // A resource that cannot be loaded keeps the previous strings.
  log.Clear();
  LocalizationManager::SwitchTo("fr");
  EXPECT_TRUE(log.Contains(Tagged("Error loading langres")));
  // The current id follows the request even though the load failed, while the strings stay German.
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "fr");
  EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");

  // A language without a resource id uses "main".
  log.Clear();
  LocalizationManager::SwitchTo("pl");
  EXPECT_TRUE(log.Contains(Tagged("No language resource defined for lang: pl, returning default")));
  EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello (main)");

  // An undefined language falls back to English; so do the game's ids a list lacks.
  for (const char* undefined : {"xx", "jap"}) {
    // Starting each round from German makes the fallback visible: on the second round English
    // would already be current, and a switch that did nothing would pass.
    LocalizationManager::SwitchTo("de");
    log.Clear();
    LocalizationManager::SwitchTo(undefined);
    EXPECT_TRUE(
        log.Contains(Tagged(std::string("Cant switch nonexistent lang (") + undefined + "), switching to default")));
    EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
  }
}

TEST_F(LocalizationFixture, FirstUseTakesForcedEnglishThenTheStoredLanguageThenTheSystemLanguage) {
  // "ForcedEn" wins over a stored language once, and is consumed.
  storage::PreferenceStore::SetString("Lang", "de");
  storage::PreferenceStore::SetInt("ForcedEn", 1);
  // This read starts the manager, which is why both keys are stored before it.
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
  EXPECT_TRUE(LocalizationManager::ForceEnglish());
  EXPECT_FALSE(storage::PreferenceStore::HasKey("ForcedEn"));
  // The forced choice also replaces the stored "de", so English would outlast the consumed key.
  EXPECT_EQ(storage::PreferenceStore::GetString("Lang", ""), "en");

  // The next launch uses "Lang".
  storage::PreferenceStore::SetString("Lang", "de");
  // Stands for a new launch: the manager's state is dropped while the preference store keeps its
  // values.
  LocalizationManager::Reset();
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");

  // Without a stored language the system's language is taken.
  storage::PreferenceStore::DeleteAll();
  LocalizationManager::Reset();
  // Set after the reset and before the next lookup, because the system language is consulted when
  // the manager starts.
  LocalizationUtils::SetSystemLanguage("German");
  EXPECT_EQ(LocalizationManager::SystemLangId(), "de");
  EXPECT_EQ(LocalizationManager::GetText("hello"), "Hallo");

  // A first call that switches elsewhere loads twice: the system's, then the asked one.
  LocalizationManager::Reset();
  log.Clear();
  LocalizationManager::SwitchTo("en");
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
  EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
}

TEST_F(LocalizationFixture, ForcingALanguage) {
  // A language the settings don't define is logged and ignored here, unlike SwitchTo, which falls
  // back to English.
  LocalizationManager::ForceLanguage("it");
  EXPECT_TRUE(log.Contains(Tagged("Trying to force lang: it but it isnt defined, ignoring")));
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");

  LocalizationManager::ForceLanguage("de");
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
  // Forcing stores the id as the app language, where a plain SwitchTo leaves "Lang" empty.
  EXPECT_EQ(storage::PreferenceStore::GetString("Lang", ""), "de");
  EXPECT_FALSE(LocalizationManager::ForceEnglish());

  // With an argument the call forces English; without one, as above, it only asks whether English
  // is forced.
  LocalizationManager::ForceEnglish(true);
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
  EXPECT_EQ(storage::PreferenceStore::GetString("Lang", ""), "en");

  // The system language must differ from the forced English, or the return to it below could not
  // be seen.
  LocalizationUtils::SetSystemLanguage("German");
  LocalizationManager::ClearForcedLanguage();
  // The key is emptied and not deleted: a deleted key would return the default "?".
  EXPECT_EQ(storage::PreferenceStore::GetString("Lang", "?"), "");
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "de");
  // The list comes from the settings in their order, so French is in it although its resource does
  // not load.
  EXPECT_EQ(LocalizationManager::GetAllDefinedLanguages(), (std::vector<std::string>{"en", "de", "fr", "pl"}));
  EXPECT_TRUE(LocalizationManager::HasLanguage("fr"));
  // Ids are matched by exact case.
  EXPECT_FALSE(LocalizationManager::HasLanguage("FR"));
}

TEST_F(LocalizationFixture, FontsFollowTheResourceAlongTheFallbackChain) {
  // English names a font of the application's resources and a rich-text font.
  ASSERT_TRUE(LocalizationManager::CurrentFont().has_value());
  EXPECT_EQ(LocalizationManager::CurrentFont()->name, "MainFont");
  auto* rich = LocalizationManager::GetFontKeeper<Support::RichTextFontKeeper>("richtext");
  ASSERT_NE(rich, nullptr);
  ASSERT_TRUE(rich->font.has_value());
  EXPECT_EQ(rich->font->name, "Fonts/rich-en");
  // A keeper that cannot be created is logged and its lookup gives null, while the rich-text
  // keeper above still works.
  EXPECT_EQ(LocalizationManager::GetFontKeeper("nokeeper"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(Tagged("Error trying to instantiate keeper: Bogus.Keeper")));

  // German names a device font: no device font at all leaves no current font.
  log.Clear();
  // The fixture starts with an empty list of installed device fonts, so no locator and no fallback
  // can match.
  LocalizationManager::SwitchTo("de");
  EXPECT_FALSE(LocalizationManager::CurrentFont().has_value());
  EXPECT_TRUE(log.Contains(Tagged("No custom font for keeper/name: richtext / Missing")));
  EXPECT_TRUE(log.Contains(Tagged("No keeper by name: nokeeper")));

  // The first locator with matches wins; several matches take the first.
  ZNT::Localization::FontServices::SetOSInstalledFontNames({"Roboto", "NotoSans-Regular", "NotoSans-Bold"});
  // A switch to the language already loaded keeps its fonts, so the test leaves German and comes
  // back to have the new list of installed fonts searched.
  LocalizationManager::SwitchTo("en");
  log.Clear();
  LocalizationManager::SwitchTo("de");
  ASSERT_TRUE(LocalizationManager::CurrentFont().has_value());
  // Roboto is first in the installed list but loses to the locator's match. Of the two NotoSans
  // fonts that match, the first listed is taken.
  EXPECT_EQ(*LocalizationManager::CurrentFont(), (ZNT::Localization::Font{"NotoSans-Regular", 48}));
  EXPECT_TRUE(log.Contains(Tagged("More than 1 font available for criteria, choosing first")));

  // No locator matches: the system fallback fonts at size 60.
  ZNT::Localization::FontServices::SetOSInstalledFontNames({"Arial", "Roboto"});
  LocalizationManager::SwitchTo("en");
  LocalizationManager::SwitchTo("de");
  // Arial is listed first among the installed fonts, yet Roboto is chosen, so the order of the
  // installed list does not decide between fallbacks.
  EXPECT_EQ(*LocalizationManager::CurrentFont(), (ZNT::Localization::Font{"Roboto", 60}));
}

TEST_F(LocalizationFixture, WithoutEnglishNothingLoadsAndMissingIdsShowThemselves) {
  // The root is moved before the first lookup, so the manager starts from the settings of this
  // folder.
  storage::Resources::SetRoot(Root("no-english"));
  // With no language loaded the id itself comes back, not the "#ARGH" given for an id missing from
  // loaded strings.
  EXPECT_EQ(LocalizationManager::GetText("hello"), "hello");
  EXPECT_TRUE(log.Contains(Tagged("Lang source set to app, but no language id specified, using default")));
  EXPECT_TRUE(log.Contains(Tagged("Default language (en) is not defined!")));
  // The id still reads "en" although that language is not defined, so callers get a usable value.
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
}

TEST_F(LocalizationFixture, MissingSettingsAreLoggedAndLookupsStillAnswer) {
  storage::Resources::SetRoot(Root("Fonts"));
  // Without settings a lookup gives the missing-id placeholder, and the manager stays
  // uninitialized afterwards.
  EXPECT_EQ(LocalizationManager::GetText("hello"), "#ARGH");
  EXPECT_TRUE(log.Contains(Tagged("No settings at resource path: LocalizationSettings")));
  EXPECT_FALSE(LocalizationManager::IsInitialized());
  LocalizationManager::SwitchTo("de");  // nothing to switch to, and no crash
  EXPECT_EQ(LocalizationManager::CurrentLangId(), "en");
}

TEST_F(LocalizationFixture, SystemLanguageIdsAndScenePaths) {
  // "Unknown" has an entry of its own, "xx", so it does not take the argument. Only Swedish,
  // absent from the map, returns "fallback".
  for (auto [name, id] : std::vector<std::pair<std::string, std::string>>{
           {"Japanese", "jp"}, {"Korean", "ko"}, {"Danish", "dk"}, {"Unknown", "xx"}, {"Swedish", "fallback"}}) {
    LocalizationUtils::SetSystemLanguage(name);
    EXPECT_EQ(LocalizationUtils::GetSystemLanguageId("fallback"), id) << name;
  }
  engine::Engine::Get().RegisterScene("Menu", [] {
    auto* root = engine::SceneObject::Create("Canvas");
    engine::SceneObject::Create("Label", engine::SceneObject::Create("Panel", root));
  });
  engine::Engine::Get().LoadSceneImmediate("Menu");
  // FindObject takes a path from the root object, while GetPath puts the scene name in front.
  EXPECT_EQ(LocalizationUtils::GetPath(engine::Engine::Get().FindObject("Canvas/Panel/Label")),
            "Menu/Canvas/Panel/Label");
  // A null object gives the word "null", so a log message can still be built from it.
  EXPECT_EQ(LocalizationUtils::GetPath(static_cast<const engine::SceneObject*>(nullptr)), "null");
}
