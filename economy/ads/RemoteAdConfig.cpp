#include "economy/ads/RemoteAdConfig.h"

#include "libs/Ads/BaseAPIExtensions.h"

namespace ZNT::Ads::RemoteControl {
namespace {
LuaNumber& Counter(const char* name) {
  // Declare answers the existing number at once; it only makes one anew
  // when the name is missing or of another type.
  return *static_cast<LuaNumber*>(BaseAPIExtensions::LuaVariableSet().Declare(name, LuaKind::Number));
}
}  // namespace

LuaNumber& RemoteAdConfig::entryCount() { return Counter("entryCount"); }
LuaNumber& RemoteAdConfig::roomChangeCount() { return Counter("roomChangeCount"); }
LuaNumber& RemoteAdConfig::minigameCount() { return Counter("minigameCount"); }
LuaNumber& RemoteAdConfig::powerupCooldown() { return Counter("powerupCooldown"); }

void RemoteAdConfig::DeclareAll() {
  entryCount();
  roomChangeCount();
  minigameCount();
  powerupCooldown();
}

}  // namespace ZNT::Ads::RemoteControl
