/*
 * Reads the claims from JSON text into a struct and renders a struct as one line of text.
 */
#include "libs/GoogleDriveAccess/Internal/JWTParams.h"

#include <fmt/format.h>

namespace ZNT::GoogleDriveAccess::Internal {

std::string JWTParams::ToString() const {
  return fmt::format("[JWTParams: user={}, scope={}, aud={}, expireSeconds={}, keyPath={}]", user, scope, aud,
                     expireSeconds, keyPath);
}

std::optional<JWTParams> JWTParams::Parse(std::string_view text, std::string* error) {
  if (error) error->clear();
  if (text.empty()) return std::nullopt;
  std::string parseError;
  auto value = jsonrec::ParseOrderedValue(text, &parseError);
  if (!value || !value->is_object()) {
    // Valid JSON of another kind, such as [1], parsed without an error, so the message is supplied
    // here.
    if (error) *error = value ? "not a JSON object" : parseError;
    return std::nullopt;
  }
  JWTParams params;
  jsonrec::FromValue(*value, params);
  return params;
}

}  // namespace ZNT::GoogleDriveAccess::Internal
