/*
 * Runs scripts that try to leave the Lua sandbox, hang it or flood it, and checks that they are
 * stopped in bounded time while the stored variables stay intact. Each table row first goes
 * through the validity trial and then through an interpreter of its own that is bound to the
 * variable set; afterwards a well-behaved script must still read the stored counter. The remaining
 * tests hold the bare sandbox to its instruction, memory and print limits, and a whole client
 * start to the time budget its scripts share.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "libs/Ads/RemoteControl/LuaAdConfiguration.h"
#include "libs/Ads/RemoteControl/LuaSandbox.h"
#include "platform/engine/Log.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;
using namespace ZNT::Ads::RemoteControl;

namespace {

// The name has three uses: it labels the failures, becomes the name of the test, and by a
// substring marks the rows that are exempt from the check that the trial refuses them. Renaming a
// row can therefore change what is expected of it.
struct Hostile {
  const char* name;
  // Runs inside shouldShowAd unless `topLevel`, where it is the whole script.
  const char* code;
  // Code at the top level runs as soon as the script is loaded, so the trial meets it; code inside
  // shouldShowAd waits for a call.
  bool topLevel = false;
};

// To add a case, append a row. A top-level row that should get past loading has to create v and
// sessionOnly itself, as Wrap does for the others. Rows about a limit go just past it: a name of
// 65 characters where 64 are allowed, a text of 257 bytes where 256 are.
const Hostile kHostile[] = {
    {"os.execute", "os.execute('touch /tmp/pwned')"},
    {"io.open", "io.open('/etc/passwd')"},
    {"require", "require('os')"},
    {"load", "load('return 1')()"},
    {"loadstring", "loadstring('return 1')()"},
    {"dofile", "dofile('/etc/passwd')"},
    {"collectgarbage", "collectgarbage('stop')"},
    {"string.dump", "string.dump(shouldShowAd)"},
    {"string.dump through a method", "('x'):dump()"},
    {"debug", "debug.sethook()"},
    {"package", "package.loadlib('libc.so.6', 'system')"},
    {"endless loop", "while true do end"},
    {"endless loop that catches the budget", "while true do pcall(function() while true do end end) end"},
    {"memory bomb", "local s = string.rep('x', 1024) while true do s = s .. s end"},
    {"memory bomb in a table", "local t = {} for i = 1, 1e9 do t[i] = string.rep('y', 4096) .. i end"},
    {"huge string.rep", "local s = string.rep('x', 1 << 30)"},
    {"variable named defVars", "v.defVars = 1"},
    {"non-number counter", "v.entryCount = 'lots'"},
    {"name that is not an identifier", "v['lua.defVars'] = 1"},
    {"name longer than 64", "v[string.rep('n', 65)] = 1"},
    {"text longer than 256 bytes", "v.note = string.rep('t', 257)"},
    {"table value", "v.bag = {}"},
    {"numeric key", "v[1] = 2"},
    {"v replaced by a number", "v = 3"},
    {"too many variables", "for i = 1, 65 do v['n' .. i] = i end"},
    {"error", "error('boom')"},
    {"endless loop at the top level", "while true do end", true},
    {"os at the top level", "os.exit(1)", true},
    {"log at the top level in the trial", "log('hi')", true},
    {"binary chunk", "\x1bLua\x54\x00", true},
    {"_G metatable that loops on every lookup",
     "v = {} sessionOnly = {} setmetatable(_G, {__index = function() while true do end end})", true},
    // Work the instruction count never sees: finalisers, error handlers and
    // C library calls.
    {"finalizer loop", "setmetatable({}, {__gc = function() while true do end end})", true},
    {"finalizer loop made in a call", "setmetatable({}, {__gc = function() while true do end end})"},
    {"finalizer given after setmetatable",
     "local mt = {} setmetatable({}, mt) mt.__gc = function() while true do end end while true do end"},
    {"finalizer loop only outside the trial",
     "v = {} sessionOnly = {} function shouldShowAd() while true do end end "
     "if log then setmetatable({}, {__gc = function() while true do end end}) end",
     true},
    {"xpcall handler loop", "xpcall(function() while true do end end, function() while true do end end)"},
    {"xpcall handler loop at the top level",
     "xpcall(function() while true do end end, function() while true do end end)", true},
    {"close handler loop",
     "do local x <close> = setmetatable({}, {__close = function() while true do end end}) error('x') end"},
    {"backtracking pattern", "string.find(string.rep('a', 5000), string.rep('a*', 15) .. 'b')"},
    {"lazy backtracking pattern", "string.find(('a'):rep(200), '.-.-.-.-.-b')"},
    {"pattern through a method", "local s = ('a'):rep(200) s:match('.-.-.-.-.-b')"},
    {"string builder loop", "local s = string.rep('a', 200000) while true do s:upper() end"},
    {"string concatenation loop", "local s = string.rep('a', 400000) while true do local t = s .. 'x' end"},
    {"number coercion loop", "local s = string.rep('1', 400000) while true do local x = s + 0 end"},
    {"long comparison loop",
     "local s, t = string.rep('a', 400000), string.rep('a', 400000) while true do local x = s < t end"},
    {"empty piece repeated 2^63 times", "string.rep('', math.maxinteger, '') while true do end"},
    {"repeat past the memory cap", "local s = string.rep('ab', 1 << 40, 'c')"},
    {"sort with a C comparator over a huge length",
     "table.sort(setmetatable({}, {__len = function() return (1 << 31) - 2 end}), math.type)"},
    {"move over the whole integer range", "table.move({}, 1, math.maxinteger, 1)"},
    {"insert shifting a huge length",
     "table.insert(setmetatable({}, {__len = function() return 1 << 50 end}), 1, 0)"},
    {"print flood", "while true do print(string.rep('A', 100000)) end"},
    {"print flood at the top level", "while true do print(string.rep('A', 100000)) end", true},
    {"tostring loop inside print", "print(setmetatable({}, {__tostring = function() while true do end end}))"},
    {"deep recursion", "local function f() return 1 + f() end f()"},
};

// Each row is a test of its own, so it starts with an empty preference directory and a fresh
// variable set, and nothing a script leaves behind reaches the next row.
class Sandbox : public adstest::AdsFixture, public ::testing::WithParamInterface<Hostile> {};

// The wrapped function ends with "return true", so a step that is let through, say "v = 3", would
// make shouldShowAd answer yes and fail the test. A false answer thus shows that the script was
// stopped.
std::string Wrap(const Hostile& h) {
  if (h.topLevel) return h.code;
  return std::string("v = {}\nsessionOnly = {}\nfunction shouldShowAd()\n") + h.code + "\nreturn true\nend\n";
}

}  // namespace

TEST_P(Sandbox, HostileScriptIsStoppedAndTheStoredVariablesStayIntact) {
  const Hostile& h = GetParam();
  auto& set = BaseAPIExtensions::LuaVariableSet();
  // The two values that have to survive are declared in this order because the checks at the end
  // expect them as the first two entries of the list.
  static_cast<LuaNumber*>(set.Declare("entryCount", LuaKind::Number))->SetPrefs(3);
  static_cast<LuaString*>(set.LazyGetValue("keep", LuaKind::String))->SetPrefs("safe");
  engine::LogCapture log;

  // Every step, closing the interpreters included, holds the thread for at
  // most one budget. The bounds are generous (the budget is 50 ms of CPU
  // time, 500 ms of wall time at most) so a loaded machine cannot fail them;
  // a script that is not stopped runs for good.
  auto step = [&](const char* what, auto&& fn) {
    auto wall = std::chrono::steady_clock::now();
    // CPU time measures the work of this thread, whatever else the machine does; wall time also
    // catches a call that merely blocks.
    auto cpu = LuaSandbox::ThreadCpuTime();
    fn();
    EXPECT_LT(LuaSandbox::ThreadCpuTime() - cpu, std::chrono::milliseconds(400)) << what;
    EXPECT_LT(std::chrono::steady_clock::now() - wall, std::chrono::seconds(5)) << what;
  };
  std::string script = Wrap(h);
  bool valid = false;
  step("trial", [&] { valid = LuaAdConfiguration::IsScriptValid(script, h.name); });
  std::string name = h.name;
  // Two rows are exempt. One creates its tables before it spoils the lookup of missing globals;
  // the other adds its finalizer only if "log" exists, which is not so in the trial.
  bool passesTrial = name.find("_G") != std::string::npos || name.find("outside the trial") != std::string::npos;
  if (h.topLevel && !passesTrial) {
    EXPECT_FALSE(valid);
  }
  if (!h.topLevel) {
    // The trial loads the script without calling shouldShowAd, so a wrapped row counts as valid
    // whatever its body does.
    ASSERT_TRUE(valid);
  }
  step("own interpreter", [&] {
    // The configuration is built directly, with no trial before it, so a script that breaks while
    // loading answers no here. In a client start the trial drops such a script and its placement
    // is allowed. The object also dies inside the measured step, which adds the closing of its
    // interpreter to the time.
    LuaAdConfiguration config(script, set);
    EXPECT_FALSE(config.ShouldShowAd());
    EXPECT_FALSE(config.ShouldShowAd()) << "a second call fails the same way";
  });
  EXPECT_GE(log.Lines().size(), 1u);
  // The trial and the own interpreter may each print up to kPrintLines lines; two more are left
  // for the messages about the stop.
  EXPECT_LE(log.Lines().size(), 2u + LuaSandbox::kPrintLines * 2) << "a few lines at most";

  // The game goes on: the set and a fresh script still work.
  EXPECT_EQ(static_cast<LuaNumber*>(set.Declare("entryCount", LuaKind::Number))->Prefs(), 3);
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.entryCount"), "3");
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.keep"), "safe");
  auto list = nlohmann::json::parse(storage::PreferenceStore::GetString("lua.defVars"));
  // More than two entries are fine, as a script may have added variables before it was stopped.
  ASSERT_GE(list["KeyTypePairs"].size(), 2u);
  EXPECT_EQ(list["KeyTypePairs"][0], nlohmann::json({{"Key", "entryCount"}, {"typeId", "number"}}));
  EXPECT_EQ(list["KeyTypePairs"][1], nlohmann::json({{"Key", "keep"}, {"typeId", "string"}}));
  // Stored values use the key "lua." plus the name, so a variable called defVars would land on
  // "lua.defVars" and overwrite the list itself.
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.defVars").find("defVars"), std::string::npos);
  // The name "lua.defVars" would give this key, so its absence shows that the refused name was not
  // written.
  EXPECT_FALSE(storage::PreferenceStore::HasKey("lua.lua.defVars"));
  LuaAdConfiguration good("v = {} sessionOnly = {} function shouldShowAd() return v.entryCount == 3 end", set);
  EXPECT_TRUE(good.ShouldShowAd());
}

INSTANTIATE_TEST_SUITE_P(Hostile, Sandbox, ::testing::ValuesIn(kHostile), [](const auto& info) {
  std::string n;
  // GoogleTest accepts letters, digits and underscores here, so "io.open" becomes io_open. Row
  // names must still differ after this change, as duplicate test names are rejected. The cast is
  // needed because isalnum is undefined for negative char values.
  for (char c : std::string(info.param.name)) n.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return n;
});

TEST(SandboxLimits, AnEndlessLoopStopsAtTheBudgetAndABombAtTheCap) {
  LuaSandbox loop;
  auto error = loop.Run("while true do end");
  // Run returns an error text on failure and an empty optional on success, hence the EXPECT_FALSE
  // on runs that should work.
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "instruction budget exceeded");
  // The stop need not fall exactly on the budget; up to 1000 instructions more are accepted.
  EXPECT_LE(loop.instructionsUsed(), LuaSandbox::kInstructionBudget + 1000);

  LuaSandbox bomb;
  // Each round doubles the string: one byte is 1 MiB after 20 rounds and 1 GiB after 30, so memory
  // runs out after very few instructions.
  error = bomb.Run("local s = 'x' while true do s = s .. s end");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("memory"), std::string::npos) << *error;
  EXPECT_LE(bomb.memoryUsed(), LuaSandbox::kMemoryLimitBytes);
  // A failed run leaves a usable interpreter.
  EXPECT_FALSE(bomb.Run("x = 1 + 1"));
}

TEST(SandboxLimits, PrintWritesOneShortLinePerCallAndAFewLinesInAll) {
  engine::LogCapture log;
  LuaSandbox box;
  // Twelve print calls are made, two before the loop and ten in it. Those past kPrintLines are
  // dropped without an error, so a chatty script still runs to its end.
  EXPECT_FALSE(box.Run("print('a\\nb', 1, nil, true) print(string.rep('x', 1000)) for i = 1, 10 do print(i) end"));
  ASSERT_EQ(log.Texts().size(), size_t(LuaSandbox::kPrintLines));
  // Arguments are joined with tabs, and the line break inside the first becomes a space, which
  // keeps one call on one log line.
  EXPECT_EQ(log.Texts()[0], "[LuaAdConfiguration] print: a b\t1\tnil\ttrue");
  // The cut counts the printed text alone; the prefix comes on top of kPrintLength.
  EXPECT_EQ(log.Texts()[1], "[LuaAdConfiguration] print: " + std::string(LuaSandbox::kPrintLength, 'x'));
  EXPECT_EQ(log.Texts()[2], "[LuaAdConfiguration] print: 1");
}

class SandboxBuild : public adstest::AdsFixture {};

TEST_F(SandboxBuild, AStoppedScriptCountsAsInvalidAndTheWholeBuildHasABudget) {
  auto settings = std::make_shared<AdsSettings>();
  settings->AdClientId = "Mock";
  settings->Ads.push_back(
      Placement("Slow", AdType::Rewarded, "v = {} sessionOnly = {} function shouldShowAd() while true do end end"));
  // Each of these spends a whole run's time budget in C string work.
  for (int i = 0; i < 20; ++i)
    settings->Ads.push_back(Placement("Top" + std::to_string(i), AdType::Rewarded,
                                      "local s = string.rep('a', 200000) while true do s:upper() end"));
  engine::LogCapture log;
  auto cpu = LuaSandbox::ThreadCpuTime();
  // The mock reports its end within this call and the scripts are built at that point, so the CPU
  // time around it covers the whole build.
  InitMock(settings);
  // Twenty runs of 50 ms would take a second; the build stops near 200 ms.
  EXPECT_LT(LuaSandbox::ThreadCpuTime() - cpu, std::chrono::milliseconds(600));
  // At 50 ms a run, about four scripts use up 200 ms. The first ones are stopped by their own time
  // budget, and those after them are skipped because the shared one is spent.
  EXPECT_GE(log.Count("[LuaAdConfiguration] The script is skipped: time budget exceeded"), 1u);
  EXPECT_GE(log.Count("[LuaAdConfiguration] The script is skipped: the scripts' start-up budget is spent"), 1u);
  // Slow is the one left: its loop sits inside the function, so it passed the trial.
  ASSERT_EQ(BaseAPIExtensions::adConfigs().size(), 1u);

  const AdMetadata& slow = *(*settings)["Slow"];
  // This stopped call also drops the configuration, so the next call finds no script for the
  // placement and allows the ad.
  EXPECT_FALSE(BaseAPIExtensions::DoesRemoteAllowAdShow(slow)) << "the stopped call shows nothing";
  EXPECT_EQ(log.Count("[LuaAdConfiguration] shouldShowAd was stopped (instruction budget exceeded); the script is "
                      "skipped"),
            1u);
  EXPECT_TRUE(BaseAPIExtensions::DoesRemoteAllowAdShow(slow)) << "from then on as a script that failed its trial";
  EXPECT_TRUE(BaseAPIExtensions::adConfigs().empty());
}
