/*
 * Lets a Lua script decide whether an ad may show and keep variables between calls. ShouldShowAd
 * and InvokeOnAdShow run the same three steps: Push copies the variable set into two global
 * tables, CallGlobal calls the script's function, and Pull copies the tables back into the set.
 * The Lua stack work sits in small C functions run through luaScript.Protected, which exchange
 * data with the C++ side through a context struct. A failing step goes through Fail and answers
 * false.
 */
#include "libs/Ads/RemoteControl/LuaAdConfiguration.h"

#include <vector>

#include <fmt/format.h>
#include <lua.hpp>

#include "libs/Ads/AdSystem.h"
#include "platform/engine/Log.h"

namespace ZNT::Ads::RemoteControl {
namespace {
// The position is the table number used throughout: 0 holds the stored values and 1 the
// session-only ones.
const char* const kTables[] = {"v", "sessionOnly"};

struct PushContext {
  const std::vector<std::pair<std::string, ILuaValue*>>* pairs;
  std::vector<LuaAny>* values;  // stored, session, stored, session...
  int missing = -1;             // index of a table that is not there
};

// The bound is 2^53, beyond which a double can no longer hold every whole number; larger values,
// infinities and NaN go in as floats. An empty value becomes nil, which removes the key from the
// table when PushFn sets it.
void PushAny(lua_State* L, const LuaAny& value) {
  if (auto* b = std::get_if<bool>(&value)) {
    lua_pushboolean(L, *b);
  } else if (auto* n = std::get_if<double>(&value)) {
    // Whole numbers go in as integers so that scripts print and concatenate
    // them as the game shows them ("3", not "3.0").
    if (std::floor(*n) == *n && std::fabs(*n) < 9007199254740992.0)
      lua_pushinteger(L, static_cast<lua_Integer>(*n));
    else
      lua_pushnumber(L, *n);
  } else if (auto* s = std::get_if<std::string>(&value)) {
    lua_pushlstring(L, s->data(), s->size());
  } else {
    lua_pushnil(L);
  }
}

// Leaves the globals and then table `t` on the stack (raw lookup, no
// metamethod runs); false when that global is no table.
bool PushTable(lua_State* L, int t) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_pushstring(L, kTables[t]);
  lua_rawget(L, -2);
  return lua_istable(L, -1);
}

int PushFn(lua_State* L) {
  auto* c = static_cast<PushContext*>(lua_touserdata(L, 1));
  for (int t = 0; t < 2; ++t) {
    if (!PushTable(L, t)) {
      c->missing = t;
      return 0;
    }
    for (size_t i = 0; i < c->pairs->size(); ++i) {
      const std::string& name = (*c->pairs)[i].first;
      lua_pushlstring(L, name.data(), name.size());
      // Both tables share one list: the third pair, i = 2, has its stored value at 4 and its
      // session value at 5.
      PushAny(L, (*c->values)[i * 2 + t]);
      lua_rawset(L, -3);
    }
    lua_pop(L, 2);
  }
  return 0;
}

struct PulledEntry {
  int table = 0;
  int keyType = LUA_TNIL;
  std::string key;
  int valueType = LUA_TNIL;
  LuaAny value;
};

struct PullContext {
  std::vector<PulledEntry>* entries;
  int missing = -1;
};

// Copies the two tables' pairs out, raw (no metamethod runs), checking nothing.
int PullFn(lua_State* L) {
  auto* c = static_cast<PullContext*>(lua_touserdata(L, 1));
  for (int t = 0; t < 2; ++t) {
    if (!PushTable(L, t)) {
      c->missing = t;
      return 0;
    }
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      c->entries->emplace_back();
      PulledEntry& e = c->entries->back();
      e.table = t;
      e.keyType = lua_type(L, -2);
      // The type is tested first because lua_tolstring turns a number key into text in place,
      // which would confuse lua_next.
      if (e.keyType == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -2, &len);
        e.key.assign(s, len);
      }
      e.valueType = lua_type(L, -1);
      if (e.valueType == LUA_TBOOLEAN) {
        e.value = lua_toboolean(L, -1) != 0;
      } else if (e.valueType == LUA_TNUMBER) {
        e.value = static_cast<double>(lua_tonumber(L, -1));
      } else if (e.valueType == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        // An overlong text keeps its type but gets no value, by which Pull tells it from a usable
        // one.
        if (len <= LuaAdConfiguration::kMaxStringBytes)
          e.value = std::string(s, len);
        else
          e.value = std::monostate{};
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 2);
  }
  return 0;
}

