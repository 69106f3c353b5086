/*
 * Replaces a file in one step: WriteFileAtomic fills a uniquely named sibling, syncs it, renames
 * it over the target and syncs the folder. A process that dies midway cannot remove its sibling,
 * so RemoveStaleTemporaryFiles later recognises the leftover by name and deletes it once the
 * writer is gone. The writer and TempWriterPid therefore share one name format, which must change
 * in both together.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

namespace storage {
namespace {

std::atomic<bool> gFailBeforeRename{false};
std::atomic<unsigned> gTempCounter{0};

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Makes the rename itself durable: without it a crash right after the rename
// can bring back the old directory entry.
void SyncFolder(const std::filesystem::path& folder) {
  // An empty folder means the path had no directory part, so the current directory is synced.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTempMarker = ".tmp-";

bool AllDigits(std::string_view s) {
  // Eighteen digits fit a 64-bit long, so stol cannot throw there.
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The writer's pid when `name` is "<file>.tmp-<pid>-<n>", else 0.
long TempWriterPid(std::string_view name) {
  // The last marker counts: "a.tmp-1-2.tmp-30-4" gives pid 30.
  size_t marker = name.rfind(kTempMarker);
  if (marker == std::string_view::npos || marker == 0) return 0;
  std::string_view rest = name.substr(marker + kTempMarker.size());
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  std::string_view pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
  if (!AllDigits(pid) || !AllDigits(counter)) return 0;
  return std::stol(std::string(pid));
}

bool ProcessAlive(long pid) {
  // Zero and negative pids would make kill address process groups, and a larger value would not
  // survive the cast.
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  if (pid == ::getpid()) return true;
  // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but may
  // not be signalled.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    // Separate from ec, so one unreadable entry is skipped without ending the loop.
    std::error_code typeEc;
    if (!entry.is_regular_file(typeEc) || entry.is_symlink(typeEc)) continue;
    long pid = TempWriterPid(entry.path().filename().string());
    if (pid == 0 || ProcessAlive(pid)) continue;
    std::error_code removeEc;
    if (std::filesystem::remove(entry.path(), removeEc)) ++removed;
  }
  return removed;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  if (path.empty() || !path.has_filename()) return Fail(error, "no file name");
  std::filesystem::path folder = path.parent_path();
  std::filesystem::path temp = path;
  // The pid separates processes and the counter separates writes within one: "save.dat" may become
  // "save.dat.tmp-4321-0".
  temp += fmt::format(".tmp-{}-{}", ::getpid(), gTempCounter.fetch_add(1));

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno)));

  auto abandon = [&](std::string why) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, std::move(why));
  };

  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // A write may take fewer bytes than asked: if 6 of 10 go out, the next round sends the other
    // 4.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno)));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Must come before the rename, or a crash could leave the target name on contents that never
  // reached the disk.
  if (::fsync(fd) != 0) return abandon(fmt::format("cannot flush {}: {}", temp.string(), std::strerror(errno)));
  if (gFailBeforeRename.load()) return abandon("interrupted before the rename");
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return Fail(error, fmt::format("cannot close {}: {}", temp.string(), std::strerror(errno)));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // Built before unlink, which may overwrite errno.
    std::string why = fmt::format("cannot rename {} to {}: {}", temp.string(), path.string(), std::strerror(errno));
    ::unlink(temp.c_str());
    return Fail(error, std::move(why));
  }
  SyncFolder(folder);
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file sets failbit on out, not badbit on in, so it comes back as an empty string.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

namespace testing {
void SetFailBeforeRename(bool fail) { gFailBeforeRename = fail; }
}  // namespace testing

}  // namespace storage
