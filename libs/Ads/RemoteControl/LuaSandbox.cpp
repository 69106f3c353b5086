#include "libs/Ads/RemoteControl/LuaSandbox.h"

#include <time.h>

#include <cstdlib>
#include <cstring>
#include <lua.hpp>

#include "platform/engine/Log.h"

namespace ZNT::Ads::RemoteControl {
namespace {
// A hook every 100 instructions keeps the gap between two clock reads short
// even when each instruction is a C call over a large string.
constexpr int kHookEvery = 100;
// Large C work always allocates its result first; reading the clock after
// this many bytes catches a loop of string builders between two hooks.
constexpr size_t kBytesBetweenClockReads = 32u * 1024;

int NoOp(lua_State*) { return 0; }

// The outcome of a failed call as text; never runs a metamethod.
std::string ErrorText(lua_State* L, int status) {
  if (status == LUA_ERRMEM) return "not enough memory";
  if (lua_type(L, -1) == LUA_TSTRING) {
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    std::string text(s, len < 200 ? len : 200);
    return text;
  }
  return "error object is not a string";
}

// setmetatable without finalisers: a __gc runs with the hook off, so a loop
// in it would hold the game (at the latest when the interpreter is closed).
int SafeSetMetatable(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "__gc metamethods are not allowed");
    lua_pop(L, 1);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// string.rep that refuses what the memory cap would refuse anyway, before
// the copying starts; an empty result is answered at once.
int SafeRep(lua_State* L) {
  size_t len = 0, sepLen = 0;
  luaL_checklstring(L, 1, &len);
  lua_Integer n = luaL_checkinteger(L, 2);
  luaL_optlstring(L, 3, "", &sepLen);
  if (n <= 0 || len + sepLen == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  if (static_cast<lua_Unsigned>(n) > LuaSandbox::kMemoryLimitBytes / (len + sepLen))
    return luaL_error(L, "resulting string too large");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

void Replace(lua_State* L, const char* name, lua_CFunction fn) {
  lua_getfield(L, -1, name);
  lua_pushcclosure(L, fn, 1);
  lua_setfield(L, -2, name);
}

void Remove(lua_State* L, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    lua_pushnil(L);
    lua_setfield(L, -2, name);
  }
}
}  // namespace

void* LuaSandbox::Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* mem = static_cast<Memory*>(ud);
  size_t old = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    mem->used -= old;
    return nullptr;
  }
  // Lua counts on a shrinking block never failing; only growth is refused.
  if (nsize > old && !mem->host && mem->owner && mem->owner->inCall_) {
    LuaSandbox* self = mem->owner;
    if (self->overBudget_) return nullptr;
    mem->sinceCheck += nsize;
    if (mem->sinceCheck >= kBytesBetweenClockReads) {
      mem->sinceCheck = 0;
      if (self->OutOfTime()) {
        self->Stop("time budget exceeded");
        return nullptr;
      }
    }
  }
  size_t limit = mem->host ? mem->limit + kHostSlackBytes : mem->limit;
  if (nsize > old && mem->used - old + nsize > limit) return nullptr;
  void* p = std::realloc(ptr, nsize);
  if (!p) return nsize < old ? ptr : nullptr;  // a shrink that failed keeps the larger block
  mem->used = mem->used - old + nsize;
  return p;
}

std::chrono::nanoseconds LuaSandbox::ThreadCpuTime() {
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return std::chrono::nanoseconds(0);
  return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

LuaSandbox* LuaSandbox::From(lua_State* L) {
  LuaSandbox* self = nullptr;
  std::memcpy(&self, lua_getextraspace(L), sizeof(self));
  return self;
}

// The wall clock is cheap to read; the thread's CPU time is read only once
// the wall clock says the budget may be spent, so a thread that the machine
// took away for a while is not blamed for it (up to kWallLimit).
bool LuaSandbox::OutOfTime() const {
  auto wall = std::chrono::steady_clock::now() - wallStart_;
  if (wall < kTimeBudget) return false;
  if (wall >= kWallLimit) return true;
  return ThreadCpuTime() - cpuStart_ >= kTimeBudget;
}

void LuaSandbox::Stop(const char* reason) {
  if (overBudget_) return;
  overBudget_ = true;
  stopReason_ = reason;
  // From now on every instruction fails; safe to set from inside the
  // allocator or a hook.
  lua_sethook(L_, Hook, LUA_MASKCOUNT, 1);
}

void LuaSandbox::Hook(lua_State* L, lua_Debug* /*ar*/) {
  LuaSandbox* self = From(L);
  self->instructions_ += self->overBudget_ ? 1 : kHookEvery;
  if (!self->overBudget_) {
    if (self->instructions_ > kInstructionBudget)
      self->Stop("instruction budget exceeded");
    else if (self->OutOfTime())
      self->Stop("time budget exceeded");
  }
  if (self->overBudget_) luaL_error(L, "%s", self->stopReason_);
}

// print to the log: one line per call, cut short, a few lines per
// interpreter. The text is gathered in a plain buffer because a __tostring
// that fails leaves this function by longjmp.
int LuaSandbox::Print(lua_State* L) {
  LuaSandbox* self = From(L);
  if (self->printed_ >= kPrintLines) return 0;
  char line[kPrintLength + 1];
  size_t used = 0;
  int n = lua_gettop(L);
  for (int i = 1; i <= n && used < kPrintLength; ++i) {
    size_t len = 0;
    const char* s = luaL_tolstring(L, i, &len);
    if (i > 1) line[used++] = '\t';
    size_t take = len < kPrintLength - used ? len : kPrintLength - used;
    std::memcpy(line + used, s, take);
    used += take;
    lua_pop(L, 1);
  }
  for (size_t i = 0; i < used; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) line[i] = ' ';
  }
  ++self->printed_;
  engine::Log::Info("[LuaAdConfiguration] print: " + std::string(line, used));
  return 0;
}

