#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"

namespace storage {
namespace {

std::mutex gMutex;
std::optional<std::filesystem::path> gFolder;
// The folder whose leftovers were already cleared in this process.
std::optional<std::filesystem::path> gSwept;

std::filesystem::path DefaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "dinopet";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "dinopet";
  return std::filesystem::current_path() / "dinopet-data";
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) {
  std::lock_guard lock(gMutex);
  gFolder = std::move(folder);
  gSwept.reset();
}

void DataFolder::Reset() {
  std::lock_guard lock(gMutex);
  gFolder.reset();
  gSwept.reset();
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder;
  bool sweep = false;
  {
    std::lock_guard lock(gMutex);
    folder = gFolder ? *gFolder : DefaultFolder();
    if (gSwept != folder) {
      gSwept = folder;
      sweep = true;
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::Log::Error(fmt::format("Cannot create the data folder {}: {}", folder.string(), ec.message()));
  } else if (sweep) {
    // A write cut short by the end of its process leaves its temporary file;
    // nothing else ever removes it.
    if (int removed = RemoveStaleTemporaryFiles(folder); removed > 0)
      engine::Log::Info(fmt::format("Removed {} unfinished temporary file(s) from {}", removed, folder.string()));
  }
  return folder;
}

}  // namespace storage
