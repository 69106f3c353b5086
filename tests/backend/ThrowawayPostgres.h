/*
 * Builds and runs a private server by passing initdb and pg_ctl commands to the shell. Start()
 * finds the binaries, makes the folder, fills the data directory and then starts the server, and
 * it creates the object before the folder so that a failure on the way is cleaned up by the same
 * destructor as a finished test. The destructor reads two flags set on that path: running_ decides
 * whether there is a server to stop, keep_ whether the folder stays. Hold the returned pointer for
 * as long as connections made from conninfo() are in use.
 */
#pragma once
// A PostgreSQL server of the test's own: a fresh cluster in a temporary
// folder on a free loopback port, stopped and removed with the object. As
// root the server runs as "nobody" (PostgreSQL refuses to run as root).
// Start() answers null with the reason when the server binaries are missing
// or the server does not come up; the caller skips its test with that reason.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace testsupport {

class ThrowawayPostgres {
 public:
  static std::filesystem::path FindBinaries() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path best;
    // With the error code, a missing folder gives an empty loop instead of an exception, so the
    // result stays empty and Start() reports it.
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
      fs::path bin = e.path() / "bin";
      if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && (best.empty() || e.path() > best.parent_path()))
        best = bin;
    }
    return best;
  }

  static std::unique_ptr<ThrowawayPostgres> Start(std::string* why) {
    std::filesystem::path bin = FindBinaries();
    if (bin.empty()) {
      *why = "PostgreSQL server binaries (initdb, pg_ctl) are not installed; run scripts/setup.sh";
      return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    auto pg = std::unique_ptr<ThrowawayPostgres>(new ThrowawayPostgres);
    pg->bin_ = bin;
    char tmpl[] = "/tmp/pet-pg-XXXXXX";
    if (!mkdtemp(tmpl)) {
      *why = "no temporary folder";
      return nullptr;
    }
    pg->dir_ = tmpl;
    std::string as;
    if (geteuid() == 0) {
      as = "runuser -u nobody -- ";
      // mkdtemp makes the folder for its owner alone, here root; "nobody" must create the data
      // directory, server.log and the socket in it.
      std::filesystem::permissions(pg->dir_, std::filesystem::perms::all);
    }
    pg->as_ = as;
    std::string data = (pg->dir_ / "data").string();
    std::string init =
        fmt::format("{}'{}/initdb' -D '{}' -U pet --auth=trust --locale=C -E UTF8 --no-sync > '{}/init.log' 2>&1", as,
                    bin.string(), data, pg->dir_.string());
    if (std::system(init.c_str()) != 0) {
      *why = "initdb failed (see " + (pg->dir_ / "init.log").string() + ")";
      // The message points at init.log inside the folder, so the destructor must leave it in
      // place.
      pg->keep_ = true;
      return nullptr;
    }
    // FreePort() gives its port up before the server binds it, so another process may take it in
    // between; a new try takes a new port on the same data directory.
    for (int attempt = 0; attempt < 3; ++attempt) {
      int port = FreePort();
      std::string start = fmt::format(
          "{}'{}/pg_ctl' -D '{}' -l '{}/server.log' -w -t 60 -o \"-p {} -k '{}' -c listen_addresses=127.0.0.1 "
          "-c fsync=off -c synchronous_commit=off -c full_page_writes=off\" start > /dev/null 2>&1",
          as, bin.string(), data, pg->dir_.string(), port, pg->dir_.string());
      if (std::system(start.c_str()) == 0) {
        pg->port_ = port;
        pg->running_ = true;
        return pg;
      }
    }
    *why = "the PostgreSQL server did not start";
    return nullptr;
  }

  ~ThrowawayPostgres() {
    if (running_)
      std::system(fmt::format("{}'{}/pg_ctl' -D '{}' -m immediate stop > /dev/null 2>&1", as_, bin_.string(),
                              (dir_ / "data").string())
                      .c_str());
    std::error_code ec;
    if (!keep_) std::filesystem::remove_all(dir_, ec);
  }

  int port() const { return port_; }
  std::string conninfo() const {
    return fmt::format("host=127.0.0.1 port={} user=pet dbname=postgres connect_timeout=10", port_);
  }

 private:
  ThrowawayPostgres() = default;

  static int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port = ntohs(addr.sin_port);
    ::close(fd);
    // The fallback lies between 20000 and 39999 and has not been tested for being free.
    if (port == 0) port = 20000 + static_cast<int>(std::random_device{}() % 20000);
    return port;
  }

  std::filesystem::path bin_;
  std::filesystem::path dir_;
  std::string as_;
  int port_ = 0;
  bool running_ = false;
  bool keep_ = false;
};

}  // namespace testsupport