struct CallContext {
  const char* name;
  const std::string* argument;
  bool present = false;
  bool result = true;
};

int CallFn(lua_State* L) {
  auto* c = static_cast<CallContext*>(lua_touserdata(L, 1));
  lua_getglobal(L, c->name);
  if (lua_isnil(L, -1)) return 0;
  c->present = true;
  int args = 0;
  if (c->argument) {
    lua_pushlstring(L, c->argument->data(), c->argument->size());
    args = 1;
  }
  lua_call(L, args, 1);
  // Only nil and false count as false, so a function that returns nothing answers false, while one
  // returning 0 answers true.
  c->result = lua_toboolean(L, -1) != 0;
  return 0;
}
}  // namespace

LuaAdConfiguration::LuaAdConfiguration(std::string_view script, ILuaVariableSet& variableSet_)
    : variableSet(variableSet_) {
  luaScript.SetNoOpFunction("log");
  auto error = luaScript.Run(script);
  loaded_ = !error;
  stopped_ = luaScript.stopped();
  if (stopped_)
    engine::Log::Warning("[LuaAdConfiguration] The script is skipped: " + *error);
  else if (error)
    engine::Log::Error("[LuaAdConfiguration] The script failed: " + *error);
}

// The handler holds the configuration weakly, so the event does not keep it alive and does nothing
// once it is gone.
std::shared_ptr<LuaAdConfiguration> LuaAdConfiguration::Create(std::string_view script, ILuaVariableSet& variableSet) {
  auto config = std::make_shared<LuaAdConfiguration>(script, variableSet);
  std::weak_ptr<LuaAdConfiguration> weak = config;
  AdSystem::InvokeInitSafeAdClientAction([weak](IAdClient& client) {
    client.AdOpened().Add([weak](const AdMetadata& placement) {
      if (auto self = weak.lock()) self->InvokeOnAdShow(placement.id);
    });
  });
  return config;
}

// Runs the script in a sandbox of its own, so the trial leaves no globals behind for the real run.
bool LuaAdConfiguration::IsScriptValid(std::string_view script, std::string_view /*scriptName*/) {
  LuaSandbox trial;
  auto error = trial.Run(script);
  if (error) engine::Log::Warning("[LuaAdConfiguration] The script is skipped: " + *error);
  return !error;
}

bool LuaAdConfiguration::Fail(std::string_view what, const std::string& error) {
  // A script stopped by its budget would cost the same again at every
  // call: from now on it counts as a script that failed its trial.
  if (luaScript.stopped()) {
    stopped_ = true;
    engine::Log::Warning(fmt::format("[LuaAdConfiguration] {} was stopped ({}); the script is skipped", what, error));
    return false;
  }
  engine::Log::Error(fmt::format("[LuaAdConfiguration] {} failed: {}", what, error));
  return false;
}

// Reads all values before entering Lua, so PushFn only copies plain data. The context points at
// locals and holds for this one call.
std::optional<std::string> LuaAdConfiguration::Push() {
  const auto& pairs = variableSet.GetKeyValuePairs();
  std::vector<LuaAny> values;
  values.reserve(pairs.size() * 2);
  for (const auto& [name, value] : pairs) {
    values.push_back(value->PrefsValue());
    values.push_back(value->SessionOnlyValue());
  }
  PushContext context{&pairs, &values};
  if (auto error = luaScript.Protected(PushFn, &context, true)) return error;
  if (context.missing >= 0) return fmt::format("{} is not a table", kTables[context.missing]);
  return std::nullopt;
}

