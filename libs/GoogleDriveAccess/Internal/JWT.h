#pragma once
// The signed assertion a service account trades for an access token:
// base64url(header) "." base64url(claims) "." base64url(RS256 signature),
// the claims in the order iss, scope, aud, exp, iat.
//
// The key comes as a PKCS#12 container opened with the key-file password of
// AuthSettings. Neither the key, the password nor the packed token is logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "libs/GoogleDriveAccess/Internal/JWTParams.h"

namespace ZNT::GoogleDriveAccess::Internal {

class JWT {
 public:
  static constexpr std::string_view Header = R"({"alg":"RS256","typ":"JWT"})";
  static constexpr int64_t DefaultExpirationSeconds = 3600;

  std::string user;
  std::string scope;
  std::string aud;
  int64_t issueSeconds = 0;  // seconds since 1970-01-01 UTC
  int64_t expireSeconds = DefaultExpirationSeconds;
  std::string certData;  // the key file's bytes

  JWT() = default;
  JWT(std::string user, std::string scope, std::string aud, int64_t startSeconds,
      int64_t expireSeconds = DefaultExpirationSeconds);
  explicit JWT(const JWTParams& params);

  JWT& SetUser(std::string value);
  JWT& SetScope(std::string value);
  JWT& SetCertData(std::string bytes);

  // The two signed segments, base64url(header) "." base64url(claims).
  std::string SigningInput() const;
  // The compact token, signed with certData under the key-file password
  // (AuthSettings::KeyFilePassword); none when it cannot be signed (logged).
  std::optional<std::string> Get() const;
  // The same with the password given.
  std::optional<std::string> Get(const std::string& password) const;

  // RFC 4648 section 5 without padding.
  static std::string EncodeToBase64Url(std::string_view bytes);
  // The inverse: "-" and "_" read as "+" and "/", padding optional. None for
  // a text that is not base64url.
  static std::optional<std::string> DecodeFromBase64Url(std::string_view text);
};

}  // namespace ZNT::GoogleDriveAccess::Internal
