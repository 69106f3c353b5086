#pragma once
// Runs the backend in-process on loopback when the game's configured hosts
// are local (the default), so the game needs no other server.
#include <filesystem>

#include "backend/BackendServer.h"
#include "platform/net/Endpoints.h"

namespace backend {

class EmbeddedBackend {
 public:
  // The backend's source folder, or PET_BACKEND_ROOT when set.
  static std::filesystem::path DefaultRoot();

  // When any endpoint is on loopback: starts the embedded server on the
  // port those URLs name (3000 by default). If that port is taken it binds an
  // ephemeral one and rewrites the local URLs to it. Returns the port, 0 when
  // every host is remote (nothing started), -1 when the server could not start.
  static int StartIfLocal(net::Endpoints& endpoints, std::filesystem::path root = DefaultRoot());
  // Starts on an ephemeral loopback port and points every endpoint at it (tests).
  static int StartEphemeral(net::Endpoints& endpoints, std::filesystem::path root = DefaultRoot());
  static void Stop();
  // The running server, or nullptr.
  static BackendServer* Server();
};

inline int StartEmbeddedIfLocal(net::Endpoints& endpoints) { return EmbeddedBackend::StartIfLocal(endpoints); }

}  // namespace backend
