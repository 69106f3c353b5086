#pragma once
// One Lua interpreter for downloaded script text. The scripts come from a
// remote document, so the interpreter is a sandbox that never holds the
// main thread for long, whatever the script runs:
// - libraries: the base library without load, loadstring, dofile, loadfile,
//   require, collectgarbage and xpcall; string without dump and the pattern
//   functions (find, match, gmatch, gsub); math; table.pack and table.unpack.
//   No os, io, package, debug, coroutine or utf8; text chunks only.
//   Left out is what runs in C for as long as the script likes: the pattern
//   matcher backtracks without bound, table.sort/insert/remove/move/concat
//   walk a range the script chooses (through __len or their arguments), and
//   an xpcall handler entered from a budget error would run with the hook
//   off. The shipped scripts use none of them.
// - setmetatable refuses a metatable with __gc: finalisers run with the hook
//   off, and at the latest when the interpreter is closed.
// - string.rep refuses a result larger than the memory cap before it copies
//   anything (an empty piece repeated 2^62 times loops in C for good).
// - print writes to the log, one line per call, cut at kPrintLength bytes,
//   at most kPrintLines lines per interpreter.
// - every call (the script's top level included) may run kInstructionBudget
//   instructions and kTimeBudget of the thread's CPU time, checked by the
//   count hook and by the allocator, so C work that builds strings is
//   caught too; a busy machine may stretch a call to kWallLimit, never more.
//   Past either budget every further instruction and allocation fails, so a
//   script that catches the error cannot go on; the call reports `stopped`.
// - the interpreter's memory is capped at kMemoryLimitBytes by its allocator.
//   The host's own writes (the variables) may go a little past it, so they
//   cannot fail halfway.
// Nothing here throws or stops the game: failures come back as text.
#include <chrono>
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
  static constexpr std::chrono::milliseconds kTimeBudget{50};
  static constexpr std::chrono::milliseconds kWallLimit{500};
  static constexpr size_t kMemoryLimitBytes = 1u << 20;
  static constexpr size_t kHostSlackBytes = 256u * 1024;
  static constexpr int kPrintLines = 3;
  static constexpr size_t kPrintLength = 160;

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

  // Whether the last call ran past its instruction or time budget.
  bool stopped() const { return overBudget_; }
  size_t memoryUsed() const { return mem_.used; }
  long instructionsUsed() const { return instructions_; }

  // The calling thread's CPU time, which the time budgets count.
  static std::chrono::nanoseconds ThreadCpuTime();

 private:
  struct Memory {
    size_t used = 0;
    size_t limit = kMemoryLimitBytes;
    bool host = false;
    LuaSandbox* owner = nullptr;
    size_t sinceCheck = 0;  // bytes asked for since the clock was last read
  };
  static void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize);
  static void Hook(lua_State* L, lua_Debug* ar);
  static int Print(lua_State* L);
  static int OpenLibraries(lua_State* L);
  bool OutOfTime() const;
  void Stop(const char* reason);
  void BeginCall();
  std::optional<std::string> EndCall(int status);
  static LuaSandbox* From(lua_State* L);

  Memory mem_;
  lua_State* L_ = nullptr;
  long instructions_ = 0;
  bool inCall_ = false;
  bool overBudget_ = false;
  const char* stopReason_ = "";
  int printed_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  std::chrono::nanoseconds cpuStart_{0};
};

}  // namespace ZNT::Ads::RemoteControl