int LuaSandbox::OpenLibraries(lua_State* L) {
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  Remove(L, {"load", "loadstring", "dofile", "loadfile", "require", "collectgarbage", "xpcall"});
  Replace(L, "setmetatable", SafeSetMetatable);
  lua_pushcfunction(L, Print);
  lua_setfield(L, -2, "print");
  lua_pop(L, 1);
  luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
  Remove(L, {"dump", "find", "match", "gmatch", "gsub"});
  Replace(L, "rep", SafeRep);
  lua_pop(L, 1);
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  lua_pop(L, 1);
  luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
  Remove(L, {"concat", "insert", "move", "remove", "sort"});
  lua_pop(L, 1);
  return 0;
}

LuaSandbox::LuaSandbox() {
  mem_.owner = this;
  L_ = lua_newstate(Allocate, &mem_);
  if (!L_) return;
  LuaSandbox* self = this;
  std::memcpy(lua_getextraspace(L_), &self, sizeof(self));
  if (Protected(OpenLibraries, nullptr, true)) {
    lua_close(L_);
    L_ = nullptr;
  }
}

LuaSandbox::~LuaSandbox() {
  if (L_) {
    // Closing runs no script code (no finalisers can exist); should any
    // run, it fails at its first instruction. Memory never fails here.
    mem_.host = true;
    overBudget_ = true;
    stopReason_ = "the interpreter is closing";
    lua_sethook(L_, Hook, LUA_MASKCOUNT, 1);
    lua_close(L_);
  }
}

void LuaSandbox::BeginCall() {
  instructions_ = 0;
  overBudget_ = false;
  stopReason_ = "";
  mem_.sinceCheck = 0;
  wallStart_ = std::chrono::steady_clock::now();
  cpuStart_ = ThreadCpuTime();
  inCall_ = true;
  lua_sethook(L_, Hook, LUA_MASKCOUNT, kHookEvery);
}

std::optional<std::string> LuaSandbox::EndCall(int status) {
  inCall_ = false;
  mem_.host = false;
  if (status == LUA_OK && !overBudget_) return std::nullopt;
  std::string error = overBudget_ ? std::string(stopReason_) : ErrorText(L_, status);
  if (status != LUA_OK) lua_pop(L_, 1);
  return error;
}

void LuaSandbox::SetNoOpFunction(const char* name) {
  if (!L_) return;
  struct Context {
    const char* name;
  } context{name};
  Protected(
      [](lua_State* L) -> int {
        auto* c = static_cast<Context*>(lua_touserdata(L, 1));
        lua_pushcfunction(L, NoOp);
        lua_setglobal(L, c->name);
        return 0;
      },
      &context, true);
}

std::optional<std::string> LuaSandbox::Run(std::string_view script, const char* chunkName) {
  if (!L_) return std::string("no interpreter");
  BeginCall();
  int status = luaL_loadbufferx(L_, script.data(), script.size(), chunkName, "t");
  if (status == LUA_OK) status = lua_pcall(L_, 0, 0, 0);
  return EndCall(status);
}

std::optional<std::string> LuaSandbox::Protected(int (*fn)(lua_State*), void* context, bool hostWrites) {
  if (!L_) return std::string("no interpreter");
  BeginCall();
  mem_.host = hostWrites;
  if (!lua_checkstack(L_, 4)) return EndCall(LUA_ERRMEM);
  lua_pushcfunction(L_, fn);
  lua_pushlightuserdata(L_, context);
  int status = lua_pcall(L_, 1, 0, 0);
  return EndCall(status);
}

}  // namespace ZNT::Ads::RemoteControl
