#pragma once
// The four counters the placement scripts read, as number variables of the
// shared set. Each has a stored value (kept in the preference store under
// "lua.<name>") and a value for the current run only.
#include "libs/Ads/RemoteControl/LuaValue.h"

namespace ZNT::Ads::RemoteControl {

class RemoteAdConfig {
 public:
  static LuaNumber& entryCount();
  static LuaNumber& roomChangeCount();
  static LuaNumber& minigameCount();
  static LuaNumber& powerupCooldown();

  // Makes the four as numbers before any script runs, so a script cannot
  // give them another type.
  static void DeclareAll();
  // Adds to the stored value.
  static void AddStored(LuaNumber& counter, double amount) { counter.SetPrefs(counter.Prefs() + amount); }
};

}  // namespace ZNT::Ads::RemoteControl
