#pragma once
// The access token's form at rest: AES-256-GCM under a key made at random
// for this installation and kept in its own file in the data folder,
// readable by the owner only. A token sealed here reads back only with that
// file, and any change to the stored text makes it unreadable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ZNT::GoogleDriveAccess::Internal {

class TokenProtection {
 public:
  static constexpr const char* KeyFileName = "sheets-token.key";

  // The sealed text; makes the key file on first use. None (logged) when no
  // key can be kept.
  static std::optional<std::string> Seal(std::string_view plain);
  // The plain text, or none for a text this installation did not seal.
  static std::optional<std::string> Open(std::string_view sealed);

  static std::filesystem::path KeyFilePath();
};

}  // namespace ZNT::GoogleDriveAccess::Internal
