#include "libs/Ads/RemoteControl/LuaSandbox.h"

#include <cstdlib>
#include <cstring>
#include <lua.hpp>

namespace ZNT::Ads::RemoteControl {
namespace {
constexpr int kHookEvery = 1000;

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

void OpenSandboxLibraries(lua_State* L) {
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  for (const char* name : {"load", "loadstring", "dofile", "loadfile", "require", "collectgarbage"}) {
    lua_pushnil(L);
    lua_setfield(L, -2, name);
  }
  lua_pop(L, 1);
  luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
  lua_pushnil(L);
  lua_setfield(L, -2, "dump");
  lua_pop(L, 1);
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  lua_pop(L, 1);
  luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
  lua_pop(L, 1);
}

int OpenLibraries(lua_State* L) {
  OpenSandboxLibraries(L);
  return 0;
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
  size_t limit = mem->host ? mem->limit + kHostSlackBytes : mem->limit;
  if (nsize > old && mem->used - old + nsize > limit) return nullptr;
  void* p = std::realloc(ptr, nsize);
  if (!p) return nullptr;
  mem->used = mem->used - old + nsize;
  return p;
}

LuaSandbox* LuaSandbox::From(lua_State* L) {
  LuaSandbox* self = nullptr;
  std::memcpy(&self, lua_getextraspace(L), sizeof(self));
  return self;
}

void LuaSandbox::Hook(lua_State* L, lua_Debug* /*ar*/) {
  LuaSandbox* self = From(L);
  self->instructions_ += self->overBudget_ ? 1 : kHookEvery;
  if (self->overBudget_ || self->instructions_ > kInstructionBudget) {
    if (!self->overBudget_) {
      self->overBudget_ = true;
      lua_sethook(L, Hook, LUA_MASKCOUNT, 1);  // from now on every instruction fails
    }
    luaL_error(L, "instruction budget exceeded");
  }
}

LuaSandbox::LuaSandbox() {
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
    mem_.host = true;  // closing may run finalisers; they must not fail for memory
    lua_sethook(L_, nullptr, 0, 0);
    lua_close(L_);
  }
}

void LuaSandbox::BeginCall() {
  instructions_ = 0;
  overBudget_ = false;
  lua_sethook(L_, Hook, LUA_MASKCOUNT, kHookEvery);
}

std::optional<std::string> LuaSandbox::EndCall(int status) {
  mem_.host = false;
  if (status == LUA_OK && !overBudget_) return std::nullopt;
  std::string error = overBudget_ ? "instruction budget exceeded" : ErrorText(L_, status);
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
