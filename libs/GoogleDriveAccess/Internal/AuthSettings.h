#pragma once
// Where the service account's secrets and the token host come from: the
// environment only. Nothing here is kept in the repository or the game's
// resources, and no value read here is ever logged.
//   PET_SHEETS_TOKEN_URL     the token host (https; http only on loopback)
//   PET_SHEETS_KEY_FILE      path of the account's PKCS#12 key file
//   PET_SHEETS_KEY_PASSWORD  the password the key file was issued with
//   PET_SHEETS_URL           the sheets export host (the token goes there too)
#include <optional>
#include <string>

namespace ZNT::GoogleDriveAccess::Internal {

struct AuthSettings {
  static constexpr const char* TokenUrlVariable = "PET_SHEETS_TOKEN_URL";
  static constexpr const char* KeyFileVariable = "PET_SHEETS_KEY_FILE";
  static constexpr const char* KeyPasswordVariable = "PET_SHEETS_KEY_PASSWORD";
  static constexpr const char* ExportUrlVariable = "PET_SHEETS_URL";
  // The prefix of a parameter whose value is read from the environment.
  static constexpr const char* EnvPrefix = "env:";

  // The token host without a trailing "/", or none (with the reason in *why)
  // when unset or not an address the assertion may travel to: it is a
  // credential, so plain http only to this machine.
  static std::optional<std::string> TokenHost(std::string* why = nullptr);
  // The export host, on the same terms: every download carries the token.
  static std::optional<std::string> ExportHost(std::string* why = nullptr);
  // Empty when unset.
  static std::string KeyFilePassword();
  // The file the value "env:NAME" points at through variable NAME; none for
  // any other form or an unset variable.
  static std::optional<std::string> PathFromEnvParameter(const std::string& value);
};

}  // namespace ZNT::GoogleDriveAccess::Internal
