#pragma once
// The placement scripts on top of the library: one sandboxed interpreter per
// placement with a valid "AdConfigScript" extra, asked before its ad is
// shown, and told of every ad that opens.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "libs/Ads/AdMetadata.h"
#include "libs/Ads/IAdClient.h"
#include "libs/Ads/RemoteControl/LuaAdConfiguration.h"
#include "libs/Ads/RemoteControl/LuaVariableSet.h"

namespace ZNT::Ads {

class BaseAPIExtensions {
 public:
  static constexpr const char* AdConfigScript = "AdConfigScript";
  // CPU time the building of all scripts may take (trial and own runs);
  // scripts past it are skipped. Each run also has the sandbox's own budget.
  static constexpr std::chrono::milliseconds kBuildBudget{200};

  // Builds the scripts once the client has reported the end of its
  // initialisation (at once when it already has).
  static void Initialize();
  // The first text extra named "AdConfigScript", or none.
  static const std::string* GetAdConfigScript(const AdMetadata& placement);

  static bool DoesRemoteAllowAdShow(const AdMetadata& placement);
  static bool DoesRemoteAllowAdShow(IAdClient& client, std::string_view id);
  static void ShowAdIfRemoteAllows(const AdMetadata& placement);
  static void ShowVideoAdIfRemoteAllows(IAdClient& client, std::string_view id);

  // The one shared set, prefix "lua", made at first use.
  static RemoteControl::LuaPlayerPrefsVariableSet& LuaVariableSet();
  static const std::map<std::string, std::shared_ptr<RemoteControl::LuaAdConfiguration>, std::less<>>& adConfigs();

  // Forgets the scripts and the set (a second game in one process, tests).
  static void Reset();

 private:
  static void BuildScripts();
  static bool AskScript(std::string_view id);
};

}  // namespace ZNT::Ads
