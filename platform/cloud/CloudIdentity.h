#pragma once
// Who this installation is to the cloud collection: the id of its record and
// the write token the backend issued when the record was created. Kept in a
// file of its own in the data folder, apart from the save file and the
// preferences, so clearing the game data or a damaged save never loses it.
#include <filesystem>
#include <optional>
#include <string>

namespace cloud {

struct CloudIdentity {
  std::string installId;
  std::string token;

  static inline const char* const kFileName = "cloud_identity.json";
  static std::filesystem::path FilePath();
  // nullopt when the file is missing or does not read as an identity.
  static std::optional<CloudIdentity> Load();
  // Written atomically, readable by this user only.
  bool Save() const;
  static void Remove();
};

// The device's own identifier: stable on this machine (derived from its
// machine id, never the id itself), else one made once and kept in the data
// folder. PET_DEVICE_ID overrides it.
std::string DeviceUniqueIdentifier();

// A fresh install id for a device that has to register again: the device
// id, a dash and eight random hex digits.
std::string NewInstallId(const std::string& deviceId);

}  // namespace cloud
