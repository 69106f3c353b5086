#pragma once
// The access token with its expiry, and its place in the preference store:
// "AccessToken" (sealed, never the token itself) and "AccessTokenExp" (the
// expiry in ticks of 100 ns, decimal). Times are UTC, as every time the game
// keeps: a change of the device's zone must not move the expiry.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/time/DateTime.h"

namespace ZNT::GoogleDriveAccess {

struct AccessTokenInfo {
  static constexpr const char* TokenKey = "AccessToken";
  static constexpr const char* ExpirationKey = "AccessTokenExp";

  std::string Token;
  DateTime ExpirationDate;

  // Whole seconds from now to the expiry, at least 0.
  int64_t ExpirationSeconds() const;

  // Writes both keys and commits the store at once. The token is sealed for
  // this installation; when it cannot be, nothing is stored.
  void SaveToPrefs() const;
  // The stored token; none when there is none or it cannot be read back
  // (logged). The expiry is not checked here.
  static std::optional<AccessTokenInfo> GetFromPrefs();
  static void ClearFromPrefs();

  // The device's clock now (UTC).
  static DateTime Now();
};

}  // namespace ZNT::GoogleDriveAccess
