// pet_backend [--port P] [--root DIR] [--host H] [--data DIR] [--content DIR]
//   Serves the game's backend until SIGINT or SIGTERM.
// pet_backend seed-bots [--data DIR] [--content DIR]
//   Writes the bot list into the cloud collection (replacing stored bots) and exits.
// The cloud collection is SQLite in the data folder (default: PET_BACKEND_DATA,
// else "data" in the working folder) unless PET_CLOUD_DATABASE_URL names a
// PostgreSQL database.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/BackendServer.h"
#include "backend/CloudService.h"
#include "backend/EmbeddedBackend.h"
#include "platform/storage/AtomicFile.h"

int main(int argc, char** argv) {
  std::string host = "127.0.0.1";
  int port = 3000;
  std::filesystem::path root = backend::EmbeddedBackend::DefaultRoot();
  std::filesystem::path data = "data";
  if (const char* v = std::getenv("PET_BACKEND_DATA"); v && *v) data = v;
  std::filesystem::path content = PET_CONTENT_DIR;
  if (const char* v = std::getenv("PET_CONTENT_DIR"); v && *v) content = v;
  bool seedBots = false;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]) == "seed-bots") {
    seedBots = true;
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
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
    } else if (a == "--data") {
      data = value();
    } else if (a == "--content") {
      content = value();
    } else {
      std::fprintf(stderr,
                   "usage: pet_backend [--port P] [--root DIR] [--host H] [--data DIR] [--content DIR]\n"
                   "       pet_backend seed-bots [--data DIR] [--content DIR]\n");
      return 2;
    }
  }

  if (seedBots) {
    cloud::RecordRules rules;
    std::string why;
    if (!cloud::RecordRules::FromContentTables(content / "tables", rules, &why)) {
      std::fprintf(stderr, "seed-bots: %s\n", why.c_str());
      return 1;
    }
    auto store = backend::OpenStoreFromEnvironment(data, &why);
    if (!store) {
      std::fprintf(stderr, "seed-bots: the store did not open: %s\n", why.c_str());
      return 1;
    }
    auto bots = storage::ReadFile(backend::BotListPath(content));
    if (!bots) {
      std::fprintf(stderr, "seed-bots: no bot list at %s\n", backend::BotListPath(content).c_str());
      return 1;
    }
    int n = backend::SeedBots(*store, *bots, rules, true, &why);
    if (!why.empty()) std::fprintf(stderr, "seed-bots: skipped %s\n", why.c_str());
    std::printf("%d bots written\n", n < 0 ? 0 : n);
    return n < 0 ? 1 : 0;
  }

  // Block the stop signals before the server's threads start so they all inherit the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  backend::BackendServer server(root);
  // Without a usable store the rest of the backend still serves.
  auto cloudService = backend::AttachCloud(server, data, content);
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
