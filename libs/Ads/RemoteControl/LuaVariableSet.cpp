/*
 * Keeps a placement script's variables by name and remembers their names and kinds across runs.
 * variables_ owns the value objects, pairs_ holds plain pointers to the same objects, and
 * definedVariables_ mirrors the JSON list in PreferenceStore; a change to one usually needs the
 * others changed too. The constructor rebuilds all three from the stored list, after which
 * LazyGetValue adds new names and Declare can change a kind. The list holds no values: each value
 * object reads its own from the store when Make builds it.
 */
#include "libs/Ads/RemoteControl/LuaVariableSet.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/PreferenceStore.h"

namespace ZNT::Ads::RemoteControl {

// Ranges are spelled out so that the locale plays no part: "_a1" passes, "1a" does not. "defVars"
// is refused because the list itself is stored under the prefix plus ".defVars".
bool IsValidVariableName(std::string_view name) {
  if (name.empty() || name.size() > kMaxVariableNameLength || name == "defVars") return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(name.front())) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

// The list's key is built from the member, as prefix is already moved from; playerPrefsKeyPrefix
// must therefore stay declared before definedVariablesPrefsKey.
LuaPlayerPrefsVariableSet::LuaPlayerPrefsVariableSet(std::string prefix)
    : playerPrefsKeyPrefix(std::move(prefix)), definedVariablesPrefsKey(playerPrefsKeyPrefix + ".defVars") {
  LoadDefinedKeys();
}

std::unique_ptr<ILuaValue> LuaPlayerPrefsVariableSet::Make(std::string_view name, LuaKind kind) const {
  std::string key = GetPrefsKey(name);
  switch (kind) {
    case LuaKind::Bool: return std::make_unique<LuaBool>(key);
    case LuaKind::Number: return std::make_unique<LuaNumber>(key);
    case LuaKind::String: return std::make_unique<LuaString>(key);
  }
  return nullptr;
}

ILuaValue* LuaPlayerPrefsVariableSet::LazyGetValue(std::string_view name, LuaKind kind) {
  std::string key(name);
  // A known name is returned with the kind it has, even when another was asked for; Declare is the
  // way to change it. A new name that is not valid gives nullptr.
  if (auto it = variables_.find(key); it != variables_.end()) return it->second.get();
  if (!IsValidVariableName(name)) return nullptr;
  SaveDefinedKey(name, kind);
  auto value = Make(name, kind);
  ILuaValue* raw = value.get();
  variables_.emplace(key, std::move(value));
  pairs_.emplace_back(key, raw);
  return raw;
}

// Changing the kind destroys the old object, so pointers handed out for this name earlier become
// invalid and its session value is lost.
ILuaValue* LuaPlayerPrefsVariableSet::Declare(std::string_view name, LuaKind kind) {
  std::string key(name);
  auto it = variables_.find(key);
  if (it == variables_.end()) return LazyGetValue(name, kind);
  if (it->second->Kind() == kind) return it->second.get();
  engine::Log::Warning("[LuaVariableSet] " + key + " is made anew as a " + TypeId(kind));
  auto value = Make(name, kind);
  ILuaValue* raw = value.get();
  it->second = std::move(value);
  // pairs_ still points at the destroyed object here, so it must be redirected before anyone walks
  // it. The pair keeps its position.
  for (auto& pair : pairs_)
    if (pair.first == key) pair.second = raw;
  // Every old entry of the name has to go: LoadDefinedKeys takes the kind from the first one, so a
  // leftover would bring the old kind back on the next run.
  std::erase_if(definedVariables_, [&](const DefinedVariable& d) { return d.Key == key; });
  definedVariables_.push_back({key, TypeId(kind)});
  WriteDefinedKeys();
  return raw;
}

void LuaPlayerPrefsVariableSet::SaveDefinedKey(std::string_view name, LuaKind kind) {
  DefinedVariable entry{std::string(name), TypeId(kind)};
  if (std::find(definedVariables_.begin(), definedVariables_.end(), entry) != definedVariables_.end()) return;
  definedVariables_.push_back(std::move(entry));
  WriteDefinedKeys();
}

// Rewrites the whole list, for example {"KeyTypePairs":[{"Key":"wins","typeId":"number"}]}, and
// saves at once. The names have passed IsValidVariableName and are plain ASCII, so dump cannot
// fail on bad UTF-8.
void LuaPlayerPrefsVariableSet::WriteDefinedKeys() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const DefinedVariable& d : definedVariables_) list.push_back({{"Key", d.Key}, {"typeId", d.typeId}});
  nlohmann::ordered_json document = {{"KeyTypePairs", std::move(list)}};
  storage::PreferenceStore::SetString(definedVariablesPrefsKey, document.dump());
  storage::PreferenceStore::Save();
}

void LuaPlayerPrefsVariableSet::LoadDefinedKeys() {
  if (!storage::PreferenceStore::HasKey(definedVariablesPrefsKey)) return;
  auto parsed = jsonrec::ParseOrderedValue(storage::PreferenceStore::GetString(definedVariablesPrefsKey));
  const nlohmann::ordered_json* list = nullptr;
  if (parsed && parsed->is_object()) {
    auto it = parsed->find("KeyTypePairs");
    if (it != parsed->end() && it->is_array()) list = &*it;
  }
  // The unreadable text stays in the store until the next WriteDefinedKeys replaces it.
  if (!list) {
    engine::Log::Warning("[LuaVariableSet] The list of variables is unreadable; it starts empty");
    return;
  }
  bool skipped = false;
  for (const auto& entry : *list) {
    const nlohmann::ordered_json* key = nullptr;
    const nlohmann::ordered_json* typeId = nullptr;
    if (entry.is_object()) {
      if (auto k = entry.find("Key"); k != entry.end() && k->is_string()) key = &*k;
      if (auto t = entry.find("typeId"); t != entry.end() && t->is_string()) typeId = &*t;
    }
    std::optional<LuaKind> kind = typeId ? KindFromTypeId(typeId->get_ref<const std::string&>()) : std::nullopt;
    // The test of key comes first because the name check dereferences it. One bad entry does not
    // cost the others; it drops out of the stored list at the next write.
    if (!key || !kind || !IsValidVariableName(key->get_ref<const std::string&>())) {
      skipped = true;
      continue;
    }
    DefinedVariable d{key->get<std::string>(), TypeId(*kind)};
    if (std::find(definedVariables_.begin(), definedVariables_.end(), d) == definedVariables_.end())
      definedVariables_.push_back(d);
    // The first entry of a name gives its kind.
    if (!variables_.count(d.Key)) {
      // With "wins" listed as number and then as bool, the variable is a LuaNumber. The plain
      // pointer is taken before the move and stays valid, since moving a unique_ptr leaves the
      // object where it is.
      auto value = Make(d.Key, *kind);
      pairs_.emplace_back(d.Key, value.get());
      variables_.emplace(d.Key, std::move(value));
    }
  }
  if (skipped) engine::Log::Warning("[LuaVariableSet] Skipped unreadable entries of the list of variables");
}

}  // namespace ZNT::Ads::RemoteControl
