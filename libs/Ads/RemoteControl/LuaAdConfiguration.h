#pragma once
// One placement's script in its own sandboxed interpreter. Before each call
// the shared variables are copied into the script's tables `v` (stored
// values) and `sessionOnly` (values of this run); after it every entry of
// both is copied back.
//
// What a script may put there is checked as it comes back: names are
// identifiers of at most 64 characters (not "defVars"), values are numbers,
// booleans or strings of at most 256 bytes, and one script makes at most 64
// variables. A call that breaks a rule or fails ends with one log line:
// ShouldShowAd then answers false (the request shows nothing and runs no
// callback); entries copied back before the fault keep their new values. A
// call (or the top level) stopped by the sandbox's budget also ends with one
// line, and the script is `stopped` for good: it runs no more, and its owner
// treats it as a script that failed its trial.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "libs/Ads/RemoteControl/LuaSandbox.h"
#include "libs/Ads/RemoteControl/LuaVariableSet.h"

namespace ZNT::Ads::RemoteControl {

class LuaAdConfiguration : public std::enable_shared_from_this<LuaAdConfiguration> {
 public:
  static constexpr size_t kMaxStringBytes = 256;
  static constexpr int kMaxVariablesPerScript = 64;

  // Runs the script's top level; use Create, which also subscribes
  // InvokeOnAdShow to the client's opened event.
  LuaAdConfiguration(std::string_view script, ILuaVariableSet& variableSet);
  static std::shared_ptr<LuaAdConfiguration> Create(std::string_view script, ILuaVariableSet& variableSet);

  // The script's answer; true when it has no shouldShowAd; false when the call fails.
  bool ShouldShowAd();
  // Calls onAdShow(id) when the script has it; false when the call fails.
  bool InvokeOnAdShow(std::string_view placementId);

  // Runs the script in a throwaway sandbox without any global set first.
  static bool IsScriptValid(std::string_view script, std::string_view scriptName);

  // Whether the top level ran without error in this interpreter.
  bool loaded() const { return loaded_; }
  // Whether a run went past the sandbox's budget; such a script runs no more.
  bool stopped() const { return stopped_; }

 private:
  std::optional<std::string> Push();
  std::optional<std::string> Pull();
  std::optional<std::string> CallGlobal(const char* name, const std::string* argument, bool* result);
  bool Fail(std::string_view what, const std::string& error);

  LuaSandbox luaScript;
  ILuaVariableSet& variableSet;
  int variablesMade_ = 0;
  bool loaded_ = false;
  bool stopped_ = false;
};

}  // namespace ZNT::Ads::RemoteControl
