#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "libs/Ads/RemoteControl/LuaAdConfiguration.h"
#include "libs/Ads/RemoteControl/LuaSandbox.h"
#include "platform/engine/Log.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;
using namespace ZNT::Ads::RemoteControl;

namespace {

struct Hostile {
  const char* name;
  // Runs inside shouldShowAd unless `topLevel`, where it is the whole script.
  const char* code;
  bool topLevel = false;
};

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
};

class Sandbox : public adstest::AdsFixture, public ::testing::WithParamInterface<Hostile> {};

std::string Wrap(const Hostile& h) {
  if (h.topLevel) return h.code;
  return std::string("v = {}\nsessionOnly = {}\nfunction shouldShowAd()\n") + h.code + "\nreturn true\nend\n";
}

}  // namespace

TEST_P(Sandbox, HostileScriptIsStoppedAndTheStoredVariablesStayIntact) {
  const Hostile& h = GetParam();
  auto& set = BaseAPIExtensions::LuaVariableSet();
  static_cast<LuaNumber*>(set.Declare("entryCount", LuaKind::Number))->SetPrefs(3);
  static_cast<LuaString*>(set.LazyGetValue("keep", LuaKind::String))->SetPrefs("safe");
  engine::LogCapture log;

  std::string script = Wrap(h);
  bool valid = LuaAdConfiguration::IsScriptValid(script, h.name);
  bool trapOnLookup = std::string(h.name).find("_G") != std::string::npos;
  if (h.topLevel && !trapOnLookup) {
    EXPECT_FALSE(valid);
  }
  if (!h.topLevel) {
    ASSERT_TRUE(valid);
  }
  LuaAdConfiguration config(script, set);
  EXPECT_FALSE(config.ShouldShowAd());
  EXPECT_FALSE(config.ShouldShowAd()) << "a second call fails the same way";
  EXPECT_GE(log.Lines().size(), 1u);

  // The game goes on: the set and a fresh script still work.
  EXPECT_EQ(static_cast<LuaNumber*>(set.Declare("entryCount", LuaKind::Number))->Prefs(), 3);
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.entryCount"), "3");
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.keep"), "safe");
  auto list = nlohmann::json::parse(storage::PreferenceStore::GetString("lua.defVars"));
  ASSERT_GE(list["KeyTypePairs"].size(), 2u);
  EXPECT_EQ(list["KeyTypePairs"][0], nlohmann::json({{"Key", "entryCount"}, {"typeId", "number"}}));
  EXPECT_EQ(list["KeyTypePairs"][1], nlohmann::json({{"Key", "keep"}, {"typeId", "string"}}));
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.defVars").find("defVars"), std::string::npos);
  EXPECT_FALSE(storage::PreferenceStore::HasKey("lua.lua.defVars"));
  LuaAdConfiguration good("v = {} sessionOnly = {} function shouldShowAd() return v.entryCount == 3 end", set);
  EXPECT_TRUE(good.ShouldShowAd());
}

INSTANTIATE_TEST_SUITE_P(Hostile, Sandbox, ::testing::ValuesIn(kHostile), [](const auto& info) {
  std::string n;
  for (char c : std::string(info.param.name)) n.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return n;
});

TEST(SandboxLimits, AnEndlessLoopStopsAtTheBudgetAndABombAtTheCap) {
  LuaSandbox loop;
  auto error = loop.Run("while true do end");
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "instruction budget exceeded");
  EXPECT_LE(loop.instructionsUsed(), LuaSandbox::kInstructionBudget + 1000);

  LuaSandbox bomb;
  error = bomb.Run("local s = 'x' while true do s = s .. s end");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("memory"), std::string::npos) << *error;
  EXPECT_LE(bomb.memoryUsed(), LuaSandbox::kMemoryLimitBytes);
  // A failed run leaves a usable interpreter.
  EXPECT_FALSE(bomb.Run("x = 1 + 1"));
}
