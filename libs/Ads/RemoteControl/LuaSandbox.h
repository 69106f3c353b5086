#pragma once
// One Lua interpreter for downloaded script text. The scripts come from a
// remote document, so the interpreter is a sandbox:
// - libraries: the base library without load, loadstring, dofile, loadfile,
//   require and collectgarbage; string without string.dump; math; table.
//   No os, io, package, debug, coroutine or utf8; text chunks only.
// - every call (the script's top level included) may run kInstructionBudget
//   instructions; past it every further instruction fails, so a script that
//   catches the error cannot go on.
// - the interpreter's memory is capped at kMemoryLimitBytes by its allocator.
//   The host's own writes (the variables) may go a little past it, so they
//   cannot fail halfway.
// Nothing here throws or stops the game: failures come back as text.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct lua_State;
struct lua_Debug;

namespace ZNT::Ads::RemoteControl {

class LuaSandbox {
 public:
  static constexpr long kInstructionBudget = 1'000'000;
  static constexpr size_t kMemoryLimitBytes = 1u << 20;
  static constexpr size_t kHostSlackBytes = 256u * 1024;

  LuaSandbox();
  ~LuaSandbox();
  LuaSandbox(const LuaSandbox&) = delete;
  LuaSandbox& operator=(const LuaSandbox&) = delete;

  // False when the interpreter could not be made (no memory).
  bool ok() const { return L_ != nullptr; }
  lua_State* state() const { return L_; }

  // Sets global `name` to a function that takes one value and does nothing.
  void SetNoOpFunction(const char* name);
  // Loads and runs a text chunk; the error text when it fails.
  std::optional<std::string> Run(std::string_view script, const char* chunkName = "=AdConfigScript");
  // Runs fn(L) as a protected call under the budget. fn may use the Lua API
  // freely; it must not own objects with destructors across Lua calls that
  // may fail (a failure leaves it by longjmp) and must not throw.
  std::optional<std::string> Protected(int (*fn)(lua_State*), void* context, bool hostWrites);

  size_t memoryUsed() const { return mem_.used; }
  long instructionsUsed() const { return instructions_; }

 private:
  struct Memory {
    size_t used = 0;
    size_t limit = kMemoryLimitBytes;
    bool host = false;
  };
  static void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize);
  static void Hook(lua_State* L, lua_Debug* ar);
  void BeginCall();
  std::optional<std::string> EndCall(int status);
  static LuaSandbox* From(lua_State* L);

  Memory mem_;
  lua_State* L_ = nullptr;
  long instructions_ = 0;
  bool overBudget_ = false;
};

}  // namespace ZNT::Ads::RemoteControl
