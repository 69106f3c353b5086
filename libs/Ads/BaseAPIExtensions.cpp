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
  const auto started = RemoteControl::LuaSandbox::ThreadCpuTime();
  for (const AdMetadata& placement : settings->Ads) {
    const std::string* script = GetAdConfigScript(placement);
    if (!script || script->empty()) continue;
    // Each run has its own budget; this one bounds the whole start-up
    // however many placements carry a slow script.
    if (RemoteControl::LuaSandbox::ThreadCpuTime() - started >= kBuildBudget) {
      engine::Log::Warning("[LuaAdConfiguration] The script is skipped: the scripts' start-up budget is spent");
      continue;
    }
    if (!RemoteControl::LuaAdConfiguration::IsScriptValid(*script, placement.id)) continue;
    // Two placements of one id: the first script stays.
    if (configs.count(placement.id)) continue;
    auto config = RemoteControl::LuaAdConfiguration::Create(*script, LuaVariableSet());
    if (config->stopped()) continue;
    configs.emplace(placement.id, std::move(config));
  }
  s.configs = std::move(configs);
}

// A script that a budget stopped counts from then on as one that failed its
// trial: its placement is allowed and it never runs again.
bool BaseAPIExtensions::AskScript(std::string_view id) {
  auto& configs = S().configs;
  auto it = configs.find(id);
  if (it == configs.end()) return true;
  auto config = it->second;
  bool answer = config->ShouldShowAd();
  std::erase_if(configs, [](const auto& entry) { return entry.second->stopped(); });
  return answer;
}

const std::string* BaseAPIExtensions::GetAdConfigScript(const AdMetadata& placement) {
  for (const KvPTextAsset& extra : placement.extrasTextAsset)
    if (extra.Key == AdConfigScript) return &extra.Text;
  return nullptr;
}

bool BaseAPIExtensions::DoesRemoteAllowAdShow(const AdMetadata& placement) { return AskScript(placement.id); }

bool BaseAPIExtensions::DoesRemoteAllowAdShow(IAdClient& /*client*/, std::string_view id) { return AskScript(id); }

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
