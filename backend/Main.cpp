// pet_backend --port P --root DIR [--host H]
// Serves the game's backend until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/BackendServer.h"
#include "backend/EmbeddedBackend.h"

int main(int argc, char** argv) {
  std::string host = "127.0.0.1";
  int port = 3000;
  std::filesystem::path root = backend::EmbeddedBackend::DefaultRoot();
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "missing value for %s\n", argv[i]);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--port") {
      char* end = nullptr;
      const char* v = value();
      long p = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || p < 0 || p > 65535) {
        std::fprintf(stderr, "bad port: %s\n", v);
        return 2;
      }
      port = static_cast<int>(p);
    } else if (a == "--root") {
      root = value();
    } else if (a == "--host") {
      host = value();
    } else {
      std::fprintf(stderr, "usage: pet_backend [--port P] [--root DIR] [--host H]\n");
      return 2;
    }
  }

  // Block the stop signals before the server's threads start so they all inherit the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  backend::BackendServer server(root);
  int bound = server.Start(host, port);
  if (bound < 0) {
    // Never serve elsewhere: whoever asked for this port expects it.
    std::fprintf(stderr, "pet_backend: cannot listen on %s:%d: %s\n", host.c_str(), port, server.lastError().c_str());
    return 1;
  }
  std::printf("%d\n", bound);
  std::fflush(stdout);
  int sig = 0;
  sigwait(&stopSignals, &sig);
  server.Stop();
  return 0;
}
