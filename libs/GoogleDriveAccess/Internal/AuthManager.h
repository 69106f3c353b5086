#pragma once
// The service account's access token: signs an assertion with the account's
// key, trades it at the token host for a token, keeps the token until one
// hour after the request started, and stores it (sealed) in the preferences.
//
// Never logged: the key, its password, the assertion, the token and any
// header that carries it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/time/DateTime.h"
#include "libs/GoogleDriveAccess/AccessTokenInfo.h"
#include "libs/GoogleDriveAccess/Internal/ComponentSingleton.h"
#include "libs/GoogleDriveAccess/Internal/JWTParams.h"
#include "libs/GoogleDriveAccess/Internal/UniversalRoutine.h"
#include "platform/engine/Event.h"

namespace ZNT::GoogleDriveAccess::Internal {

class AuthManager : public ComponentSingleton<AuthManager> {
 public:
  enum class AuthStatus { NotAuthd = 0, Authing = 1, Authd = 2, AuthFailed = 3, AuthExpired = 4 };
  enum class LogLevel { None = 0, ErrorsOnly = 1, All = 2 };

  static constexpr std::string_view JWTParamsPath = "AuthParams/jwtParams";
  static constexpr std::string_view TokenPath = "/oauth2/v3/token";
  static constexpr const char* GrantType = "urn:ietf:params:oauth:grant-type:jwt-bearer";
  // However long the assertion asked for, the token is held this long.
  static constexpr int64_t TokenLifetimeSeconds = 3600;

  // Raised when a new token arrives.
  static inline engine::Event<> AccessTokenRefreshedEvent;

  LogLevel logLevel = LogLevel::All;
  // When the last token request started.
  DateTime requestDate;
  std::optional<JWTParams> jwtParams;

  // Takes a stored token that has not expired yet.
  void Init();

  bool IsTokenValid() const { return status_ == AuthStatus::Authd && accessToken_.has_value(); }
  bool IsReadyToRequest() const;
  void RequestAuth();
  // Drops the token, here and in the preferences.
  void ClearToken();

  AuthStatus Status() const { return status_; }
  const std::string& AuthFailureReason() const { return reason_; }
  const std::optional<AccessTokenInfo>& AccessToken() const { return accessToken_; }

 private:
  engine::Routine TokenRequest(std::string url, std::string form);
  engine::Routine Expiry();
  void StartExpiry();
  void StopRoutines();
  void Fail(std::string reason);
  bool Logs(LogLevel level) const { return logLevel >= level; }
  std::optional<JWTParams> LoadParams();
  std::optional<std::string> LoadKey(const JWTParams& params);

  AuthStatus status_ = AuthStatus::NotAuthd;
  std::string reason_;
  std::optional<AccessTokenInfo> accessToken_;
  std::shared_ptr<UniversalRoutine> tokenRequest_;
  std::shared_ptr<UniversalRoutine> expiry_;
};

}  // namespace ZNT::GoogleDriveAccess::Internal
