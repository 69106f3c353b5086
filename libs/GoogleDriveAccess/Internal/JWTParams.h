#pragma once
// The service account's claims, from the resource "AuthParams/jwtParams".
// keyPath names where the key file is found; the resource itself holds no
// secret ("env:PET_SHEETS_KEY_FILE": the path is in that variable).
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace ZNT::GoogleDriveAccess::Internal {

struct JWTParams {
  std::string user;   // the account's e-mail identifier: the claim "iss"
  std::string scope;  // space-separated scopes
  std::string aud;    // the token endpoint's address
  int expireSeconds = 3600;
  std::string keyPath;
  PET_JSON(user, scope, aud, expireSeconds, keyPath)

  std::string ToString() const;

  // None for an empty text; none with the parser's message in *error for a
  // text that is not a JSON object.
  static std::optional<JWTParams> Parse(std::string_view text, std::string* error);
};

}  // namespace ZNT::GoogleDriveAccess::Internal
