#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the target.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// False (with a reason in *error) when anything fails; the old file, if any,
// is then left whole and the temporary file is removed.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// The whole file, or nullopt when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Removes the temporary files that writes interrupted by the end of their
// process left in `folder` (not in its subfolders): only names of the form
// "<file>.tmp-<pid>-<n>" this writer makes, and only when process <pid> is
// gone, so a write still running in another process keeps its file.
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

namespace testing {
// Makes every WriteFileAtomic fail after the temporary file is written and
// before the rename, as if the process died there.
void SetFailBeforeRename(bool fail);
}  // namespace testing

}  // namespace storage
