/*
 * Loads the key/value parameters for one platform and answers lookups on them. LoadConfig runs
 * from the constructor, so the first call to Instance does the reading: it takes the platform name
 * from one resource, parses the config that name points to, then swaps environment references for
 * their values. Has, Get, TryGet and GetAll read the resulting map and differ in how they treat a
 * missing key.
 */
#include "libs/ZNT/ProjectPluginParameters.h"

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace ZNT::ProjectPluginParameters {
namespace {
constexpr std::string_view kCurrent = "project-plugin-params-current";
constexpr std::string_view kConfigPrefix = "project-plugin-params-config-";
constexpr std::string_view kEnvPrefix = "env:";

}  // namespace

ParameterConfig ParameterConfig::FromJson(std::string_view text) {
  ParameterConfig config;
  // Whatever a failed parse left in the map is thrown away, so callers see the whole set or
  // nothing.
  if (!jsonrec::FromJson(text, config)) config.parameters.clear();
  return config;
}

ParameterManager& ParameterManager::Instance() {
  static ParameterManager manager;
  return manager;
}

void ParameterManager::LoadConfig() {
  // Reset first, so a reload that finds no config leaves no values from the previous one.
  currentConfig_ = {};
  hasConfig_ = false;
  std::string platform;
  if (storage::Resources::Exists(kCurrent)) {
    // The whole text names the platform, as it is.
    if (auto text = storage::Resources::LoadText(kCurrent)) platform = *text;
    storage::Resources::Unload(kCurrent);
  } else {
    engine::Log::Error("No platform config at path: " + std::string(kCurrent));
  }
  std::string configPath = std::string(kConfigPrefix) + platform;
  std::shared_ptr<const std::string> text;
  if (storage::Resources::Exists(configPath)) text = storage::Resources::LoadText(configPath);
  if (!text) {
    engine::Log::Error("No config at path: " + configPath);
    return;
  }
  currentConfig_ = ParameterConfig::FromJson(*text);
  storage::Resources::Unload(configPath);
  // Says that the config text was found, not that it parsed: malformed text gives true with an
  // empty map.
  hasConfig_ = true;
  // Resolve the values taken from the environment; unset ones are dropped.
  for (auto it = currentConfig_.parameters.begin(); it != currentConfig_.parameters.end();) {
    std::string_view value = it->second;
    if (value.substr(0, kEnvPrefix.size()) == kEnvPrefix) {
      // "env:NAME" leaves "NAME". The copy is needed because getenv wants a terminated string,
      // which a view does not promise.
      std::string name(value.substr(kEnvPrefix.size()));
      const char* env = std::getenv(name.c_str());
      if (!env || !*env) {
        // erase returns the next entry, so the loop continues without the increment below.
        it = currentConfig_.parameters.erase(it);
        continue;
      }
      it->second = env;
    }
    ++it;
  }
}

bool ParameterManager::Has(std::string_view key) const { return currentConfig_.parameters.count(std::string(key)) > 0; }

std::optional<std::string> ParameterManager::Get(std::string_view key) const {
  auto it = currentConfig_.parameters.find(std::string(key));
  if (it == currentConfig_.parameters.end()) {
    engine::Log::Error("No key configured: " + std::string(key));
    return std::nullopt;
  }
  return it->second;
}

bool ParameterManager::TryGet(std::string_view key, std::string& value) const {
  auto it = currentConfig_.parameters.find(std::string(key));
  if (it == currentConfig_.parameters.end()) {
    value.clear();
    return false;
  }
  value = it->second;
  return true;
}

std::map<std::string, std::string> ParameterManager::GetAll(
    const std::function<bool(const std::string&)>& predicate) const {
  std::map<std::string, std::string> out;
  // Calling an empty std::function would throw.
  if (!predicate) return out;
  for (const auto& [k, v] : currentConfig_.parameters)
    if (predicate(k)) out.emplace(k, v);
  return out;
}

}  // namespace ZNT::ProjectPluginParameters
