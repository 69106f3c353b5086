#pragma once
// Runs the backend in-process on loopback when the game's configured hosts
// are local (the default), so the game needs no other server.
#include <filesystem>

#include "backend/BackendServer.h"
#include "platform/net/Endpoints.h"

namespace backend {

class CloudService;

class EmbeddedBackend {
 public:
  // The backend's source folder, or PET_BACKEND_ROOT when set.
  static std::filesystem::path DefaultRoot();

  // When any endpoint the user did not set is on loopback: starts the
  // embedded server on the port those URLs name (3000 by default). If that
  // port is taken (another game running) it binds an ephemeral one and
  // rewrites those URLs to it; URLs the user set are never touched. Returns
  // the port, 0 when nothing was started (every host remote or the user's),
  // -1 when the server could not start.
  static int StartIfLocal(net::Endpoints& endpoints, std::filesystem::path root = DefaultRoot());
  // Starts on an ephemeral loopback port and points every endpoint at it,
  // whatever the environment says: tests must not reach a developer's own
  // servers.
  static int StartEphemeral(net::Endpoints& endpoints, std::filesystem::path root = DefaultRoot());
  static void Stop();
  // The running server, or nullptr.
  static BackendServer* Server();
  // The running server's cloud collection, or nullptr.
  static CloudService* Cloud();
};

inline int StartEmbeddedIfLocal(net::Endpoints& endpoints) { return EmbeddedBackend::StartIfLocal(endpoints); }

}  // namespace backend
