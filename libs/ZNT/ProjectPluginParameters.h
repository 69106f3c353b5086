#pragma once
// Per-platform key/value parameters of the platform plug-ins, read once from
// two text resources: "project-plugin-params-current" names the platform and
// "project-plugin-params-config-<platform>" holds {"parameters": {...}}.
//
// Secrets never live in the resource: a value written "env:NAME" is read from
// the environment variable NAME, and a key whose variable is unset counts as
// not configured.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace ZNT::ProjectPluginParameters {

struct ParameterConfig {
  std::map<std::string, std::string> parameters;
  PET_JSON(parameters)

  // Empty parameters when the text is not such an object.
  static ParameterConfig FromJson(std::string_view text);
};

class ParameterManager {
 public:
  static ParameterManager& Instance();

  bool Has(std::string_view key) const;
  // The value; a key that is not configured is logged ("No key configured: "
  // + key) and yields nothing, so the caller goes on without that service.
  std::optional<std::string> Get(std::string_view key) const;
  // Quiet: false with an empty value when the key is not configured.
  bool TryGet(std::string_view key, std::string& value) const;
  // The pairs whose key passes the filter; empty without a filter.
  std::map<std::string, std::string> GetAll(const std::function<bool(const std::string&)>& predicate) const;

  bool HasConfig() const { return hasConfig_; }
  const ParameterConfig& currentConfig() const { return currentConfig_; }

  // Loads again from the resources (tests; the game loads once).
  void LoadConfig();

 private:
  ParameterManager() { LoadConfig(); }
  ParameterConfig currentConfig_;
  bool hasConfig_ = false;
};

}  // namespace ZNT::ProjectPluginParameters
