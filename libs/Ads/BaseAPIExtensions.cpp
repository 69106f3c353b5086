#include "libs/Ads/BaseAPIExtensions.h"

#include "libs/Ads/AdSystem.h"
#include "platform/engine/Log.h"

namespace ZNT::Ads {
namespace {
struct State {
  std::map<std::string, std::shared_ptr<RemoteControl::LuaAdConfiguration>, std::less<>> configs;
  std::unique_ptr<RemoteControl::LuaPlayerPrefsVariableSet> set;
  bool built = false;
  // A build requested by a game that was reset since must not run.
  int generation = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

RemoteControl::LuaPlayerPrefsVariableSet& BaseAPIExtensions::LuaVariableSet() {
  State& s = S();
  if (!s.set) s.set = std::make_unique<RemoteControl::LuaPlayerPrefsVariableSet>("lua");
  return *s.set;
}

const std::map<std::string, std::shared_ptr<RemoteControl::LuaAdConfiguration>, std::less<>>&
BaseAPIExtensions::adConfigs() {
  return S().configs;
}

void BaseAPIExtensions::Initialize() {
  int generation = S().generation;
  AdSystem::InvokeInitSafeAdClientAction([generation](IAdClient&) {
    if (S().generation == generation) BuildScripts();
  });
}

void BaseAPIExtensions::BuildScripts() {
  State& s = S();
  if (s.built) return;
  s.built = true;
  auto settings = AdSystem::Settings();
  if (!settings) return;
  decltype(s.configs) configs;
  for (const AdMetadata& placement : settings->Ads) {
    const std::string* script = GetAdConfigScript(placement);
    if (!script || script->empty()) continue;
    if (!RemoteControl::LuaAdConfiguration::IsScriptValid(*script, placement.id)) continue;
    // Two placements of one id: the first script stays.
    if (configs.count(placement.id)) continue;
    configs.emplace(placement.id, RemoteControl::LuaAdConfiguration::Create(*script, LuaVariableSet()));
  }
  s.configs = std::move(configs);
}

const std::string* BaseAPIExtensions::GetAdConfigScript(const AdMetadata& placement) {
  for (const KvPTextAsset& extra : placement.extrasTextAsset)
    if (extra.Key == AdConfigScript) return &extra.Text;
  return nullptr;
}

bool BaseAPIExtensions::DoesRemoteAllowAdShow(const AdMetadata& placement) {
  auto& configs = S().configs;
  auto it = configs.find(placement.id);
  if (it == configs.end()) return true;
  return it->second->ShouldShowAd();
}

bool BaseAPIExtensions::DoesRemoteAllowAdShow(IAdClient& /*client*/, std::string_view id) {
  auto& configs = S().configs;
  auto it = configs.find(id);
  if (it == configs.end()) return true;
  return it->second->ShouldShowAd();
}

void BaseAPIExtensions::ShowAdIfRemoteAllows(const AdMetadata& placement) {
  if (DoesRemoteAllowAdShow(placement)) AdMetadataExtensions::ShowAd(placement);
}

void BaseAPIExtensions::ShowVideoAdIfRemoteAllows(IAdClient& client, std::string_view id) {
  if (DoesRemoteAllowAdShow(client, id)) client.ShowVideoAd(id);
}

void BaseAPIExtensions::Reset() {
  State& s = S();
  s.configs.clear();
  s.set.reset();
  s.built = false;
  ++s.generation;
}

}  // namespace ZNT::Ads
