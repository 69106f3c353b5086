/*
 * Follows script variables from a Lua function to the preference store and back. What a script
 * writes through v is stored under "lua." plus the name, while the names and types of these and of
 * the sessionOnly variables are listed under "lua.defVars", from which a later start finds them
 * again. Restart plays such a new start by resetting the library and reopening the same file. The
 * last tests go through a whole client start and check which placements a script can hold back and
 * that opened ads reach every script.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "libs/Ads/RemoteControl/LuaAdConfiguration.h"
#include "platform/engine/Log.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;
using namespace ZNT::Ads::RemoteControl;
using storage::PreferenceStore;

namespace {
class ScriptVariables : public adstest::AdsFixture {
 protected:
  // Fetched anew on each call because Restart resets what BaseAPIExtensions holds; a reference
  // taken before a restart must not be used after it.
  LuaPlayerPrefsVariableSet& set() { return BaseAPIExtensions::LuaVariableSet(); }
  // The cast relies on Declare returning a variable of the kind asked for, even if the stored list
  // gives the name another type.
  LuaNumber& Number(const char* name) { return *static_cast<LuaNumber*>(set().Declare(name, LuaKind::Number)); }
};
}  // namespace

TEST_F(ScriptVariables, ANewNumberIsStoredListedAndFoundAgainByTheNextCall) {
  LuaAdConfiguration config(R"(
    v = {} sessionOnly = {}
    function shouldShowAd()
      local seen = v.made
      v.made = 5
      sessionOnly.flag = true
      return seen == 5
    end)",
                            set());
  // In the first call v.made is nil, so the comparison with 5 is false; the call stores 5 and the
  // second one finds it.
  EXPECT_FALSE(config.ShouldShowAd());
  EXPECT_EQ(PreferenceStore::GetString("lua.made"), "5");
  auto list = nlohmann::json::parse(PreferenceStore::GetString("lua.defVars"));
  // The sessionOnly flag is listed too, by name and type, and the entries stand in the order of
  // their first assignment.
  EXPECT_EQ(list, nlohmann::json::parse(R"({"KeyTypePairs":[{"Key":"made","typeId":"number"},
                                             {"Key":"flag","typeId":"bool"}]})"));
  EXPECT_TRUE(config.ShouldShowAd());
}

TEST_F(ScriptVariables, StoredValuesSurviveARestartAndRunValuesDoNot) {
  const double tiny = 1.5e-300, huge = 1e300, third = 1.0 / 3, negative = -42.25;
  {
    LuaAdConfiguration config(R"(
      v = {} sessionOnly = {}
      function shouldShowAd()
        v.tiny = 1.5e-300  v.huge = 1e300  v.third = 1 / 3  v.negative = -42.25
        v.yes = true  v.word = "hello"
        sessionOnly.runNumber = 7  sessionOnly.runText = "run"
        return true
      end)",
                              set());
    ASSERT_TRUE(config.ShouldShowAd());
  }
  // The configuration has already left its scope, which matters because it was given the set that
  // is reset here.
  Restart();
  LuaPlayerPrefsVariableSet& again = set();
  auto number = [&](const char* name) {
    return std::get<double>(again.LazyGetValue(name, LuaKind::Number)->PrefsValue());
  };
  EXPECT_EQ(number("tiny"), tiny) << PreferenceStore::GetString("lua.tiny");
  EXPECT_EQ(number("huge"), huge) << PreferenceStore::GetString("lua.huge");
  // The comparison is exact, so the stored text needs enough digits: 1/3 written with 15 digits
  // would read back as a different double.
  EXPECT_EQ(number("third"), third);
  EXPECT_EQ(number("negative"), negative);
  EXPECT_EQ(std::get<bool>(again.LazyGetValue("yes", LuaKind::Bool)->PrefsValue()), true);
  EXPECT_EQ(std::get<std::string>(again.LazyGetValue("word", LuaKind::String)->PrefsValue()), "hello");
  // The list still knows both run variables, but their values are gone: a number starts again at
  // 0, a text at no value, which a script sees as nil.
  EXPECT_EQ(std::get<double>(again.LazyGetValue("runNumber", LuaKind::Number)->SessionOnlyValue()), 0);
  EXPECT_TRUE(
      std::holds_alternative<std::monostate>(again.LazyGetValue("runText", LuaKind::String)->SessionOnlyValue()));

  LuaAdConfiguration reader(R"(
    v = {} sessionOnly = {}
    function shouldShowAd()
      return v.huge == 1e300 and v.tiny == 1.5e-300 and v.word == "hello" and sessionOnly.runNumber == 0
             and sessionOnly.runText == nil
    end)",
                            again);
  EXPECT_TRUE(reader.ShouldShowAd());
}

TEST_F(ScriptVariables, StoredNumbersReadBackInTheirTextForms) {
  // Spaces around the number and commas within it are ignored, and a minus may also stand at the
  // end, so "3.5-" gives -3.5. Text that does not read as one decimal number gives 0, with
  // hexadecimal and a doubled sign among the refused forms.
  struct Case {
    const char* stored;
    double value;
  } cases[] = {
      {"12", 12},           {" 12 ", 12}, {"-3.5", -3.5}, {"3.5-", -3.5}, {"1,234.5", 1234.5}, {"1E+300", 1e300},
      {"2.5e-10", 2.5e-10}, {"abc", 0},   {"", 0},        {"1.2.3", 0},   {"0x10", 0},         {"--1", 0}};
  for (const Case& c : cases) {
    // The text goes straight into the store, past the setter, so forms that the library might not
    // write itself are read as well.
    PreferenceStore::SetString("lua.n", c.stored);
    LuaNumber n("lua.n");
    EXPECT_EQ(n.Prefs(), c.value) << '"' << c.stored << '"';
  }
  PreferenceStore::SetInt("lua.b", 2);
  EXPECT_FALSE(LuaBool("lua.b").Prefs()) << "only 1 is true";
}

TEST_F(ScriptVariables, AVariableKeepsItsTypeAndTheCountersStayNumbers) {
  Number("entryCount").SetPrefs(2);
  LuaAdConfiguration config(R"(
    v = {} sessionOnly = {}
    function shouldShowAd() v.entryCount = "41" return true end)",
                            set());
  // "41" becomes the number 41 and the variable keeps its type. A text without a number in it,
  // such as 'lots' in the sandbox table, stops the script instead.
  EXPECT_TRUE(config.ShouldShowAd()) << "a text that reads as a number converts";
  EXPECT_EQ(Number("entryCount").Prefs(), 41);

  // A list stored by an older game that made a counter a text: the counter
  // is made a number again, reading its stored value as one.
  Restart();
  // The first entry is readable. The others are skipped: a name with a space, an unknown type and
  // a bare 7 that is no object.
  PreferenceStore::SetString("lua.defVars", R"({"KeyTypePairs":[{"Key":"powerupCooldown","typeId":"string"},
      {"Key":"bad name","typeId":"number"},{"Key":"odd","typeId":"date"},7]})");
  PreferenceStore::SetString("lua.powerupCooldown", "9");
  engine::LogCapture log;
  // This is the first use of the set since the restart and it reads the list, so the stored texts
  // and the log capture have to be in place before it.
  EXPECT_EQ(Number("powerupCooldown").Prefs(), 9);
  EXPECT_TRUE(log.ContainsSubstring("Skipped unreadable entries"));
  auto list = nlohmann::json::parse(PreferenceStore::GetString("lua.defVars"));
  // The counter now stands at the end of the list with its new type.
  EXPECT_EQ(list["KeyTypePairs"].back(), nlohmann::json({{"Key", "powerupCooldown"}, {"typeId", "number"}}));
}

TEST_F(ScriptVariables, LogWorksInsideTheFunctionsButFailsTheTrialAtTheTopLevel) {
  const char* topLevelLog = "log('start') v = {} sessionOnly = {} function shouldShowAd() return false end";
  // The trial offers no log function, so the call fails while the script loads. Inside
  // shouldShowAd the same call is not reached by the trial and works later.
  EXPECT_FALSE(LuaAdConfiguration::IsScriptValid(topLevelLog, "x"));
  const char* inner = "v = {} sessionOnly = {} function shouldShowAd() log('asked') return true end";
  EXPECT_TRUE(LuaAdConfiguration::IsScriptValid(inner, "x"));
  EXPECT_TRUE(LuaAdConfiguration(inner, set()).ShouldShowAd());
  EXPECT_TRUE(LuaAdConfiguration("v = {} sessionOnly = {}", set()).ShouldShowAd()) << "no shouldShowAd: yes";
}

TEST_F(ScriptVariables, PlacementsWithoutAValidScriptAreAlwaysAllowed) {
  auto settings =
      Settings({Placement("None", AdType::Rewarded), Placement("Empty", AdType::Rewarded, ""),
                Placement("Broken", AdType::Rewarded, "this is not lua"),
                Placement("Loops", AdType::Rewarded, "while true do end"),
                Placement("No", AdType::Rewarded, "v = {} sessionOnly = {} function shouldShowAd() return false end")});
  InitMock(settings);
  ASSERT_EQ(BaseAPIExtensions::adConfigs().size(), 1u) << "built once the client reported its end";
  for (const char* id : {"None", "Empty", "Broken", "Loops"})
    EXPECT_TRUE(BaseAPIExtensions::DoesRemoteAllowAdShow(*(*settings)[id])) << id;
  EXPECT_FALSE(BaseAPIExtensions::DoesRemoteAllowAdShow(*(*settings)["No"]));
}

TEST_F(ScriptVariables, OnAdShowOfEveryScriptHearsEveryOpenedAd) {
  // "or 0" covers the first ad, when the variable does not exist yet and reads as nil.
  const char* counter = R"(
    v = {} sessionOnly = {}
    function onAdShow(id) v[id .. "Seen"] = (v[id .. "Seen"] or 0) + 1 end)";
  auto settings = Settings({Placement("A", AdType::Rewarded, counter), Placement("B", AdType::Rewarded, counter)});
  MockAdClient* mock = InitMock(settings);
  ASSERT_NE(mock, nullptr);
  mock->ShowVideoAd("A");
  // Both scripts share one variable set: the first raises ASeen from nothing to 1, the second
  // reads that 1 and stores 2.
  EXPECT_EQ(PreferenceStore::GetString("lua.ASeen"), "2") << "both scripts counted the one opened ad";
  // Each script is given the id of the opened ad, not of its own placement, so B's script counts
  // under A as well.
  EXPECT_FALSE(PreferenceStore::HasKey("lua.BSeen"));
}
