#include "backend/StaticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace backend {

namespace {

// Closes on scope exit.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
};

// Why opening `name` in `dir` failed. O_NOFOLLOW on a link answers ELOOP,
// with O_DIRECTORY ENOTDIR: a link is refused, anything else is missing.
FileStatus StatusOf(int error, int dir, const char* name) {
  if (error == ELOOP) return FileStatus::Forbidden;
  struct stat st {};
  if (error == ENOTDIR && ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
    return FileStatus::Forbidden;
  return FileStatus::NotFound;
}

}  // namespace

FileRead ReadBeneath(const std::filesystem::path& root, const std::vector<std::string_view>& components) {
  FileRead out;
  if (components.empty()) return out;
  Fd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return out;
  std::string name;
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    name.assign(components[i]);
    Fd next(::openat(dir.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.fd < 0) {
      out.status = StatusOf(errno, dir.fd, name.c_str());
      return out;
    }
    dir = std::move(next);
  }
  name.assign(components.back());
  // O_NONBLOCK: a FIFO planted in the tree must not hang the server's thread.
  Fd file(::openat(dir.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) {
    out.status = StatusOf(errno, dir.fd, name.c_str());
    return out;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return out;
  std::string content;
  content.reserve(static_cast<size_t>(st.st_size));
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(file.fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return out;
    }
    content.append(buf, static_cast<size_t>(n));
  }
  out.status = FileStatus::Ok;
  out.content = std::move(content);
  return out;
}

}  // namespace backend
