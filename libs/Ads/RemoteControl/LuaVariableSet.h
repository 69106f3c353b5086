#pragma once
// The scripts' shared variables, kept in the preference store under
// "<prefix>.<name>", with the list of every variable ever made under
// "<prefix>.defVars" so each reads its stored value at the next start.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libs/Ads/RemoteControl/LuaValue.h"

namespace ZNT::Ads::RemoteControl {

// A name a variable may have: a Lua identifier of at most 64 characters,
// other than "defVars" (the list's own key).
constexpr size_t kMaxVariableNameLength = 64;
bool IsValidVariableName(std::string_view name);

class ILuaVariableSet {
 public:
  virtual ~ILuaVariableSet() = default;
  // In the order the variables were made.
  virtual const std::vector<std::pair<std::string, ILuaValue*>>& GetKeyValuePairs() const = 0;
  // The variable of that name, made with `kind` first when there is none;
  // an existing variable keeps its kind. None for a name that is not valid.
  virtual ILuaValue* LazyGetValue(std::string_view name, LuaKind kind) = 0;
  virtual bool Has(std::string_view name) const = 0;
};

struct DefinedVariable {
  std::string Key;
  std::string typeId;
  bool operator==(const DefinedVariable&) const = default;
};

class LuaPlayerPrefsVariableSet : public ILuaVariableSet {
 public:
  explicit LuaPlayerPrefsVariableSet(std::string prefix);

  const std::vector<std::pair<std::string, ILuaValue*>>& GetKeyValuePairs() const override { return pairs_; }
  ILuaValue* LazyGetValue(std::string_view name, LuaKind kind) override;
  bool Has(std::string_view name) const override { return variables_.count(std::string(name)) != 0; }

  // Makes sure the variable exists with this kind: the game reads it typed.
  // One stored with another kind is made anew (reading its stored value as
  // this kind) and the list is corrected.
  ILuaValue* Declare(std::string_view name, LuaKind kind);

  std::string GetPrefsKey(std::string_view name) const { return playerPrefsKeyPrefix + "." + std::string(name); }
  const std::vector<DefinedVariable>& definedVariables() const { return definedVariables_; }

  const std::string playerPrefsKeyPrefix;
  const std::string definedVariablesPrefsKey;

 private:
  void SaveDefinedKey(std::string_view name, LuaKind kind);
  void WriteDefinedKeys();
  void LoadDefinedKeys();
  std::unique_ptr<ILuaValue> Make(std::string_view name, LuaKind kind) const;

  std::unordered_map<std::string, std::unique_ptr<ILuaValue>> variables_;
  std::vector<std::pair<std::string, ILuaValue*>> pairs_;
  std::vector<DefinedVariable> definedVariables_;
};

}  // namespace ZNT::Ads::RemoteControl
