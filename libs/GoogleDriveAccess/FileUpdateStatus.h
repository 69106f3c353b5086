#pragma once

namespace ZNT::GoogleDriveAccess {

// State of a sheet's last download. Stored as its integer.
enum class FileUpdateStatus { Ready = 0, Queued = 1, Working = 2, Error = 3, Missing = 4 };

}  // namespace ZNT::GoogleDriveAccess
