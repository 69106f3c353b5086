#include "libs/GoogleDriveAccess/Internal/AuthSettings.h"

#include <cstdlib>
#include <string_view>

#include "platform/net/Endpoints.h"

namespace ZNT::GoogleDriveAccess::Internal {

namespace {

// A host the token may travel to, from `variable`: https, or http on this
// machine; no query, fragment or credentials; no trailing "/".
std::optional<std::string> CredentialHost(const char* variable, std::string* why) {
  const std::string name = variable;
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const char* env = std::getenv(variable);
  if (!env || !*env) return fail(name + " is not set");
  std::string url = env;
  net::UrlParts parts = net::ParseUrl(url);
  if (!parts.ok) return fail(name + " is not an http(s) address");
  if (parts.scheme != "https" && !(parts.scheme == "http" && net::IsLoopbackHost(parts.host)))
    return fail(name + " must be https (http only for a loopback host)");
  if (parts.rest.find_first_of("?#") != std::string::npos) return fail(name + " must not carry a query or fragment");
  if (url.find('@') != std::string::npos) return fail(name + " must not carry credentials");
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

std::optional<std::string> AuthSettings::TokenHost(std::string* why) { return CredentialHost(TokenUrlVariable, why); }

std::optional<std::string> AuthSettings::ExportHost(std::string* why) { return CredentialHost(ExportUrlVariable, why); }

std::string AuthSettings::KeyFilePassword() {
  const char* env = std::getenv(KeyPasswordVariable);
  return env ? std::string(env) : std::string();
}

std::optional<std::string> AuthSettings::PathFromEnvParameter(const std::string& value) {
  std::string_view prefix = EnvPrefix;
  if (value.size() <= prefix.size() || value.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char* env = std::getenv(value.c_str() + prefix.size());
  if (!env || !*env) return std::nullopt;
  return std::string(env);
}

}  // namespace ZNT::GoogleDriveAccess::Internal