// Applies entries one by one and stops at the first bad one: with a, b and c read in that order
// and b holding a table, a is stored, b gives the error and c is not reached. A key the script set
// to nil is no longer in the table, so its variable keeps its value.
std::optional<std::string> LuaAdConfiguration::Pull() {
  std::vector<PulledEntry> entries;
  PullContext context{&entries};
  auto error = luaScript.Protected(PullFn, &context, true);
  // Entries read before a fault are still applied, in order.
  for (const PulledEntry& e : entries) {
    if (e.keyType != LUA_TSTRING) return "a table key is not text";
    if (!IsValidVariableName(e.key)) return fmt::format("the variable name {:.80} is not allowed", e.key);
    std::optional<LuaKind> kind;
    if (e.valueType == LUA_TBOOLEAN)
      kind = LuaKind::Bool;
    else if (e.valueType == LUA_TNUMBER)
      kind = LuaKind::Number;
    else if (e.valueType == LUA_TSTRING && !std::holds_alternative<std::monostate>(e.value))
      kind = LuaKind::String;
    if (!kind) {
      if (e.valueType == LUA_TSTRING)
        return fmt::format("the text of {} is longer than {} bytes", e.key, kMaxStringBytes);
      return fmt::format("Lua variable type: {0} is not supported", lua_typename(luaScript.state(), e.valueType));
    }
    // Only names new to the set count towards the limit, and the count runs on over all calls of
    // this configuration.
    if (!variableSet.Has(e.key)) {
      if (variablesMade_ >= kMaxVariablesPerScript)
        return fmt::format("more than {} variables", kMaxVariablesPerScript);
      ++variablesMade_;
    }
    ILuaValue* variable = variableSet.LazyGetValue(e.key, *kind);
    if (!variable) return fmt::format("the variable name {:.80} is not allowed", e.key);
    bool ok = e.table == 0 ? variable->SetPrefsValue(e.value) : variable->SetSessionOnlyValue(e.value);
    if (!ok) return fmt::format("{} does not convert to a {}", e.key, TypeId(variable->Kind()));
  }
  if (error) return error;
  if (context.missing >= 0) return fmt::format("{} is not a table", kTables[context.missing]);
  return std::nullopt;
}

std::optional<std::string> LuaAdConfiguration::CallGlobal(const char* name, const std::string* argument, bool* result) {
  CallContext context{name, argument};
  if (auto error = luaScript.Protected(CallFn, &context, false)) return error;
  if (result) *result = context.present ? context.result : true;
  return std::nullopt;
}

// The answer is handed out only after Pull succeeded, so a bad variable blocks the ad even when
// the script said true. A script without the function allows the ad.
bool LuaAdConfiguration::ShouldShowAd() {
  if (stopped_) return false;
  if (auto error = Push()) return Fail("shouldShowAd", *error);
  bool answer = true;
  if (auto error = CallGlobal("shouldShowAd", nullptr, &answer)) return Fail("shouldShowAd", *error);
  if (auto error = Pull()) return Fail("shouldShowAd", *error);
  return answer;
}

// The function's own return value is ignored; true means that the variables went in and came back,
// even when the script has no such function.
bool LuaAdConfiguration::InvokeOnAdShow(std::string_view placementId) {
  if (stopped_) return false;
  if (auto error = Push()) return Fail("onAdShow", *error);
  std::string id(placementId);
  if (auto error = CallGlobal("onAdShow", &id, nullptr)) return Fail("onAdShow", *error);
  if (auto error = Pull()) return Fail("onAdShow", *error);
  return true;
}

}  // namespace ZNT::Ads::RemoteControl
